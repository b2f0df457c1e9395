// Scan ③ (rows, labels and dates) of a folder of 10,000 archive names against
// the bare directory enumeration of the same folder, measured side by side.
//
//   wine build/cmake/bin/scan_bench.exe [file count]
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/folder_listing.h"
#include "app/folder_scan.h"
#include "app/model_catalogue.h"
#include "app/official_names.h"

using namespace skelvane;

namespace {

// Keeps the rows as a list would: three texts per row.
class BenchRows : public ResultRowSink {
public:
    int RowCount() override { return static_cast<int>(rows.size()); }
    void SetCellText(int row, int column, const rt::AnsiText& text) override {
        // Rows and columns arrive 1-based, since AddRow returns the new count; row 1, column 2
        // lands in rows[0][1].
        rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)] = text;
    }
    int AddRow(const ListedFile& file) override {
        // The file name fills the first column; the other two stay empty until SetCellText sets
        // them.
        rows.push_back({file.name, "", ""});
        return RowCount();
    }
    void DeleteAllRows() override { rows.clear(); }
    std::vector<std::array<std::string, 3>> rows;
};

class BenchHost : public ScanHost {
public:
    // Each callback does nothing, so the scan's status, message and title output adds no cost to
    // the timing.
    void ShowStatus(const AnsiText&) override {}
    void ShowMessage(const AnsiText&, const AnsiText&) override {}
    void SetWindowTitle(const AnsiText&) override {}
};

std::wstring MakeFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps two runs at once from sharing a folder.
    std::wstring folder = std::wstring(temp) + L"skv_scan_bench_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // Only files are deleted; RemoveDirectoryW below succeeds only once the folder is
            // empty.
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + L"\\" + data.cFileName).c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// A folder like a patched game's: official archives, labelled copies and unknown patches.
void FillFolder(const std::wstring& folder, int count) {
    const std::vector<AnsiText> official = rt::SplitText(OfficialNpkListText(), "\r\n");
    for (int i = 0; i < count; ++i) {
        AnsiText name;
        // One name in ten is official, one in ten is a catalogue name with a number inserted, and
        // the rest are unknown patches.
        if (i % 10 == 0) {
            name = official[static_cast<size_t>(i / 10) % official.size()];
        } else if (i % 10 == 1) {
            AnsiText catalogueName = ModelCatalogue[static_cast<size_t>(i / 10) % ModelCatalogueRowCount].archiveName;
            // The last four characters are dropped and "(i).NPK" appended; for i = 21, catalogue
            // row 2 gets "(21).NPK".
            name = catalogueName.substr(0, catalogueName.size() - 4) + "(" + std::to_string(i) + ").NPK";
        } else {
            name = "sprite_patch_model_" + std::to_string(i) + ".NPK";
        }
        // CREATE_ALWAYS leaves an empty file; only the name matters, so the handle is closed at
        // once.
        HANDLE file = CreateFileW((folder + L"\\" + WideFromAnsi(name)).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
}

int BareEnumeration(const std::wstring& folder) {
    int count = 0;
    WIN32_FIND_DATAW data;
    // FindExInfoBasic skips short names and FIND_FIRST_EX_LARGE_FETCH asks for a larger buffer,
    // making this as lean as the enumeration can be.
    HANDLE find = FindFirstFileExW((folder + L"\\*.npk").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

template <class Work>
double Milliseconds(Work work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    // Elapsed ticks times 1000, divided by ticks per second, give milliseconds.
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // With 7 rounds this is index 3, the true middle; for an even count it takes the upper middle.
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // A zero, negative or unreadable count becomes 1.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const std::wstring folder = MakeFolder();
    FillFolder(folder, count);
    const AnsiText folderText = [&] {
        char path[MAX_PATH * 2] = {};
        // The buffer is twice MAX_PATH bytes so that a path of double-byte characters in the ANSI
        // code page still fits.
        WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, path, sizeof path, nullptr, nullptr);
        return AnsiText(path);
    }();

    BenchRows rows;
    BenchHost host;
    int entries = 0;
    // Warm up: the library, the file system cache, the catalogue.
    entries = BareEnumeration(folder);
    RunScan(ScanRule::Unofficial, folderText, rows, host);

    const int rounds = 7;
    std::vector<double> bare, scan;
    // Bare and scan alternate within each round so that both see the same machine conditions.
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(Milliseconds([&] { entries = BareEnumeration(folder); }));
        scan.push_back(Milliseconds([&] { RunScan(ScanRule::Unofficial, folderText, rows, host); }));
    }
    const double bareMs = Median(bare), scanMs = Median(scan);
    // Both counts come from the last round: entries from the bare enumeration, rows from the last
    // scan.
    std::printf("folder of %d archive names (%d listed by scan 3), median of %d rounds\n", entries,
                static_cast<int>(rows.rows.size()), rounds);
    std::printf("  bare enumeration      %9.2f ms\n", bareMs);
    std::printf("  scan 3 with rows      %9.2f ms\n", scanMs);
    // A zero bare median prints 0 instead of dividing by zero.
    std::printf("  ratio scan/bare       %9.2f   (goal: at most 2)\n", bareMs > 0 ? scanMs / bareMs : 0.0);
    RemoveFolder(folder);
    return 0;
}
