// Start-up of Skelvane.exe on the demo game folder against plain_jpeg_window.exe,
// a minimal program that shows a plain 698 x 420 window painting the same JPEG
// (the default skin 皮肤图片\0.jpg). The two are started alternately, and each
// run is timed from CreateProcess until its 698 x 420 window is visible and
// painted: three points of the screen below its caption show the skin's colour.
// Both programs are measured the same way; the first pair warms Wine up and is
// not counted. Prints the median of each and their ratio.
//
//   wine build/cmake/bin/startup_bench.exe [pairs, default 10]
//
// Run it with the demo folder registered (scripts/make_demo_game.sh; scripts/bench.sh does).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "ui/gdiplus_flat.h"

using bench::Now;

namespace {

constexpr int kWidth = 698, kHeight = 420;
// Window points between the path row and the result list of the main window,
// where nothing but the skin is drawn.
constexpr POINT kSamples[] = {{100, 65}, {350, 65}, {600, 65}};
constexpr int kTolerance = 16;  // per channel: JPEG rounding and the main window's stretch by 688 / 698
constexpr DWORD kTimeoutMs = 30000;

struct Program {
    const char* name;
    std::string path, arguments;
    // The skin's pixel that shows at a window point: the main window stretches
    // its skin into the body (5, 5, 688, 410); the plain window draws it at 0, 0.
    bool stretchedIntoBody;
    std::vector<double> seconds;
};

std::string BinFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

class Skin {
public:
    explicit Skin(const std::wstring& path) {
        if (ui::gp::GdipCreateBitmapFromFile(path.c_str(), &bitmap_) != ui::kGpOk) bitmap_ = nullptr;
    }
    ~Skin() {
        if (bitmap_) ui::gp::GdipDisposeImage(bitmap_);
    }
    bool Ok() const { return bitmap_ != nullptr; }
    COLORREF At(int x, int y) const {
        Gdiplus::ARGB value = 0;
        ui::gp::GdipBitmapGetPixel(bitmap_, x, y, &value);
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }

private:
    ui::GpBitmap* bitmap_ = nullptr;
};

bool Near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= kTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= kTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kTolerance;
}

// The skin's colour at every sample point of a window whose top left is at `origin`.
bool ScreenShowsSkin(const Skin& skin, const Program& program, POINT origin) {
    HDC screen = GetDC(nullptr);
    bool all = true;
    for (const POINT& p : kSamples) {
        int x = p.x, y = p.y;
        if (program.stretchedIntoBody) {
            x = (p.x - 5) * kWidth / (kWidth - 10);
            y = (p.y - 5) * kHeight / (kHeight - 10);
        }
        all = all && Near(GetPixel(screen, origin.x + p.x, origin.y + p.y), skin.At(x, y));
    }
    ReleaseDC(nullptr, screen);
    return all;
}

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    RECT r{};
    if (pid != search->processId || !IsWindowVisible(window) || !GetWindowRect(window, &r)) return TRUE;
    if (r.right - r.left != kWidth || r.bottom - r.top != kHeight) return TRUE;
    search->found = window;
    return FALSE;
}

// Seconds from CreateProcess until the window is visible and painted; negative on failure.
double TimeOneStart(const Skin& skin, const Program& program) {
    // The previous run's window must be gone from the screen first.
    for (int i = 0; i < 400 && ScreenShowsSkin(skin, program, POINT{50, 50}); ++i) Sleep(5);
    std::string commandLine = "\"" + program.path + "\" " + program.arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!CreateProcessA(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        BinFolder().c_str(), &startup, &process))
        return -1;
    double elapsed = -1;
    while (Now() - start < kTimeoutMs / 1000.0) {
        Search search{process.dwProcessId, nullptr};
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
        RECT r{};
        if (search.found && GetWindowRect(search.found, &r) &&
            ScreenShowsSkin(skin, program, POINT{r.left, r.top})) {
            elapsed = Now() - start;
            break;
        }
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;  // it ended on its own
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::wstring Wide(const std::string& text) {
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(wide.size() - 1);
    return wide;
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 10);
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
    const std::string bin = BinFolder();
    const std::string skinPath = bin + "\\皮肤图片\\0.jpg";
    int status = 0;
    {
        const Skin skin(Wide(skinPath));
        if (!skin.Ok()) {
            std::printf("cannot read %s\n", skinPath.c_str());
            return 1;
        }
        char game[MAX_PATH] = {};
        DWORD size = sizeof game - 1;
        if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Tencent\\DNF", "Path", RRF_RT_REG_SZ, nullptr, game, &size) !=
            ERROR_SUCCESS)
            std::printf("note: no game folder registered (run scripts/make_demo_game.sh)\n");
        else
            std::printf("game folder: %s\n", game);

        Program programs[] = {{"Skelvane.exe", bin + "\\Skelvane.exe", "", true, {}},
                              {"plain_jpeg_window.exe", bin + "\\plain_jpeg_window.exe", "\"" + skinPath + "\"",
                               false, {}}};
        for (int pair = 0; pair <= pairs && status == 0; ++pair) {
            for (Program& program : programs) {
                const double seconds = TimeOneStart(skin, program);
                if (seconds < 0) {
                    std::printf("%s: no painted window within %lu s\n", program.name, kTimeoutMs / 1000);
                    status = 1;
                    break;
                }
                if (pair > 0) program.seconds.push_back(seconds);  // pair 0 warms up
            }
        }
        if (status == 0) {
            for (const Program& program : programs) {
                std::printf("%-22s median %7.1f ms  (min %.1f, max %.1f) over %d starts\n", program.name,
                            Median(program.seconds) * 1e3,
                            *std::min_element(program.seconds.begin(), program.seconds.end()) * 1e3,
                            *std::max_element(program.seconds.begin(), program.seconds.end()) * 1e3, pairs);
            }
            std::printf("ratio Skelvane / plain window (medians, visible and painted): %.2f\n",
                        Median(programs[0].seconds) / Median(programs[1].seconds));
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return status;
}
