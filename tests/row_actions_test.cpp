// The row menu's actions on fixture folders: exactly the chosen files deleted,
// copies and moves to a desktop of the test's own, the clipboard.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "app/folder_listing.h"
#include "app/row_actions.h"
#include "tests/support/wine_files.h"

using namespace skelvane;
using testing_support::Exists;
using testing_support::ScratchFolder;

namespace {

std::wstring W(const std::string& ansi) { return WideFromAnsi(ansi); }

std::string Content(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[256];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

bool Make(const std::wstring& path, const std::string& content, DWORD attributes = 0) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &wrote, nullptr);
    CloseHandle(file);
    return attributes == 0 || SetFileAttributesW(path.c_str(), attributes);
}

// The result list as the actions see it; a row without a file is the credits row.
class FakeRows : public ActionRows {
public:
    struct Row {
        bool hasFile = false;
        ListedFile file;
        bool selected = false;
    };
    int RowCount() override { return static_cast<int>(rows.size()); }
    int CurrentRow() override { return current; }
    bool IsRowSelected(int row) override { return rows.at(static_cast<size_t>(row - 1)).selected; }
    const ListedFile* FileOfRow(int row) override {
        const Row& r = rows.at(static_cast<size_t>(row - 1));
        return r.hasFile ? &r.file : nullptr;
    }
    void DeleteRow(int row) override {
        EXPECT_EQ(bulk, 1) << "a row deleted outside the bulk bracket";
        rows.erase(rows.begin() + (row - 1));
    }
    void BeginBulk() override { ++bulk; ++bulkBegins; }
    void EndBulk() override { --bulk; }

    void AddFiles(const std::vector<ListedFile>& files) {
        for (const ListedFile& file : files) rows.push_back({true, file, false});
    }
    void AddCredits() { rows.insert(rows.begin(), Row{}); }
    int Find(const std::string& name) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].hasFile && rows[i].file.name == name) return static_cast<int>(i) + 1;
        return 0;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Row& row : rows) names.push_back(row.hasFile ? row.file.name : "<credits>");
        return names;
    }

    std::vector<Row> rows;
    int current = 0;
    int bulk = 0, bulkBegins = 0;
};

class FakeHost : public ActionHost {
public:
    void ShowStatus(const AnsiText& text) override { statuses.push_back(text); }
    void ShowBottom(const AnsiText& text) override { bottoms.push_back(text); }
    bool ConfirmDelete(const AnsiText& text, const AnsiText& title) override {
        deleteQuestions.push_back(text + "|" + title);
        return answerDelete;
    }
    bool ConfirmReplace(const std::wstring& text) override {
        replaceQuestions.push_back(text);
        return answerReplace;
    }
    std::wstring DesktopFolder() override { return desktop; }

    std::wstring desktop;
    bool answerDelete = true, answerReplace = false;
    std::vector<std::string> statuses, bottoms, deleteQuestions;
    std::vector<std::wstring> replaceQuestions;
};

// The names in a folder, sorted as the system lists them.
std::vector<std::wstring> FolderNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0) names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
    std::sort(names.begin(), names.end());
    return names;
}
std::vector<std::wstring> SortedNames(const std::wstring& folder) { return Sorted(FolderNames(folder)); }

std::wstring ClipboardWideText() {
    if (!OpenClipboard(nullptr)) return L"<no clipboard>";
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::wstring text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"<none>";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    return text;
}

class RowActions : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<ScratchFolder>("actions_game");
        desk = std::make_unique<ScratchFolder>("actions_desk");
        host.desktop = W(desk->Path());
        for (const char* name : {"a(1).NPK", "b(2).NPK", "c(3).NPK", "时装(4).npk"})
            ASSERT_TRUE(Make(W(game->Path()) + L"\\" + W(name), std::string("game ") + name));
        ASSERT_TRUE(Make(W(game->Path()) + L"\\locked(5).NPK", "locked", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
        rows.AddFiles(ListArchives(game->Path(), ArchiveExtension::Npk));
        ASSERT_EQ(rows.RowCount(), 5);
    }
    std::wstring GamePath(const std::string& name) const { return W(game->Path()) + L"\\" + W(name); }
    std::wstring DeskPath(const std::string& name) const { return W(desk->Path()) + L"\\" + W(name); }
    void Select(const std::string& name) { rows.rows.at(static_cast<size_t>(rows.Find(name) - 1)).selected = true; }

    std::unique_ptr<ScratchFolder> game, desk;
    FakeRows rows;
    FakeHost host;
};

