// The four folder scans and the rows they list.
//
// Each scan lists the archive files of one folder that its rule selects, one
// row per file (name, catalogue label or "[此文件,无法识别]", date), then
// finishes with the count in the status line and in a message. The result list
// takes the rows through ResultRowSink; the main window provides the status
// line, the message box, the window title and the message pumping through
// ScanHost.
#pragma once

#include "app/folder_listing.h"
#include "app/model_catalogue.h"
#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

inline constexpr char kUnknownLabel[] = "[此文件,无法识别]";
inline constexpr char kScanMessageTitle[] = "Velo提示：";
inline constexpr char kScanStartingStatus[] = "开始扫描文件";
inline constexpr char kScanCountingStatus[] = "正在计算文件";
inline constexpr char kThanksWindowTitle[] = " Skelvane v1.01.2  感谢使用Listvane！";
// How often a scan lets queued window messages run, in milliseconds.
inline constexpr unsigned kScanPumpIntervalMs = 30;

// The rows of the result list (columns: 1 name, 2 label, 3 date; rows 1-based).
class ResultRowSink : public CatalogueTarget {
public:
    // Appends a row whose first cell is file.name; returns its index.
    virtual int AddRow(const ListedFile& file) = 0;
    virtual void DeleteAllRows() = 0;
    // While rows arrive the list neither repaints nor takes input; EndFill
    // turns both on again and paints once.
    virtual void BeginFill() {}
    virtual void EndFill() {}
};

// What a scan asks of the window around the list.
class ScanHost {
public:
    virtual ~ScanHost() = default;
    virtual void ShowStatus(const AnsiText& text) = 0;
    virtual void ShowMessage(const AnsiText& text, const AnsiText& title) = 0;
    virtual void SetWindowTitle(const AnsiText& title) = 0;
    // Runs the window messages already queued; false when the program is ending.
    virtual bool PumpMessages();
};

enum class ScanRule {
    Bracketed,    // 确定: *.npk names containing "("
    NpkNpk,       // 模型类型①: every *.npknpk file
    UnderscoreA,  // 模型类型②: *.npk names containing "_a_" (case as is)
    Unofficial,   // 模型类型③: *.npk names not on Corvel's official list (case ignored)
};

enum class ScanOutcome {
    Finished,   // rows listed, count shown
    Refused,    // empty or missing folder: told, nothing touched
    Busy,       // another scan is running: ignored
    Abandoned,  // the program began to end during the scan
};

struct ScanReport {
    ScanOutcome outcome = ScanOutcome::Finished;
    int count = 0;
};

// Texts of the finish.
AnsiText FinishStatusText(int count);
AnsiText FinishMessageText(int count);
// Why a folder is not scanned; empty when it may be scanned.
AnsiText FolderRefusalText(const AnsiText& folder);

// Adds the row of one listed file: name, label (or kUnknownLabel), date.
// Leaves the name's parts in CurrentNameParts.
void RowStep(ResultRowSink& rows, const ListedFile& file);

// Whether the file belongs in the rows of `rule` (scan ③ asks the official list).
bool IsListedByRule(ScanRule rule, const ListedFile& file);

ScanReport RunScan(ScanRule rule, const AnsiText& folder, ResultRowSink& rows, ScanHost& host);

// The four scans by the buttons that start them.
inline ScanReport ScanNpkIntoBuffer(const AnsiText& folder, ResultRowSink& rows, ScanHost& host) {
    return RunScan(ScanRule::Bracketed, folder, rows, host);
}
inline ScanReport ListNpkNpkFiles(const AnsiText& folder, ResultRowSink& rows, ScanHost& host) {
    return RunScan(ScanRule::NpkNpk, folder, rows, host);
}
inline ScanReport ListUnderscoreAFiles(const AnsiText& folder, ResultRowSink& rows, ScanHost& host) {
    return RunScan(ScanRule::UnderscoreA, folder, rows, host);
}
inline ScanReport LoadOfficialNames(const AnsiText& folder, ResultRowSink& rows, ScanHost& host) {
    return RunScan(ScanRule::Unofficial, folder, rows, host);
}

bool IsScanRunning();

}  // namespace skelvane
