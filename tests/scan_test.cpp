/*
 * Runs the folder scan end to end against real files in a scratch folder, and tests the parts it
 * is built from. A suite-wide fixture writes one set of archives, look-alikes and directories
 * once. Each scan test calls RunScan through FakeRows and FakeHost, which record every row, cell,
 * status, message and pump for the assertions. Scan snapshots the folder before and after, so a
 * scan that renames, deletes, resizes or re-attributes a file fails. Other tests cover name
 * splitting, extension matching, wide names, date text in a shifted time zone, the official
 * lookup, and child processes that must die when a library export is missing.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/date_text.h"
#include "app/folder_listing.h"
#include "app/folder_scan.h"
#include "app/name_list.h"
#include "app/name_parts.h"
#include "app/official_names.h"
#include "app/start_window.h"
#include "tests/support/child_process.h"
#include "tests/support/wine_files.h"

using namespace skelvane;
using testing_support::ScratchFolder;

namespace {

// Second-column text expected for any file whose catalogue key has no entry.
const std::string kUnknown = "[此文件,无法识别]";

// The result list as the scans see it: rows of three cells and the folder each came from.
class FakeRows : public ResultRowSink {
public:
    // cells starts at three entries, so SetCellText can index columns 1 to 3 with at() without
    // growing the vector.
    struct Row {
        std::vector<std::string> cells = std::vector<std::string>(3);
        ListedFile file;
    };
    int RowCount() override { return static_cast<int>(rows.size()); }
    // Row and column arrive 1-based, so row 1, column 2 writes rows[0].cells[1]. An index out of
    // range throws std::out_of_range and fails the test instead of writing past the end.
    void SetCellText(int row, int column, const rt::AnsiText& text) override {
        rows.at(static_cast<size_t>(row - 1)).cells.at(static_cast<size_t>(column - 1)) = text;
    }
    int AddRow(const ListedFile& file) override {
        // filling is BeginFill calls minus EndFill calls, so this counts rows added while no fill
        // pair is open. ExpectFinished requires the count to stay 0.
        if (filling == 0) ++rowsAddedWhileOpen;
        Row row;
        row.cells[0] = file.name;
        row.file = file;
        rows.push_back(row);
        // The returned row number is 1-based and equals the new size.
        return RowCount();
    }
    void DeleteAllRows() override {
        rows.clear();
        ++deletes;
    }
    // begins and ends are counted apart from filling, so a test can tell one balanced pair from no
    // pair at all.
    void BeginFill() override { ++filling; ++begins; }
    void EndFill() override { --filling; ++ends; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Row& row : rows) names.push_back(row.cells[0]);
        return names;
    }
    // Returns the first row whose first cell matches exactly, or nullptr. The pointer goes stale
    // once rows grows.
    const Row* Find(const std::string& name) const {
        for (const Row& row : rows)
            if (row.cells[0] == name) return &row;
        return nullptr;
    }

    std::vector<Row> rows;
    int filling = 0, begins = 0, ends = 0, deletes = 0, rowsAddedWhileOpen = 0;
};

// Records what the scan shows the user, in call order, and lets a test replace the message pump.
class FakeHost : public ScanHost {
public:
    void ShowStatus(const AnsiText& text) override { statuses.push_back(text); }
    void ShowMessage(const AnsiText& text, const AnsiText& title) override {
        messages.push_back(text);
        titles.push_back(title);
    }
    void SetWindowTitle(const AnsiText& title) override { windowTitles.push_back(title); }
    // With onPump set, its return value stands in for the real pump. Without it, the base
    // ScanHost::PumpMessages runs, which QueuedMessagesRunDuringAScan relies on.
    bool PumpMessages() override {
        ++pumps;
        if (onPump) return onPump();
        return ScanHost::PumpMessages();
    }

    std::vector<std::string> statuses, messages, titles, windowTitles;
    int pumps = 0;
    std::function<bool()> onPump;
};

// Builds noon on the given local day and converts it to UTC, the form file times are stored in.
// Noon keeps the value well away from midnight, so DateText turns it back into the same local day.
FILETIME LocalDate(int year, int month, int day) {
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    date.wHour = 12;
    FILETIME local{}, utc{};
    SystemTimeToFileTime(&date, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

// Writes three bytes and sets only the last-write time. The attributes are set after the handle is
// closed, so the write and the time change happen on an ordinary file. Only the create and
// attribute steps decide the result.
bool MakeFile(const std::wstring& path, const FILETIME& written, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    WriteFile(file, "npk", 3, &wrote, nullptr);
    SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    return attributes == FILE_ATTRIBUTE_NORMAL || SetFileAttributesW(path.c_str(), attributes);
}

std::wstring Wide(const std::string& ansi) { return WideFromAnsi(ansi); }

// Everything on disk in a folder: name, attributes, size and date.
std::map<std::wstring, std::string> DiskState(const std::string& folder) {
    std::map<std::wstring, std::string> state;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((Wide(folder) + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return state;
    do {
        // Packs attributes, low size word and both halves of the write time per wide name. Any
        // rename, resize, retouch or attribute change makes two snapshots differ.
        state[data.cFileName] = std::to_string(data.dwFileAttributes) + "/" + std::to_string(data.nFileSizeLow) + "/" +
                                std::to_string(data.ftLastWriteTime.dwLowDateTime) + "/" +
                                std::to_string(data.ftLastWriteTime.dwHighDateTime);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return state;
}

// Masking with both bits and comparing to both shows that neither bit was cleared.
const DWORD kReadOnlyHidden = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;

// A game folder with every kind of name the rules must tell apart.
class GameFolder : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test sees the same files and must leave them
    // unchanged, which Scan checks.
    static void SetUpTestSuite() {
        folder = new ScratchFolder("scan_fixture");
        const FILETIME usual = LocalDate(2013, 2, 20);
        const std::wstring base = Wide(folder->Path()) + L"\\";
        auto make = [&](const std::string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL,
                        FILETIME written = FILETIME{}) {
            // A zero high date word means no date was passed, and the fixture's usual date
            // 2013-2-20 is used.
            if (written.dwHighDateTime == 0) written = usual;
            ASSERT_TRUE(MakeFile(base + Wide(name), written, attributes)) << name;
        };
        make("sprite_character_swordman_effect_blache(2).NPK");              // catalogue name with a copy suffix
        make("sprite_map_act1(1).NPK", FILE_ATTRIBUTE_NORMAL, LocalDate(2009, 11, 5));
        make("sprite_character_mage_effect_summonmonsteraura(3).NPK");      // repeated catalogue name
        make("时装补丁(1).npk");                                            // GBK name, lower-case extension
        make("hidden(5).npk", kReadOnlyHidden);
        make("mod_a_one.NPK");
        make("mod_A_two.NPK");
        make("sprite_character_fighter_equipment_weapon_anubis.NPK");       // in the catalogue, not official
        make("SPRITE_CHARACTER_SWORDMAN_EFFECT.npk");                       // official, other case
        make("sprite.NPK");                                                 // official
        make("weapon.npknpk");
        make("hidden_one.NPKNPK", kReadOnlyHidden);
        // Look-alikes that the system's short names make answer the patterns.
        make("sprite_fake(2).npk1");
        make("fake_a_.npkbak");
        make("other_a_(7).npkx");
        make("y.npknpk1");
        make("notes(1).txt");
        // Directories whose names match the patterns, so a scan must skip them for being folders,
        // not for their names.
        ASSERT_TRUE(CreateDirectoryW((base + L"folder(9).npk").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((base + L"dir_a_.npknpk").c_str(), nullptr));
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    // The placeholder "credits" row lets ExpectFinished see that the scan cleared the list (one
    // delete, RowCount equal to count) rather than appending to it.
    ScanReport Scan(ScanRule rule) {
        const auto before = DiskState(folder->Path());
        rows.rows.push_back({{"credits", "", ""}, {}});
        const ScanReport report = RunScan(rule, folder->Path(), rows, host);
        EXPECT_EQ(DiskState(folder->Path()), before) << "a scan changed the folder";
        return report;
    }

    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    // Checks the whole shape of a finished scan: one delete, one balanced fill, the final count
    // status, a single message carrying the count, at least one pump when anything was found, and
    // every row tied to the fixture folder by name.
    void ExpectFinished(const ScanReport& report, int count) {
        EXPECT_EQ(report.outcome, ScanOutcome::Finished);
        EXPECT_EQ(report.count, count);
        EXPECT_EQ(rows.RowCount(), count);
        EXPECT_EQ(rows.deletes, 1);
        EXPECT_EQ(rows.begins, 1);
        EXPECT_EQ(rows.ends, 1);
        EXPECT_EQ(rows.rowsAddedWhileOpen, 0);
        ASSERT_FALSE(host.statuses.empty());
        EXPECT_EQ(host.statuses.back(), "搜索到：" + std::to_string(count) + "个");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], "                 成功搜索到：" + std::to_string(count) +
                                        "个非官方文件\r\n       现已支持模型文件逐个清理、清理全部模型文件更省事！");
        EXPECT_EQ(host.titles[0], "Velo提示：");
        EXPECT_GE(host.pumps, count > 0 ? 1 : 0);
        for (const auto& row : rows.rows) {
            EXPECT_EQ(row.file.folder, folder->Path());
            EXPECT_EQ(row.file.name, row.cells[0]);
        }
    }

    static ScratchFolder* folder;
    FakeRows rows;
    FakeHost host;
};

ScratchFolder* GameFolder::folder = nullptr;

}  // namespace

// Bracketed lists exact .npk files with a bracketed suffix. The read-only hidden one counts. The
// .npk1 and .npkx look-alikes, notes(1).txt and the folder(9).npk directory do not.
TEST_F(GameFolder, DefaultScanListsBracketedArchives) {
    const ScanReport report = Scan(ScanRule::Bracketed);
    ExpectFinished(report, 5);
    EXPECT_EQ(Sorted(rows.Names()), Sorted({"sprite_character_swordman_effect_blache(2).NPK", "sprite_map_act1(1).NPK",
                                            "sprite_character_mage_effect_summonmonsteraura(3).NPK", "时装补丁(1).npk",
                                            "hidden(5).npk"}));
    EXPECT_EQ(rows.Find("sprite_character_swordman_effect_blache(2).NPK")->cells[1], "鬼神 - 狂暴的布拉修");
    EXPECT_EQ(rows.Find("sprite_character_mage_effect_summonmonsteraura(3).NPK")->cells[1], "召唤 - 召唤兽狂化");
    // Removing the bracket text "1" also drops the 1 in act1, so the key looked up is
    // sprite_map_act.NPK (see NameParts), and that key gets the unknown text.
    EXPECT_EQ(rows.Find("sprite_map_act1(1).NPK")->cells[1], kUnknown);
    EXPECT_EQ(rows.Find("时装补丁(1).npk")->cells[1], kUnknown);
    EXPECT_EQ(rows.Find("sprite_map_act1(1).NPK")->cells[2], "2009年11月5日");
    EXPECT_EQ(rows.Find("hidden(5).npk")->cells[2], "2013年2月20日");
    // Bracketed and UnderscoreA post two progress statuses before the count. NpkNpk and Unofficial
    // post only the count.
    EXPECT_EQ(host.statuses, (std::vector<std::string>{"开始扫描文件", "正在计算文件", "搜索到：5个"}));
    EXPECT_TRUE(host.windowTitles.empty());
    // The names collected on the way, each followed by CR LF, in listing order.
    EXPECT_NE(Stores().scanNameBuffer.find("mod_a_one.NPK\r\n"), std::string::npos);
    EXPECT_EQ(Stores().scanNameBuffer.find(".npk1"), std::string::npos);
}

// Rows keep the order the system lists files in, not a sorted one. The listing is filtered down to
// the listed names and compared in order.
TEST_F(GameFolder, RowsComeInTheSystemsListingOrder) {
    Scan(ScanRule::Unofficial);
    std::vector<std::string> listed;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder->Path() + "\\*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        if (rows.Find(data.cFileName)) listed.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    EXPECT_EQ(rows.Names(), listed);
}

TEST_F(GameFolder, ScanOneListsExactlyTheNpkNpkFiles) {
    const ScanReport report = Scan(ScanRule::NpkNpk);
    ExpectFinished(report, 2);
    // The match is exact and ignores case. y.npknpk1 and the dir_a_.npknpk directory stay out.
    EXPECT_EQ(Sorted(rows.Names()), Sorted({"weapon.npknpk", "hidden_one.NPKNPK"}));
    EXPECT_EQ(rows.Find("weapon.npknpk")->cells[1], kUnknown);
    EXPECT_EQ(host.statuses, (std::vector<std::string>{"搜索到：2个"}));  // no status before
    // Read-only and hidden stay so: listing is not deleting.
    const DWORD attributes = GetFileAttributesA(folder->File("hidden_one.NPKNPK").c_str());
    EXPECT_EQ(attributes & kReadOnlyHidden, kReadOnlyHidden);
}

TEST_F(GameFolder, ScanTwoTakesLowerCaseUnderscoreAOnly) {
    const ScanReport report = Scan(ScanRule::UnderscoreA);
    ExpectFinished(report, 1);
    // "_a_" is matched case-sensitively, so mod_A_two.NPK stays out, as do fake_a_.npkbak and
    // other_a_(7).npkx.
    EXPECT_EQ(rows.Names(), std::vector<std::string>{"mod_a_one.NPK"});
    EXPECT_EQ(host.statuses, (std::vector<std::string>{"开始扫描文件", "正在计算文件", "搜索到：1个"}));
}

TEST_F(GameFolder, ScanThreeListsWhatTheOfficialListLacks) {
    const ScanReport report = Scan(ScanRule::Unofficial);
    // All ten exact .npk files are checked against the official lookup ignoring case. sprite.NPK
    // and the upper-case SPRITE_CHARACTER_SWORDMAN_EFFECT.npk drop out, leaving 8.
    ExpectFinished(report, 8);
    EXPECT_EQ(Sorted(rows.Names()),
              Sorted({"sprite_character_swordman_effect_blache(2).NPK", "sprite_map_act1(1).NPK",
                      "sprite_character_mage_effect_summonmonsteraura(3).NPK", "时装补丁(1).npk", "hidden(5).npk",
                      "mod_a_one.NPK", "mod_A_two.NPK", "sprite_character_fighter_equipment_weapon_anubis.NPK"}));
    EXPECT_EQ(rows.Find("sprite_character_fighter_equipment_weapon_anubis.NPK")->cells[1], "女格斗家武器-猫爪");
    EXPECT_EQ(rows.Find("mod_A_two.NPK")->cells[1], kUnknown);
    EXPECT_EQ(host.statuses, (std::vector<std::string>{"搜索到：8个"}));
    EXPECT_EQ(host.windowTitles, (std::vector<std::string>{" Skelvane v1.01.2  感谢使用Listvane！"}));
    // The scan leaves the loaded official lookup and the local list behind in the shared stores.
    EXPECT_EQ(Stores().officialNameLookup.Count(), 1581);
    EXPECT_EQ(Stores().localNameList.Count(), 10);  // every exact .npk file, official or not
    const DWORD attributes = GetFileAttributesA(folder->File("hidden(5).npk").c_str());
    EXPECT_EQ(attributes & kReadOnlyHidden, kReadOnlyHidden);
}

TEST_F(GameFolder, NameParts) {
    // Bracket text sits between "(" and ")". Every occurrence of it is removed from the name,
    // ignoring ASCII case, not only the bracketed one. So Map_A(a) loses both a and A. The key
    // then drops the empty "()". An unclosed "(" or an empty "()" leaves the bracket text empty.
    const struct { const char* name; const char* bracket; const char* without; const char* key; } cases[] = {
        {"sprite_map_town(2).NPK", "2", "sprite_map_town().NPK", "sprite_map_town.NPK"},
        {"sprite_map_act1(1).NPK", "1", "sprite_map_act().NPK", "sprite_map_act.NPK"},
        {"sprite_map_town().NPK", "", "sprite_map_town().NPK", "sprite_map_town.NPK"},
        {"sprite_map_town(old.NPK", "", "sprite_map_town(old.NPK", "sprite_map_town(old.NPK"},
        {"sprite_map_town.NPK", "", "sprite_map_town.NPK", "sprite_map_town.NPK"},
        {"Map_A(a).NPK", "a", "Mp_().NPK", "Mp_.NPK"},  // removal ignores ASCII case
        {"模型(型).npk", "型", "模().npk", "模.npk"},
    };
    for (const auto& c : cases) {
        const NameParts parts = SplitNameParts(c.name);
        EXPECT_EQ(parts.bracketText, c.bracket) << c.name;
        EXPECT_EQ(parts.nameWithoutBracket, c.without) << c.name;
        EXPECT_EQ(parts.catalogueKey, c.key) << c.name;
    }
    // The row step leaves the last listed name's parts behind.
    FakeRows list;
    ListedFile file;
    file.name = "sprite_map_town(2).NPK";
    file.lastWrite = LocalDate(2020, 1, 2);
    // RowStep adds one row with name, catalogue text and date, and keeps the parts of the name it
    // handled for CurrentNameParts.
    RowStep(list, file);
    EXPECT_EQ(CurrentNameParts().catalogueKey, "sprite_map_town.NPK");
    EXPECT_EQ(list.rows.at(0).cells, (std::vector<std::string>{"sprite_map_town(2).NPK", kUnknown, "2020年1月2日"}));
}

TEST_F(GameFolder, RefusesAnEmptyOrMissingFolder) {
    const std::string missing = folder->Path() + "\\不存在";
    // Empty, blank, missing and file-not-folder paths are each tried with every rule. Refusal
    // happens before the list is touched: no delete, no fill, no status, and one message.
    for (const std::string& path : {std::string(), std::string("   "), missing, folder->File("sprite.NPK")}) {
        for (ScanRule rule : {ScanRule::Bracketed, ScanRule::NpkNpk, ScanRule::UnderscoreA, ScanRule::Unofficial}) {
            FakeRows list;
            list.rows.push_back({{"credits", "", ""}, {}});
            FakeHost window;
            const ScanReport report = RunScan(rule, path, list, window);
            EXPECT_EQ(report.outcome, ScanOutcome::Refused) << path;
            EXPECT_EQ(list.RowCount(), 1) << path;  // the list is left as it was
            EXPECT_EQ(list.deletes + list.begins, 0) << path;
            EXPECT_TRUE(window.statuses.empty()) << path;
            ASSERT_EQ(window.messages.size(), 1u) << path;
            EXPECT_EQ(window.titles[0], "Velo提示：");
            EXPECT_EQ(window.messages[0], FolderRefusalText(path));
        }
    }
    EXPECT_EQ(FolderRefusalText(""), "游戏目录为空,无法扫描。\r\n请先点击“浏览”选择『地下城与勇士\\ImagePacks2』目录！");
    EXPECT_EQ(FolderRefusalText(missing),
              "找不到游戏目录：\r\n" + missing + "\r\n请点击“浏览”重新选择『地下城与勇士\\ImagePacks2』目录！");
    // A valid folder gives empty refusal text, with or without a trailing backslash.
    EXPECT_EQ(FolderRefusalText(folder->Path()), "");
    EXPECT_EQ(FolderRefusalText(folder->Path() + "\\"), "");
}

TEST_F(GameFolder, ASecondScanStartedWhileOneRunsIsIgnored) {
    FakeRows nestedRows;
    FakeHost nestedHost;
    // A count of -1 marks the nested scan as not yet run, so the hook starts it only on the first
    // pump.
    ScanReport nested{ScanOutcome::Finished, -1};
    host.onPump = [&] {
        if (nested.count == -1) nested = RunScan(ScanRule::NpkNpk, folder->Path(), nestedRows, nestedHost);
        return true;
    };
    const ScanReport report = Scan(ScanRule::Unofficial);
    // The nested scan returns Busy without touching its own list or host, and the outer scan still
    // finishes normally.
    EXPECT_EQ(nested.outcome, ScanOutcome::Busy);
    EXPECT_EQ(nestedRows.deletes + nestedRows.begins + static_cast<int>(nestedHost.messages.size()), 0);
    ExpectFinished(report, 8);
    EXPECT_FALSE(IsScanRunning());
    // Once it has finished, the next scan runs.
    FakeRows after;
    FakeHost afterHost;
    EXPECT_EQ(RunScan(ScanRule::NpkNpk, folder->Path(), after, afterHost).outcome, ScanOutcome::Finished);
}

TEST_F(GameFolder, EndingTheProgramDuringAScanStopsIt) {
    // Returning false from the pump stands for the program ending. The scan stops after that first
    // pump, yet still closes the fill, shows no message and clears the running flag.
    host.onPump = [] { return false; };
    const ScanReport report = Scan(ScanRule::Bracketed);
    EXPECT_EQ(report.outcome, ScanOutcome::Abandoned);
    EXPECT_EQ(host.pumps, 1);
    EXPECT_EQ(rows.ends, 1);        // the list is not left switched off
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(IsScanRunning());
}

TEST_F(GameFolder, QueuedMessagesRunDuringAScan) {
    // A message posted before the scan is dispatched by the scan's own pumping.
    static int delivered = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND window, UINT message, WPARAM w, LPARAM l) -> LRESULT {
        if (message == WM_APP + 7) ++delivered;
        return DefWindowProcA(window, message, w, l);
    };
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SkvScanPumpProbe";
    RegisterClassA(&wc);
    // HWND_MESSAGE makes a message-only window, which receives posted messages without being
    // shown.
    HWND probe = CreateWindowA("SkvScanPumpProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(probe, nullptr);
    PostMessageA(probe, WM_APP + 7, 0, 0);
    Scan(ScanRule::NpkNpk);
    // onPump is unset here, so this delivery comes from the base ScanHost::PumpMessages inside the
    // scan.
    EXPECT_EQ(delivered, 1);
    DestroyWindow(probe);
}

TEST(FolderListing, ExactExtensions) {
    // The extension must end the name exactly and ignores case. ".npk" alone counts as npk, while
    // "npk" without a dot or "a.xnpk" does not.
    const struct { const wchar_t* name; bool npk; bool npknpk; } cases[] = {
        {L"a.npk", true, false},     {L"A.NPK", true, false},      {L"a.Npk", true, false},
        {L"a.npknpk", false, true},  {L"a.NPKNPK", false, true},   {L"a.npk1", false, false},
        {L"a.npkbak", false, false}, {L"a.npknpk1", false, false}, {L"anpk", false, false},
        {L".npk", true, false},      {L"npk", false, false},       {L"a.xnpk", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasArchiveExtension(c.name, ArchiveExtension::Npk), c.npk);
        EXPECT_EQ(HasArchiveExtension(c.name, ArchiveExtension::NpkNpk), c.npknpk);
    }
    // JoinPath adds a backslash only when the folder lacks one.
    EXPECT_EQ(JoinPath(L"C:\\g", L"x.npk"), L"C:\\g\\x.npk");
    EXPECT_EQ(JoinPath(L"C:\\g\\", L"x.npk"), L"C:\\g\\x.npk");
}

TEST(FolderListing, NameWithoutAGbkFormKeepsItsExactWideName) {
    ScratchFolder folder("scan_wide");
    // A Thai character with no ANSI form. Its entry has exactName false, and FullPath must build
    // the path from wideName to reach the file.
    const std::wstring thai = L"\u0E01(1).npk";
    ASSERT_TRUE(MakeFile(WideFromAnsi(folder.Path()) + L"\\" + thai, LocalDate(2015, 6, 7)));
    ASSERT_TRUE(MakeFile(WideFromAnsi(folder.Path()) + L"\\中文(1).npk", LocalDate(2015, 6, 7)));
    const auto files = ListArchives(folder.Path(), ArchiveExtension::Npk);
    ASSERT_EQ(files.size(), 2u);
    for (const ListedFile& file : files) {
        if (file.wideName == thai) {
            EXPECT_FALSE(file.exactName);
            EXPECT_EQ(FullPath(file), WideFromAnsi(folder.Path()) + L"\\" + thai);
        } else {
            EXPECT_TRUE(file.exactName);
            // A name with an ANSI form keeps exactName true and that name as its text.
            EXPECT_EQ(file.name, "中文(1).npk");
        }
    }
}

TEST(FolderListing, ThousandsOfArchives) {
    ScratchFolder folder("scan_many");
    const FILETIME date = LocalDate(2014, 3, 4);
    const std::wstring base = WideFromAnsi(folder.Path()) + L"\\";
    const int kFiles = 2000;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(MakeFile(base + L"sprite_custom_" + std::to_wstring(i) + L".NPK", date));
    // One official file beside 2000 unofficial ones, so the count must come out as exactly 2000.
    ASSERT_TRUE(MakeFile(base + L"sprite.NPK", date));
    FakeRows rows;
    FakeHost host;
    const ScanReport report = RunScan(ScanRule::Unofficial, folder.Path(), rows, host);
    EXPECT_EQ(report.count, kFiles);
    ASSERT_EQ(rows.RowCount(), kFiles);
    EXPECT_EQ(rows.rows.back().cells[2], "2014年3月4日");
    // The count text starts at offset 17, after the message's leading spaces, so a four-digit
    // count still fits the same wording.
    EXPECT_EQ(host.messages.at(0).find("成功搜索到：2000个"), 17u);
}

// DateText turns a UTC file time into the local date, formatted without leading zeros.
TEST(DateText, LocalDateWithoutLeadingZeros) {
    EXPECT_EQ(DateText(LocalDate(2013, 2, 20)), "2013年2月20日");
    EXPECT_EQ(DateText(LocalDate(2009, 11, 5)), "2009年11月5日");
    EXPECT_EQ(DateText(LocalDate(1999, 12, 31)), "1999年12月31日");
    EXPECT_EQ(DateText(FILETIME{0xFFFFFFFFu, 0xFFFFFFFFu}), "100年1月1日");

    // Around local midnight, 14 hours east of UTC (CTest sets TZ for this
    // executable), the local date and the UTC date differ.
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    // Bias is minutes to add to local time to get UTC, so UTC+14 is -840.
    ASSERT_EQ(zone.Bias, -14 * 60)
        << "this check needs the time zone UTC+14: run the program through CTest, which sets it "
           "(bash scripts/test.sh -R scan_tests), or by hand with TZ='<+14>-14' set in the shell "
           "that starts wine (see README.md, \"Building and testing\")";
    // Adding 14 hours: 09:59 UTC on the 20th is 23:59 local the same day, and 10:00 UTC is 00:00
    // on the 21st. 10:00 UTC on 28 February is 1 March local.
    const struct {
        WORD day, hour, minute;  // UTC, February 2013
        const char* local;
    } instants[] = {
        {20, 9, 59, "2013年2月20日"},   // 23:59 local
        {20, 10, 0, "2013年2月21日"},   // 00:00 local
        {20, 10, 30, "2013年2月21日"},  // 00:30 local
        {28, 10, 0, "2013年3月1日"},    // the month turns locally
    };
    for (const auto& at : instants) {
        SYSTEMTIME utc{};
        utc.wYear = 2013;
        utc.wMonth = 2;
        utc.wDay = at.day;
        utc.wHour = at.hour;
        utc.wMinute = at.minute;
        FILETIME written{};
        ASSERT_TRUE(SystemTimeToFileTime(&utc, &written));
        EXPECT_EQ(DateText(written), at.local) << at.day << " " << at.hour << ":" << at.minute << " UTC";
    }
}

// The lookup ignores case, but the whole name must match, so a trailing space or a missing
// extension fails. Among duplicates the first index wins.
TEST(OfficialNames, LookupIgnoresCaseAndKeepsTheFirstIndex) {
    NameList lookup;
    LoadOfficialNameLookup(lookup);
    ASSERT_EQ(lookup.Count(), 1581);
    EXPECT_EQ(lookup.At(0), "sprite.NPK");
    EXPECT_EQ(lookup.FindIgnoreCase("SPRITE.npk"), 0);
    EXPECT_EQ(lookup.FindIgnoreCase("sprite_worldmap_village_moonlightpub.NPK"), 1580);
    EXPECT_EQ(lookup.FindIgnoreCase("sprite_interface2_event_occupydungeon.npk"),
              lookup.FindIgnoreCase("sprite_Interface2_event_OccupyDungeon.NPK"));
    EXPECT_EQ(lookup.FindIgnoreCase("sprite.NPK "), -1);
    EXPECT_EQ(lookup.FindIgnoreCase("sprite"), -1);
    EXPECT_EQ(lookup.FindIgnoreCase(""), -1);

    NameList list;
    list.Append("Abc");
    list.Append("aBC");
    EXPECT_EQ(list.FindIgnoreCase("abc"), 0);
    list.Append("new");
    // A name appended after an earlier lookup is still found. After Clear nothing matches, and At
    // past the end gives an empty string.
    EXPECT_EQ(list.FindIgnoreCase("NEW"), 2);  // appended after a lookup: still found
    list.Clear();
    EXPECT_EQ(list.FindIgnoreCase("abc"), -1);
    EXPECT_EQ(list.At(0), "");
}

// Runs in a child process, since a missing export ends the process through a fatal error box.
SKV_CHILD_SCENARIO(ListExportMissing) {
    rt::ForeignFunction function(kListLibrary, "NoSuchExport");
    CallTextExport(function, kListLibrary, "NoSuchExport");
    return 0;
}

SKV_CHILD_SCENARIO(ListLibraryMissing) {
    rt::ForeignFunction function("Skv_NoSuchList.dll", kListExport);
    CallTextExport(function, "Skv_NoSuchList.dll", kListExport);
    return 0;
}

// RunChildAndAnswerBox answers the box titled "错误". The child must exit with -1 and name both the
// library and the export, even when the library itself is missing.
TEST(OfficialNames, MissingLibraryOrExportIsFatalWithItsNames) {
    const struct { const char* scenario; std::string message; } cases[] = {
        {"ListExportMissing", "无法找到指定DLL库文件“Corvel.dll”中的输出命令“NoSuchExport”"},
        {"ListLibraryMissing", "无法找到指定DLL库文件“Skv_NoSuchList.dll”中的输出命令“核对I2文件列表”"},
    };
    for (const auto& c : cases) {
        const auto run = testing_support::RunChildAndAnswerBox(c.scenario, "错误");
        EXPECT_EQ(static_cast<int>(run.exitCode), -1) << c.scenario;
        EXPECT_EQ(run.boxText, "运行时出错!\r\n\r\n错误信息：" + c.message) << c.scenario;
    }
}
