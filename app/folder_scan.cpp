/*
 * Runs one folder scan at a time. RunScan turns away a busy or refused scan, then lets the rule's
 * collector list the files and prepare the shared stores and the rows. It adds a row for each file
 * the rule accepts while a Pump lets window messages run between files. g_scanRunning, held by
 * RunningScan, is what a click arriving during that pumping meets. Rows arrive between BeginFill
 * and EndFill, and the finish reports the count as status and message.
 */
#include "app/folder_scan.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/date_text.h"
#include "app/name_parts.h"
#include "app/official_names.h"
#include "app/start_window.h"
#include "runtime/message_loop.h"

namespace skelvane {
namespace {

bool g_scanRunning = false;

// Marks a scan as running for as long as it lives.
class RunningScan {
public:
    RunningScan() { g_scanRunning = true; }
    // Every return clears the flag, the abandoned one included, so a later scan is never locked
    // out.
    ~RunningScan() { End(); }
    RunningScan(const RunningScan&) = delete;
    RunningScan& operator=(const RunningScan&) = delete;
    void End() { g_scanRunning = false; }
};

// Lets queued window messages run after the first file and then every
// kScanPumpIntervalMs while a scan works: often enough to keep the window
// alive, rarely enough that a folder of thousands of archives is not slowed
// down by it.
class Pump {
public:
    explicit Pump(ScanHost& host) : host_(host) {}
    bool Step() {
        const ULONGLONG now = GetTickCount64();
        // The first call always pumps. After that, with pumps ending at 0 ms, files at 10 and 20
        // ms pass straight through and the file at 35 ms pumps again.
        if (pumped_ && now - last_ < kScanPumpIntervalMs) return true;
        pumped_ = true;
        const bool alive = host_.PumpMessages();
        // The time is read after pumping, so the interval counts from when the queued messages
        // have finished running.
        last_ = GetTickCount64();
        return alive;
    }

private:
    ScanHost& host_;
    bool pumped_ = false;
    ULONGLONG last_ = 0;
};

std::vector<ListedFile> CollectIntoBuffer(const AnsiText& folder, ResultRowSink& rows, ScanHost& host) {
    StartWindowStores& stores = Stores();
    host.ShowStatus(kScanStartingStatus);
    std::vector<ListedFile> files = ListArchives(folder, ArchiveExtension::Npk);
    // The buffer is rebuilt from nothing on each scan, one name per line ending in "\r\n".
    stores.scanNameBuffer.clear();
    for (const ListedFile& file : files) stores.scanNameBuffer += file.name + "\r\n";
    host.ShowStatus(kScanCountingStatus);
    rows.DeleteAllRows();
    rows.BeginFill();
    return files;
}

std::vector<ListedFile> CollectNpkNpk(const AnsiText& folder, ResultRowSink& rows) {
    rows.DeleteAllRows();
    rows.BeginFill();
    return ListArchives(folder, ArchiveExtension::NpkNpk);
}

std::vector<ListedFile> CollectLocalNames(const AnsiText& folder, ResultRowSink& rows) {
    StartWindowStores& stores = Stores();
    // The official names are loaded before any filtering, because this rule's test in
    // IsListedByRule searches the same store.
    LoadOfficialNameLookup(stores.officialNameLookup);
    std::vector<ListedFile> files = ListArchives(folder, ArchiveExtension::Npk);
    stores.localNameList.Clear();
    for (const ListedFile& file : files) stores.localNameList.Append(file.name);
    rows.BeginFill();
    rows.DeleteAllRows();
    return files;
}

}  // namespace

bool ScanHost::PumpMessages() { return rt::ProcessPendingMessages(); }

AnsiText FinishStatusText(int count) { return "搜索到：" + std::to_string(count) + "个"; }

AnsiText FinishMessageText(int count) {
    return AnsiText(17, ' ') + "成功搜索到：" + std::to_string(count) + "个非官方文件\r\n" + AnsiText(7, ' ') +
           "现已支持模型文件逐个清理、清理全部模型文件更省事！";
}

AnsiText FolderRefusalText(const AnsiText& folder) {
    if (rt::Trim(folder).empty())
        return "游戏目录为空,无法扫描。\r\n请先点击“浏览”选择『地下城与勇士\\ImagePacks2』目录！";
    if (!FolderExists(folder))
        return "找不到游戏目录：\r\n" + folder + "\r\n请点击“浏览”重新选择『地下城与勇士\\ImagePacks2』目录！";
    return {};
}

void RowStep(ResultRowSink& rows, const ListedFile& file) {
    const int row = rows.AddRow(file);
    // The label cell gets kUnknownLabel before the catalogue lookup, which receives the same sink
    // and the key split from the name.
    rows.SetCellText(row, 2, kUnknownLabel);
    NameParts& parts = CurrentNameParts();
    parts = SplitNameParts(file.name);
    LabelFromCatalogue(parts.catalogueKey.c_str(), rows);
    rows.SetCellText(row, 3, DateText(file.lastWrite));
}

bool IsListedByRule(ScanRule rule, const ListedFile& file) {
    switch (rule) {
        case ScanRule::Bracketed: return rt::FindText(file.name, "(") > 0;
        case ScanRule::NpkNpk: return true;
        case ScanRule::UnderscoreA: return rt::FindText(file.name, "_a_") > 0;
        // Bracketed and UnderscoreA match case as it is; only this rule searches the official
        // store, and a negative result means the name is not on it.
        case ScanRule::Unofficial: return Stores().officialNameLookup.FindIgnoreCase(file.name) < 0;
    }
    return false;
}

bool IsScanRunning() { return g_scanRunning; }

ScanReport RunScan(ScanRule rule, const AnsiText& folder, ResultRowSink& rows, ScanHost& host) {
    // The pumping lets clicks through: a second scan must not start inside the first.
    if (g_scanRunning) return {ScanOutcome::Busy, 0};
    const AnsiText refusal = FolderRefusalText(folder);
    if (!refusal.empty()) {
        host.ShowMessage(refusal, kScanMessageTitle);
        return {ScanOutcome::Refused, 0};
    }
    // From here until `running` ends or leaves scope, every other RunScan call returns Busy.
    RunningScan running;
    std::vector<ListedFile> files;
    switch (rule) {
        case ScanRule::Bracketed:
        case ScanRule::UnderscoreA: files = CollectIntoBuffer(folder, rows, host); break;
        case ScanRule::NpkNpk: files = CollectNpkNpk(folder, rows); break;
        case ScanRule::Unofficial: files = CollectLocalNames(folder, rows); break;
    }
    Pump pump(host);
    for (const ListedFile& file : files) {
        if (IsListedByRule(rule, file)) RowStep(rows, file);
        // The pump runs after every file, listed or not, so a long run of skipped names still
        // keeps the window alive. A false result means the program is ending; the rows added so
        // far stay and are counted.
        if (!pump.Step()) {
            rows.EndFill();
            return {ScanOutcome::Abandoned, rows.RowCount()};
        }
    }
    rows.EndFill();
    // The flag is cleared before the closing message is shown, so a scan started while that
    // message is up is not turned away as busy.
    running.End();
    if (rule == ScanRule::Unofficial) host.SetWindowTitle(kThanksWindowTitle);
    // The count is read from the sink, so it is the number of rows actually listed, not the number
    // of files found.
    const int count = rows.RowCount();
    host.ShowStatus(FinishStatusText(count));
    host.ShowMessage(FinishMessageText(count), kScanMessageTitle);
    return {ScanOutcome::Finished, count};
}

}  // namespace skelvane
