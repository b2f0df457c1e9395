#include "app/game_launch.h"

#include "app/start_window.h"
#include "ui/message_box.h"

namespace skelvane {
namespace {

const char* ServerKey(GameServer server) { return server == GameServer::kLive ? kLiveServerKey : kTestServerKey; }

}  // namespace

AnsiText ReadUserRegistryText(const char* key, const char* value) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type,
                     nullptr, &size) != ERROR_SUCCESS ||
        size == 0)
        return {};
    AnsiText text(size, '\0');
    if (RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type,
                     text.data(), &size) != ERROR_SUCCESS)
        return {};
    text.resize(text.find('\0') == AnsiText::npos ? size : text.find('\0'));
    return text;
}

AnsiText GameInstallFolder(GameServer server) { return ReadUserRegistryText(ServerKey(server), kInstallFolderValue); }

AnsiText GameArchiveFolder(GameServer server) {
    AnsiText path = GameInstallFolder(server) + "\\ImagePacks2";
    // Byte-wise replacement is safe in GBK: "/" is never a trail byte.
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

AnsiText LauncherPath(GameServer server) {
    return GameInstallFolder(server) + (server == GameServer::kLive ? kLiveLauncher : kTestLauncher);
}

bool StartProgramFile(const AnsiText& path) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // The path goes in as the application name, so a folder like
    // "C:\Program Files\..." is never cut at its blank; the quoted path as the
    // command line keeps it whole for the launcher's own argument parsing too
    // (without one, Windows hands it the bare path).
    AnsiText commandLine = "\"" + path + "\"";
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    WaitForInputIdle(process.hProcess, kLauncherReadyWaitMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

LaunchResult LaunchGame(GameServer server) {
    if (GameInstallFolder(server).empty()) return LaunchResult::kNoGameFolder;
    return StartProgramFile(LauncherPath(server)) ? LaunchResult::kStarted : LaunchResult::kStartFailed;
}

LaunchResult RunGame(GameServer server, HWND window) {
    const LaunchResult result = LaunchGame(server);
    if (result == LaunchResult::kNoGameFolder) {
        ui::ShowMessageBox(window, kNoGameFolderText, 0, "Velo提示：");
        return result;
    }
    if (window) ShowWindow(window, SW_MINIMIZE);
    return result;
}

void RunLiveGame() { RunGame(GameServer::kLive, StartWindow()); }
void RunTestGame() { RunGame(GameServer::kTest, StartWindow()); }

}  // namespace skelvane
