// The game's two installations (live and test server), found through the
// publisher's registry values, and their launchers.
#pragma once

#include <windows.h>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

enum class GameServer { kLive, kTest };

// HKEY_CURRENT_USER key and value that hold each server's install folder.
inline constexpr char kLiveServerKey[] = "Software\\Tencent\\DNF";
inline constexpr char kTestServerKey[] = "Software\\Tencent\\DNFTest";
inline constexpr char kInstallFolderValue[] = "Path";
inline constexpr char kLiveLauncher[] = "\\start\\DNFchina.exe";
inline constexpr char kTestLauncher[] = "\\start\\DNFchinaTest.exe";
inline constexpr char kNoGameFolderText[] = "没有找到游戏目录，无法启动游戏。\r\n请确认已经安装了游戏。";
inline constexpr DWORD kLauncherReadyWaitMs = 1000;

// The text of a string value below HKEY_CURRENT_USER; empty when the key or
// value is missing or not text.
AnsiText ReadUserRegistryText(const char* key, const char* value);

// The server's install folder as its registry value holds it.
AnsiText GameInstallFolder(GameServer server);
// The server's archive folder: the install folder, "\ImagePacks2", and every
// "/" turned into "\" (what the path box shows after the path menu).
AnsiText GameArchiveFolder(GameServer server);
// The server's launcher below its install folder.
AnsiText LauncherPath(GameServer server);

enum class LaunchResult { kStarted, kNoGameFolder, kStartFailed };

// Starts the program file `path` as a new process with a normal window. The
// whole path is the application name, and its command line is the path in
// quotes, so blanks in it never split it, not even for a program that reads
// its own command line; there are no arguments and the current directory is
// inherited. Waits at most kLauncherReadyWaitMs for it to take input, never
// for it to end.
bool StartProgramFile(const AnsiText& path);

// Starts the server's launcher; an empty install folder starts nothing.
LaunchResult LaunchGame(GameServer server);

// The menu action: launch, then minimise `window`. With no install folder
// nothing starts, the user is told in a message box over `window`, and the
// window stays as it is.
LaunchResult RunGame(GameServer server, HWND window);

// The menu handlers 运行游戏 > DNF国服 and DNF体验服, over the start window.
void RunLiveGame();
void RunTestGame();

}  // namespace skelvane
