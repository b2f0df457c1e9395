// The game's launchers: found through the registry, started from folders with
// blanks, and nothing started without a game folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "app/game_launch.h"
#include "app/global_objects.h"
#include "app/program_entry.h"
#include "app/start_window.h"
#include "tests/support/child_process.h"
#include "tests/support/own_message_box.h"
#include "tests/support/registry_value.h"
#include "tests/support/wine_files.h"
#include "ui/message_box.h"
#include "ui/toolkit_start.h"
#include "ui/ui_label.h"

using namespace skelvane;
using testing_support::ReadWholeFile;
using testing_support::ScratchFolder;

namespace {

std::string StubExe() { return testing_support::BesideExecutable("launcher_stub.exe"); }

// Polls every 50 ms. With 10000 that is at most 200 checks, about 10 s, and it returns false if
// the file never appears.
bool WaitForFile(const std::string& path, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(50);
    }
    return false;
}

// An install folder whose path has blanks, with a launcher for each server,
// and a decoy "My.exe" where a path cut at its first blank would lead.
struct GameInstall {
    // root is declared before folder because folder's initialiser reads root.Path(), and members
    // are initialised in declaration order.
    ScratchFolder root{"launch"};
    // The folder holds blanks and non-ASCII characters, so a launch must pass the whole path
    // intact.
    std::string folder = root.Path() + "\\My Games\\DNF 地下城";
    GameInstall() {
        CreateDirectoryA((root.Path() + "\\My Games").c_str(), nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
        CreateDirectoryA((folder + "\\start").c_str(), nullptr);
        testing_support::CopyFileTo(StubExe(), folder + "\\start\\DNFchina.exe");
        testing_support::CopyFileTo(StubExe(), folder + "\\start\\DNFchinaTest.exe");
        // The decoy sits where an unquoted command line split at the first blank ("...\My") could
        // lead.
        testing_support::CopyFileTo(StubExe(), root.File("My.exe"));
    }
    // The stub writes launched.txt and command_line.txt beside the copy that ran. These markers
    // show which copy ran: start for a launcher, root for the decoy.
    std::string Marker() const { return folder + "\\start\\launched.txt"; }
    std::string CommandLine() const { return ReadWholeFile(folder + "\\start\\command_line.txt"); }
    std::string DecoyMarker() const { return root.File("launched.txt"); }
};

}  // namespace

// The install folder reads back as stored, forward slashes included. The archive folder turns
// slashes into backslashes before adding \ImagePacks2. The launcher path only appends its tail.
TEST(GamePaths, FromTheRegistryWithBackslashes) {
    testing_support::RegistryPathValue live(kLiveServerKey, "D:/Games/地下城与勇士");
    testing_support::RegistryPathValue test(kTestServerKey, "E:\\DNF Test");
    EXPECT_EQ(GameInstallFolder(GameServer::kLive), "D:/Games/地下城与勇士");
    EXPECT_EQ(GameArchiveFolder(GameServer::kLive), "D:\\Games\\地下城与勇士\\ImagePacks2");
    EXPECT_EQ(GameArchiveFolder(GameServer::kTest), "E:\\DNF Test\\ImagePacks2");
    EXPECT_EQ(LauncherPath(GameServer::kLive), "D:/Games/地下城与勇士\\start\\DNFchina.exe");
    EXPECT_EQ(LauncherPath(GameServer::kTest), "E:\\DNF Test\\start\\DNFchinaTest.exe");
}

// A missing value gives an empty folder. The archive folder then shrinks to the bare suffix,
// because no check for empty comes first.
TEST(GamePaths, MissingValueReadsEmpty) {
    testing_support::RegistryPathValue test(kTestServerKey, std::nullopt);
    EXPECT_EQ(GameInstallFolder(GameServer::kTest), "");
    EXPECT_EQ(GameArchiveFolder(GameServer::kTest), "\\ImagePacks2");
}

TEST(GameLaunch, StartsTheLauncherFromAFolderWithBlanks) {
    GameInstall install;
    testing_support::RegistryPathValue live(kLiveServerKey, install.folder);
    EXPECT_EQ(LaunchGame(GameServer::kLive), LaunchResult::kStarted);
    ASSERT_TRUE(WaitForFile(install.Marker(), 10000));
    EXPECT_EQ(ReadWholeFile(install.Marker()), install.folder + "\\start\\DNFchina.exe");
    // Its command line is its path in quotes: a launcher reading its arguments sees no pieces.
    EXPECT_EQ(install.CommandLine(), "\"" + install.folder + "\\start\\DNFchina.exe\"");
    // A path cut at its first blank would have run the decoy.
    EXPECT_EQ(GetFileAttributesA(install.DecoyMarker().c_str()), INVALID_FILE_ATTRIBUTES);
}