TEST_F(RowActions, CleanSelectedDeletesExactlyTheSelectedFiles) {
    rows.AddCredits();
    rows.rows[0].selected = true;  // the credits row is never a file
    Select("b(2).NPK");
    Select("时装(4).npk");
    Select("locked(5).NPK");  // read-only and hidden: reset right before its deletion
    // Another program deleted one of the three meanwhile: it counts as cleaned all the same.
    ASSERT_TRUE(DeleteFileW(GamePath("时装(4).npk").c_str()));
    const CleanReport report = CleanSelectedRows(rows, host);
    EXPECT_TRUE(report.confirmed);
    EXPECT_EQ(report.deleted, 3);
    EXPECT_EQ(report.failed, 0);
    EXPECT_FALSE(Exists(GamePath("b(2).NPK")));
    EXPECT_FALSE(Exists(GamePath("时装(4).npk")));
    EXPECT_FALSE(Exists(GamePath("locked(5).NPK")));
    EXPECT_TRUE(Exists(GamePath("a(1).NPK")));
    EXPECT_TRUE(Exists(GamePath("c(3).NPK")));
    EXPECT_EQ(rows.Names(), (std::vector<std::string>{"<credits>", "a(1).NPK", "c(3).NPK"}));
    ASSERT_EQ(host.deleteQuestions.size(), 1u);
    EXPECT_EQ(host.deleteQuestions[0], "删除文件后无法恢复,确定删除吗？|Velo提示：");
    EXPECT_EQ(host.statuses, (std::vector<std::string>{"共清理：3个"}));
    EXPECT_TRUE(host.bottoms.empty());  // nothing failed: nothing more to say
    EXPECT_EQ(rows.bulkBegins, 1);
    EXPECT_EQ(rows.bulk, 0);
}

