// Corvel.dll as another program sees it: loaded by file name, its export
// resolved by the GBK bytes of its name.
#include <gtest/gtest.h>

#include <windows.h>
#include <bcrypt.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/ansi_text.h"
#include "tests/support/sha256.h"
#include "tests/support/version_info.h"

namespace {

using testing_support::Sha256Hex;

const char kExportName[] = "\xBA\xCB\xB6\xD4\x49\x32\xCE\xC4\xBC\xFE\xC1\xD0\xB1\xED";  // 核对I2文件列表
using ListFn = const char* (*)();

// The DLL is loaded once per suite by bare file name, and every test shares the handle. Each test
// resolves the export again from it.
class CorvelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library = LoadLibraryA("Corvel.dll"); }
    static void TearDownTestSuite() { if (library) FreeLibrary(library); }
    // GetProcAddress compares the name as raw bytes, so kExportName must equal the stored export
    // name exactly. The detour through void* converts FARPROC to ListFn.
    ListFn Export() { return reinterpret_cast<ListFn>(reinterpret_cast<void*>(GetProcAddress(library, kExportName))); }
    static HMODULE library;
};
HMODULE CorvelTest::library = nullptr;

}  // namespace

// Ordinal 1 must give the same address as the name, and ordinal 2 must give null.
TEST_F(CorvelTest, ExportIsFoundByItsGbkNameAtOrdinalOne) {
    ASSERT_NE(library, nullptr);
    ListFn byName = Export();
    ASSERT_NE(byName, nullptr);
    auto byOrdinal = GetProcAddress(library, MAKEINTRESOURCEA(1));
    EXPECT_EQ(reinterpret_cast<void*>(byOrdinal), reinterpret_cast<void*>(byName));
    EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCEA(2)), nullptr);  // the only export
}

TEST_F(CorvelTest, TextIsTheOfficialList) {
    ListFn list = Export();
    ASSERT_NE(list, nullptr);
    const std::string text = list();
    // The size and hash pin the exact bytes before the text is split.
    EXPECT_EQ(text.size(), 67896u);
    EXPECT_EQ(Sha256Hex(text), "d3823ed7b445901816f46304158b4e4d6fcfbdb089c679774dfbd7545563b649");

    const auto names = rt::SplitText(text, "\r\n");
    // 1581 names, separated by CRLF.
    ASSERT_EQ(names.size(), 1581u);
    EXPECT_EQ(names.front(), "sprite.NPK");
    EXPECT_EQ(names.back(), "sprite_worldmap_village_moonlightpub.NPK");
    // The text ends with the last name, with no line break after it.
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
    int withBlank = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        ASSERT_GE(name.size(), 10u) << i;
        ASSERT_LE(name.size(), 68u) << i;
        EXPECT_EQ(name.substr(name.size() - 4), ".NPK") << name;
        EXPECT_EQ(rt::Trim(name), name) << name;
        EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos) << name;
        // The first name, "sprite.NPK", is exempt from the prefix check.
        if (i > 0) {
            EXPECT_EQ(name.rfind("sprite_", 0), 0u) << name;
            // Strictly ascending by the upper-cased bytes.
            EXPECT_LT(rt::ToUpperAscii(names[i - 1]), rt::ToUpperAscii(name)) << name;
        }
        if (name.find(' ') != std::string::npos) ++withBlank;
    }
    // Exactly three names hold a blank, and they are kept as they are.
    EXPECT_EQ(withBlank, 3);
    // Mixed case, blanks and hyphens must survive in the text. A positive FindText result is taken
    // as found.
    for (const char* kept : {"sprite_common_hiteffect_age 12.NPK", "sprite_interface2_secret shop.NPK",
                             "sprite_Interface2_RandomboxBooster.NPK", "sprite_character_gunner_effect_fm-31.NPK"})
        EXPECT_EQ(rt::FindText(text, std::string(kept)) > 0, true) << kept;
}

// Every call returns the same pointer and the bytes never change, so a caller may keep the pointer
// from the first call.
TEST_F(CorvelTest, RepeatedCallsReturnTheSameUnchangedText) {
    ListFn list = Export();
    ASSERT_NE(list, nullptr);
    const char* first = list();
    const std::string copy = first;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(list(), first);
    EXPECT_EQ(std::string(first), copy);
}

TEST_F(CorvelTest, VersionResource) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(library, path, MAX_PATH);
    const auto info = testing_support::ReadVersionInfo(path);
    EXPECT_EQ(info.fileVersion, "1.0.1.1");
    EXPECT_EQ(info.productVersion, "1.0.1.1");
    EXPECT_EQ(info.fileDescription, "Listvane");
    EXPECT_EQ(info.companyName, "Velmora");
}

// A null module handle means loading the DLL did not pull these runtime DLLs into the process.
TEST(CorvelFile, IsNamedWithoutPrefixAndNeedsNoMingwRuntime) {
    HMODULE library = LoadLibraryA("Corvel.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetModuleHandleA("libstdc++-6.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("libgcc_s_seh-1.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("libwinpthread-1.dll"), nullptr);
    FreeLibrary(library);
}