// A non-empty folder without a launcher gives kStartFailed, not kNoGameFolder. Each server starts
// its own executable.
TEST(GameLaunch, EachServerItsOwnLauncher) {
    GameInstall install;
    testing_support::RegistryPathValue live(kLiveServerKey, "C:\\nowhere at all");
    testing_support::RegistryPathValue test(kTestServerKey, install.folder);
    EXPECT_EQ(LaunchGame(GameServer::kTest), LaunchResult::kStarted);
    ASSERT_TRUE(WaitForFile(install.Marker(), 10000));
    EXPECT_EQ(ReadWholeFile(install.Marker()), install.folder + "\\start\\DNFchinaTest.exe");
    EXPECT_EQ(LaunchGame(GameServer::kLive), LaunchResult::kStartFailed);
}

// A missing value and an empty string both give kNoGameFolder.
TEST(GameLaunch, EmptyGameFolderStartsNothing) {
    testing_support::RegistryPathValue live(kLiveServerKey, std::nullopt);
    testing_support::RegistryPathValue test(kTestServerKey, "");
    EXPECT_EQ(LaunchGame(GameServer::kLive), LaunchResult::kNoGameFolder);
    EXPECT_EQ(LaunchGame(GameServer::kTest), LaunchResult::kNoGameFolder);
}

namespace {

// A plain visible STATIC window with WS_OVERLAPPEDWINDOW, so it can be minimised and checked with
// IsIconic.
HWND MakeMainWindow() {
    return CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 300, 200, nullptr,
                           nullptr, nullptr, nullptr);
}

std::string g_boxText;
// A thread timer polls every 50 ms for the program's own message box. It stops after the first
// hit, reads the box's label and posts WM_CLOSE so the modal loop returns.
VOID CALLBACK ReadAndCloseBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = testing_support::OwnVisibleMessageBox();
    if (!box) return;
    KillTimer(nullptr, id);
    g_boxText = ui::MessageBoxTextLabel().Text();
    PostMessageA(box, WM_CLOSE, 0, 0);
}

}  // namespace

class RunGameTest : public testing::Test {
protected:
    // The toolkit and message box objects must exist before RunGame can show its box. They are set
    // up once for the suite.
    static void SetUpTestSuite() {
        ui::ToolkitStart();
        ui::CreateMessageBoxObjects();
    }
};

// After a successful start, RunGame minimises the window it was given.
TEST_F(RunGameTest, LaunchMinimisesTheWindow) {
    GameInstall install;
    testing_support::RegistryPathValue live(kLiveServerKey, install.folder);
    HWND window = MakeMainWindow();
    EXPECT_EQ(RunGame(GameServer::kLive, window), LaunchResult::kStarted);
    EXPECT_TRUE(IsIconic(window));
    EXPECT_TRUE(WaitForFile(install.Marker(), 10000));
    DestroyWindow(window);
}

// RunTestGame starts the test server's launcher and minimises the start window built on the
// program's global objects.
TEST_F(RunGameTest, MenuHandlerMinimisesTheStartWindow) {
    GameInstall install;
    testing_support::RegistryPathValue test(kTestServerKey, install.folder);
    // The start window builds the whole main window on the program's objects.
    if (!GlobalObjectsExist()) InitGlobals();
    HWND start = CreateStartWindow();
    ASSERT_NE(start, nullptr);
    RunTestGame();
    EXPECT_TRUE(IsIconic(start));
    EXPECT_TRUE(WaitForFile(install.Marker(), 10000));
    EXPECT_EQ(ReadWholeFile(install.Marker()), install.folder + "\\start\\DNFchinaTest.exe");
    DestroyWindow(start);
}

// The timer is set before RunGame because the call blocks inside the message box until
// ReadAndCloseBox closes it. Afterwards the captured text must equal kNoGameFolderText, and the
// window is not minimised.
TEST_F(RunGameTest, NoGameFolderTellsTheUserAndKeepsTheWindow) {
    testing_support::RegistryPathValue live(kLiveServerKey, std::nullopt);
    HWND window = MakeMainWindow();
    g_boxText.clear();
    SetTimer(nullptr, 0, 50, ReadAndCloseBox);
    EXPECT_EQ(RunGame(GameServer::kLive, window), LaunchResult::kNoGameFolder);
    EXPECT_EQ(g_boxText, kNoGameFolderText);
    EXPECT_FALSE(IsIconic(window));
    DestroyWindow(window);
}