// Only a deletion that really fails keeps its row, and is told apart on the
// bottom line; a file already gone is cleaned. The next clean without
// failures takes the note away.
TEST_F(RowActions, CleanAllKeepsOnlyTheRowsWhoseDeletionFailed) {
    rows.AddCredits();
    // A file held open without sharing cannot be deleted; another vanished meanwhile.
    HANDLE held = CreateFileW(GamePath("a(1).NPK").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(DeleteFileW(GamePath("c(3).NPK").c_str()));
    const CleanReport report = CleanAllRows(rows, host);
    CloseHandle(held);
    EXPECT_EQ(report.deleted, 4);
    EXPECT_EQ(report.failed, 1);
    EXPECT_TRUE(Exists(GamePath("a(1).NPK")));
    EXPECT_FALSE(Exists(GamePath("b(2).NPK")));
    EXPECT_EQ(rows.Names(), (std::vector<std::string>{"<credits>", "a(1).NPK"}));
    EXPECT_EQ(host.statuses, (std::vector<std::string>{"共清理：4个"}));
    EXPECT_EQ(host.bottoms, (std::vector<std::string>{"1个文件删除失败，已保留"}));

    // Let go, the kept file is cleaned by the next try.
    const CleanReport again = CleanAllRows(rows, host);
    EXPECT_EQ(again.deleted, 1);
    EXPECT_EQ(again.failed, 0);
    EXPECT_FALSE(Exists(GamePath("a(1).NPK")));
    EXPECT_EQ(rows.Names(), (std::vector<std::string>{"<credits>"}));
    EXPECT_EQ(host.statuses.back(), "共清理：1个");
    EXPECT_EQ(host.bottoms, (std::vector<std::string>{"1个文件删除失败，已保留", ""}));
    CleanAllRows(rows, host);
    EXPECT_EQ(host.bottoms.size(), 2u);  // no note to take away any more
}

TEST_F(RowActions, DeletionOutcomes) {
    ASSERT_TRUE(CreateDirectoryW(GamePath("folder(6).NPK").c_str(), nullptr));
    HANDLE held = CreateFileW(GamePath("b(2).NPK").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const struct {
        std::wstring path;
        Deletion expected;
    } cases[] = {
        {GamePath("a(1).NPK"), Deletion::Deleted},
        {GamePath("locked(5).NPK"), Deletion::Deleted},  // read-only and hidden
        {GamePath("a(1).NPK"), Deletion::AlreadyGone},
        {GamePath("never_there.NPK"), Deletion::AlreadyGone},
        {W(game->Path()) + L"\\gone_folder\\x(1).NPK", Deletion::AlreadyGone},
        {GamePath("b(2).NPK"), Deletion::Failed},  // in use
        {GamePath("folder(6).NPK"), Deletion::Failed},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(static_cast<int>(DeleteListedFile(cases[i].path)), static_cast<int>(cases[i].expected)) << "case " << i;
    CloseHandle(held);
    EXPECT_TRUE(Exists(GamePath("b(2).NPK")));
    EXPECT_TRUE(Exists(GamePath("folder(6).NPK")));
}

TEST_F(RowActions, FailedDeletionPutsTheAttributesBack) {
    const std::wstring path = GamePath("locked(5).NPK");
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const DWORD before = GetFileAttributesW(path.c_str());
    EXPECT_EQ(DeleteListedFile(path), Deletion::Failed);
    CloseHandle(held);
    EXPECT_EQ(GetFileAttributesW(path.c_str()), before);
    EXPECT_NE(before & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST_F(RowActions, DeclinedCleanChangesNothing) {
    host.answerDelete = false;
    for (auto& row : rows.rows) row.selected = true;
    const DWORD lockedBefore = GetFileAttributesW(GamePath("locked(5).NPK").c_str());
    for (auto clean : {&CleanSelectedRows, &CleanAllRows}) {
        const CleanReport report = clean(rows, host);
        EXPECT_FALSE(report.confirmed);
        EXPECT_EQ(rows.RowCount(), 5);
    }
    EXPECT_TRUE(host.statuses.empty());
    EXPECT_EQ(GetFileAttributesW(GamePath("locked(5).NPK").c_str()), lockedBefore);
    EXPECT_EQ(ListArchives(game->Path(), ArchiveExtension::Npk).size(), 5u);
}

// Each row keeps the folder it was listed from: a second folder's file of the
// same name is never touched.
TEST_F(RowActions, RowsActOnTheFolderTheyCameFrom) {
    ScratchFolder other("actions_other");
    ASSERT_TRUE(Make(W(other.Path()) + L"\\a(1).NPK", "other"));
    Select("a(1).NPK");
    CleanSelectedRows(rows, host);
    EXPECT_FALSE(Exists(GamePath("a(1).NPK")));
    EXPECT_EQ(Content(W(other.Path()) + L"\\a(1).NPK"), "other");
}

TEST_F(RowActions, CopyToDesktopWithAndWithoutAClash) {
    rows.current = rows.Find("b(2).NPK");
    CopySelectedToDesktop(rows, host);
    EXPECT_EQ(Content(DeskPath("b(2).NPK")), "game b(2).NPK");
    EXPECT_TRUE(Exists(GamePath("b(2).NPK")));
    EXPECT_TRUE(host.replaceQuestions.empty());

    // A desktop file of that name: kept when the user says 否, replaced on 是.
    ASSERT_TRUE(Make(DeskPath("c(3).NPK"), "desktop's own"));
    rows.current = rows.Find("c(3).NPK");
    CopySelectedToDesktop(rows, host);
    EXPECT_EQ(Content(DeskPath("c(3).NPK")), "desktop's own");
    ASSERT_EQ(host.replaceQuestions.size(), 1u);
    EXPECT_EQ(host.replaceQuestions[0], L"桌面上已有同名文件：\r\nc(3).NPK\r\n要替换桌面上的这个文件吗？");
    host.answerReplace = true;
    CopySelectedToDesktop(rows, host);
    EXPECT_EQ(Content(DeskPath("c(3).NPK")), "game c(3).NPK");
    EXPECT_EQ(host.bottoms, (std::vector<std::string>{"复制文件成功！", "未复制：桌面文件保留！", "复制文件成功！"}));
    EXPECT_EQ(rows.RowCount(), 5);
}

TEST_F(RowActions, MoveToDesktopWithAndWithoutAClash) {
    rows.current = rows.Find("时装(4).npk");
    MoveSelectedToDesktop(rows, host);
    EXPECT_FALSE(Exists(GamePath("时装(4).npk")));
    EXPECT_EQ(Content(DeskPath("时装(4).npk")), "game 时装(4).npk");

    ASSERT_TRUE(Make(DeskPath("a(1).NPK"), "desktop's own"));
    rows.current = rows.Find("a(1).NPK");
    MoveSelectedToDesktop(rows, host);
    EXPECT_TRUE(Exists(GamePath("a(1).NPK")));
    EXPECT_EQ(Content(DeskPath("a(1).NPK")), "desktop's own");
    host.answerReplace = true;
    MoveSelectedToDesktop(rows, host);
    EXPECT_FALSE(Exists(GamePath("a(1).NPK")));
    EXPECT_EQ(Content(DeskPath("a(1).NPK")), "game a(1).NPK");
    EXPECT_EQ(host.bottoms, (std::vector<std::string>{"移动文件成功！", "未移动：桌面文件保留！", "移动文件成功！"}));
    EXPECT_EQ(rows.RowCount(), 5);  // the rows stay
}

// A source that cannot be renamed nor removed (held open by another program)
// is no move, even when its copy reached the desktop: the desktop is left as
// it was, with a desktop file the user agreed to replace back in its place.
TEST_F(RowActions, MoveThatCannotRemoveTheSourceLeavesTheDesktopAsItWas) {
    ASSERT_TRUE(Make(DeskPath("c(3).NPK"), "desktop's own", FILE_ATTRIBUTE_READONLY));
    HANDLE heldB = CreateFileW(GamePath("b(2).NPK").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    HANDLE heldC = CreateFileW(GamePath("c(3).NPK").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    ASSERT_NE(heldB, INVALID_HANDLE_VALUE);
    ASSERT_NE(heldC, INVALID_HANDLE_VALUE);
    rows.current = rows.Find("b(2).NPK");
    MoveSelectedToDesktop(rows, host);
    host.answerReplace = true;
    rows.current = rows.Find("c(3).NPK");
    MoveSelectedToDesktop(rows, host);
    CloseHandle(heldB);
    CloseHandle(heldC);
    EXPECT_EQ(Content(GamePath("b(2).NPK")), "game b(2).NPK");
    EXPECT_EQ(Content(GamePath("c(3).NPK")), "game c(3).NPK");
    EXPECT_EQ(FolderNames(W(desk->Path())), (std::vector<std::wstring>{L"c(3).NPK"}));
    EXPECT_EQ(Content(DeskPath("c(3).NPK")), "desktop's own");
    EXPECT_NE(GetFileAttributesW(DeskPath("c(3).NPK").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(host.bottoms, (std::vector<std::string>{"移动文件失败！", "移动文件失败！"}));
}

// A desktop on another file system than the game (Wine's drive Z: reaches the
// machine's tmpfs): the plain rename fails there, so the move copies the file
// and then deletes the source. Nothing is left over: no source, and no set-aside
// earlier desktop file once the user agreed to replace it.
TEST_F(RowActions, MoveAcrossDrivesLeavesOnlyTheMovedFile) {
    ScratchFolder otherDrive("actions_desk_tmpfs", "Z:\\dev\\shm");
    const std::wstring desktop = W(otherDrive.Path());
    ASSERT_TRUE(Exists(desktop)) << "no tmpfs at /dev/shm for a desktop on another file system";
    // The copy path runs only when the rename really fails.
    ASSERT_TRUE(Make(GamePath("probe.bin"), "probe"));
    ASSERT_FALSE(MoveFileExW(GamePath("probe.bin").c_str(), (desktop + L"\\probe.bin").c_str(), 0));
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
    ASSERT_TRUE(DeleteFileW(GamePath("probe.bin").c_str()));
    host.desktop = desktop;
    host.answerReplace = true;

    const struct {
        const char* name;
        const char* desktopFile;  // the earlier desktop file of that name, or null
        const char* content;      // the moved file's
    } cases[] = {
        {"时装(4).npk", nullptr, "game 时装(4).npk"},
        {"a(1).NPK", "desktop's own", "game a(1).NPK"},
        {"locked(5).NPK", "desktop's own", "locked"},  // read-only and hidden at the source
    };
    std::vector<std::wstring> moved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.desktopFile) {
            ASSERT_TRUE(Make(desktop + L"\\" + W(c.name), c.desktopFile));
        }
        const size_t questions = host.replaceQuestions.size();
        rows.current = rows.Find(c.name);
        MoveSelectedToDesktop(rows, host);
        EXPECT_EQ(host.replaceQuestions.size(), questions + (c.desktopFile ? 1 : 0));
        EXPECT_EQ(host.bottoms.back(), "移动文件成功！");
        EXPECT_FALSE(Exists(GamePath(c.name)));
        EXPECT_EQ(Content(desktop + L"\\" + W(c.name)), c.content);
        moved.push_back(W(c.name));
        EXPECT_EQ(SortedNames(desktop), Sorted(moved));
    }
    EXPECT_EQ(rows.RowCount(), 5);  // the rows stay
}

// A move whose earlier desktop file cannot be put back: after it was set aside,
// its name is taken, so the copy is refused and so is the way back. Here the
// taker is another desktop file that answers to the same name (Wine gives a long
// name a generated short name and finds the file by it). The bottom line says
// where the earlier file went, and nothing the user had is lost.
TEST_F(RowActions, MoveWhoseRestoreFailsSaysWhereTheEarlierFileWent) {
    const std::wstring desktop = W(desk->Path());
    const std::wstring longName = L"a_long_model_name(7).NPK";
    ASSERT_TRUE(Make(desktop + L"\\" + longName, "long one's own"));
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW((desktop + L"\\" + longName).c_str(), shortPath, MAX_PATH), 0u);
    const std::wstring taken = std::wstring(shortPath).substr(std::wstring(shortPath).rfind(L'\\') + 1);
    ASSERT_NE(taken, longName);
    // The earlier desktop file has the short name as its own; the long one steps
    // aside while it is made, so that the name is free then.
    ASSERT_TRUE(MoveFileExW((desktop + L"\\" + longName).c_str(), (desktop + L"\\aside").c_str(), 0));
    ASSERT_TRUE(Make(desktop + L"\\" + taken, "desktop's own"));
    ASSERT_TRUE(MoveFileExW((desktop + L"\\aside").c_str(), (desktop + L"\\" + longName).c_str(), 0));
    // The listed file of that name, held open by another program: no rename.
    const std::wstring source = W(game->Path()) + L"\\" + taken;
    ASSERT_TRUE(Make(source, "game's"));
    FakeRows listed;
    for (const ListedFile& file : ListArchives(game->Path(), ArchiveExtension::Npk))
        if (file.wideName == taken) listed.AddFiles({file});
    ASSERT_EQ(listed.RowCount(), 1);
    listed.current = 1;
    HANDLE held = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    host.answerReplace = true;
    MoveSelectedToDesktop(listed, host);
    CloseHandle(held);

    EXPECT_EQ(host.bottoms, (std::vector<std::string>{"移动文件失败！桌面原文件已改名为*.bak"}));
    EXPECT_EQ(host.replaceQuestions.size(), 1u);
    EXPECT_EQ(Content(source), "game's");
    EXPECT_EQ(Content(desktop + L"\\" + taken + L".bak"), "desktop's own");
    EXPECT_EQ(Content(desktop + L"\\" + longName), "long one's own");
    EXPECT_EQ(SortedNames(desktop), Sorted({taken + L".bak", longName}));
}

TEST_F(RowActions, TheCreditsRowIsNoFile) {
    rows.AddCredits();
    rows.current = 1;
    CopySelectedToDesktop(rows, host);
    MoveSelectedToDesktop(rows, host);
    EXPECT_TRUE(host.bottoms.empty());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(CopySelectedName(rows, nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(RowActions, CopyNamePutsTheNameOnTheClipboard) {
    rows.current = rows.Find("时装(4).npk");
    ASSERT_TRUE(CopySelectedName(rows, nullptr));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_TEXT);
    std::string text = data ? static_cast<const char*>(GlobalLock(data)) : "";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(text, "时装(4).npk");
}

// A name that has no form in the code page is acted on by its exact wide name;
// a neighbour whose name reads the same in the code page is left alone.
TEST_F(RowActions, NamesOutsideTheCodePageUseTheExactWideName) {
    ScratchFolder folder("actions_wide");
    const std::wstring odd = W(folder.Path()) + L"\\mod_\u0e01(1).NPK";  // a Thai letter: not in GBK
    const std::wstring neighbour = W(folder.Path()) + L"\\mod_?(1).NPK";
    ASSERT_TRUE(Make(odd, "odd"));
    const bool neighbourMade = Make(neighbour, "neighbour");  // "?" is refused on Windows
    FakeRows oddRows;
    for (const ListedFile& file : ListArchives(folder.Path(), ArchiveExtension::Npk))
        if (file.wideName == L"mod_\u0e01(1).NPK") oddRows.AddFiles({file});
    ASSERT_EQ(oddRows.RowCount(), 1);
    EXPECT_FALSE(oddRows.rows[0].file.exactName);
    oddRows.current = 1;
    CopySelectedToDesktop(oddRows, host);
    EXPECT_EQ(Content(W(desk->Path()) + L"\\mod_\u0e01(1).NPK"), "odd");
    // The name goes on the clipboard in its exact wide form too.
    ASSERT_TRUE(CopySelectedName(oddRows, nullptr));
    EXPECT_EQ(ClipboardWideText(), L"mod_\u0e01(1).NPK");
    // Copied again: the question names the exact file.
    CopySelectedToDesktop(oddRows, host);
    ASSERT_EQ(host.replaceQuestions.size(), 1u);
    EXPECT_EQ(host.replaceQuestions[0], L"桌面上已有同名文件：\r\nmod_\u0e01(1).NPK\r\n要替换桌面上的这个文件吗？");
    CleanAllRows(oddRows, host);
    EXPECT_FALSE(Exists(odd));
    if (neighbourMade) {
        EXPECT_EQ(Content(neighbour), "neighbour");
    }
    EXPECT_EQ(host.statuses.back(), "共清理：1个");
}

}  // namespace
