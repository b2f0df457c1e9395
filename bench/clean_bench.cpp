// 清理全部 on a result list of 10,000 rows against deleting rows one at a time
// with the list repainting after each, measured side by side in one run: the
// bulk deletion renders the list once, not once per row.
//
//   wine build/cmake/bin/clean_bench.exe [row count]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/folder_listing.h"
#include "app/global_objects.h"
#include "app/main_window.h"
#include "app/program_entry.h"
#include "app/row_actions.h"
#include "app/start_window.h"
#include "ui/toolkit_start.h"
#include "ui/ui_edit_box.h"
#include "ui/ui_list_view.h"

using namespace skelvane;

namespace {

class BenchHost : public ActionHost {
public:
    void ShowStatus(const AnsiText&) override {}
    void ShowBottom(const AnsiText&) override {}
    bool ConfirmDelete(const AnsiText&, const AnsiText&) override { return true; }
    bool ConfirmReplace(const std::wstring&) override { return false; }
};

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string MakeFolder(int count) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "skv_clean_bench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 0; i < count; ++i) {
        const std::string path = folder + "\\mod_" + std::to_string(i) + "(1).NPK";
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    return folder;
}

void Fill(const std::string& folder) {
    ResultListRows& rows = ResultRows();
    rows.DeleteAllRows();
    rows.BeginFill();
    for (const ListedFile& file : ListArchives(folder, ArchiveExtension::Npk)) rows.AddRow(file);
    rows.EndFill();
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int unbracketed = count / 10;
    InitGlobals();
    ui::ToolkitStart();
    if (!CreateStartWindow()) return 1;
    const std::string folder = MakeFolder(count);
    ui::UiListView& list = ResultList();

    // Rows deleted one at a time, the list repainting after each (a tenth of the rows).
    Fill(folder);
    int renders = list.RenderCount();
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    for (int i = 0; i < unbracketed; ++i) list.DeleteRow(list.RowCount());
    QueryPerformanceCounter(&b);
    const int singleRenders = list.RenderCount() - renders;
    const double singlePerRow = Seconds(a, b) / unbracketed;

    // 清理全部 of every row: files deleted, rows removed inside the redraw bracket.
    Fill(folder);
    const int rows = list.RowCount();
    BenchHost host;
    renders = list.RenderCount();
    QueryPerformanceCounter(&a);
    const CleanReport report = CleanAllRows(ResultRows(), host);
    QueryPerformanceCounter(&b);
    const int bulkRenders = list.RenderCount() - renders;
    const double bulkPerRow = Seconds(a, b) / rows;

    std::printf("one at a time: %d rows deleted, %d list renders, %.1f us per row\n", unbracketed, singleRenders,
                singlePerRow * 1e6);
    std::printf("clean all:     %d rows deleted (%d files), %d list renders, %.1f us per row (file deletion included)\n",
                rows, report.deleted, bulkRenders, bulkPerRow * 1e6);
    std::printf("ratio of cost per row, one at a time / clean all: %.1f\n", singlePerRow / bulkPerRow);
    DestroyWindow(StartWindow());
    RemoveDirectoryA(folder.c_str());
    OnProgramExit();
    return 0;
}
