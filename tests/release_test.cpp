// The unpacked release zip (run by release_zip_test.sh, which names its folder
// in SKV_RELEASE_DIR): every file is there and the program starts from it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/wine_files.h"

namespace {

std::string ReleaseFolder() {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("SKV_RELEASE_DIR", value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

}  // namespace

TEST(ReleaseZip, StartsFromItsUnpackedFolderAndEndsCleanly) {
    const std::string folder = ReleaseFolder();
    if (folder.empty()) GTEST_SKIP() << "run by release_zip_test.sh";
    for (const char* name : {"Skelvane.exe", "Corvel.dll", "README.md", "皮肤图片\\0.jpg", "皮肤图片\\1.jpg",
                             "皮肤图片\\2.jpg", "皮肤图片\\01.cur", "皮肤图片\\Velmora.png"})
        EXPECT_TRUE(testing_support::Exists(folder + "\\" + name)) << name;
    auto run = testing_support::RunProcess(folder + "\\Skelvane.exe", "", [](const PROCESS_INFORMATION& process) {
        HWND window = testing_support::WaitForVisibleProcessWindow(process.dwProcessId, nullptr, nullptr, 30000);
        ASSERT_NE(window, nullptr);
        // Ends the message loop: the program then ends in order, with code 0.
        PostThreadMessageA(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0);
    });
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
}
