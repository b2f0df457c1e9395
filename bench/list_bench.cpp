// How the list view's cost grows with its row count: a list of 10,000 rows
// against one of 100, measured side by side in one run on real host windows.
// Prints per-operation times and the ratio 10,000 / 100 for inserting,
// painting, scrolling, hovering and deleting rows inside a redraw bracket.
// A flat ratio (about 1) means the cost follows the visible rows.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit_start.h"
#include "ui/ui_list_view.h"
#include "ui/ui_window.h"
#include "bench/bench_support.h"

using namespace ui;
using bench::Now;

namespace {

const char* HostClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SkvListBench";
        registered = RegisterClassExA(&wc) != 0;
    }
    return "SkvListBench";
}

// One host window with one list of a given size.
struct Bench {
    HWND hwnd{};
    UiWindow host;
    UiListView list;
    int rows = 0;

    explicit Bench(int rowCount) : rows(rowCount) {
        hwnd = CreateWindowExA(0, HostClass(), "bench", WS_OVERLAPPED | WS_CAPTION, 40, 40, 700, 420, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        AttachOptions options;
        options.captionFlags = 0;
        options.controlFades = false;
        host.Attach(hwnd, options);
        list.Create(hwnd, 10, 10, 680, 300);
        list.SingleSelect(false);
        list.InsertColumn(std::nullopt, "文件名", 380);
        list.InsertColumn(std::nullopt, "类型", 180);
        list.InsertColumn(std::nullopt, "日期", 110);
        Fill(rowCount);
    }
    ~Bench() {
        list.Destroy();
        DestroyWindow(hwnd);
    }
    // As the application fills it: inside a redraw bracket, one repaint after.
    void Fill(int count) {
        list.DisableRedraw();
        for (int i = 0; i < count; ++i) {
            const int row = list.InsertRow(std::nullopt, "sprite_" + std::to_string(i) + ".NPK");
            list.CellText(row, 2, "[此文件,无法识别]");
        }
        list.EnableRedraw();
        list.Redraw();
    }
    void Point(int x, int y) {
        RECT r;
        GetWindowRect(hwnd, &r);
        SetCursorPos(r.left + x, r.top + y);
    }
};

// Times `step` on both lists, alternating between them round by round so
// that both see the same machine; medians in seconds per call. `setup` runs
// untimed before each call.
struct Pair {
    double small, large;
};
Pair SideBySide(int rounds, Bench& small, Bench& large, const std::function<void(Bench&)>& step,
                const std::function<void(Bench&)>& setup = {}) {
    std::vector<double> times[2];
    Bench* benches[2] = {&small, &large};
    for (int i = 0; i < rounds; ++i) {
        for (int k = 0; k < 2; ++k) {
            if (setup) setup(*benches[k]);
            const double start = Now();
            step(*benches[k]);
            times[k].push_back(Now() - start);
        }
    }
    for (auto& t : times) std::sort(t.begin(), t.end());
    return {times[0][times[0].size() / 2], times[1][times[1].size() / 2]};
}

struct Result {
    const char* name;
    double small, large;
};

}  // namespace

int main() {
    ToolkitStart();
    Bench small(100), large(10000);
    std::vector<Result> results;
    const int rounds = 15;

    auto add = [&](const char* name, Pair p, double per = 1) {
        results.push_back({name, p.small / per, p.large / per});
    };
    // Rows appended one by one, no bracket: off view they cost no repaint.
    add("insert (per row)", SideBySide(rounds, small, large, [](Bench& b) {
            for (int i = 0; i < 20; ++i) b.list.InsertRow(std::nullopt, "new.NPK");
        }), 20);
    add("paint (full repaint)", SideBySide(rounds, small, large, [](Bench& b) { b.list.Redraw(); }));
    // Wheel notches over the list, five down, then five up.
    int notch = 0;
    add("scroll (wheel notch)", SideBySide(rounds, small, large, [&](Bench& b) {
            RECT r;
            GetWindowRect(b.hwnd, &r);
            const short delta = (notch++ / 10) % 2 ? 120 : -120;
            SendMessageA(b.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                         MAKELPARAM(r.left + 200, r.top + 150));
        }));
    // The pointer moving over the rows.
    int y = 40;
    add("hover (mouse move)", SideBySide(rounds * 4, small, large, [&](Bench& b) {
            y = y >= 280 ? 40 : y + 9;
            b.Point(300, y);
            SendMessageA(b.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, y));
        }));
    // Deleting 50 rows from the middle inside a redraw bracket, then one
    // repaint; the rows are put back untimed before each run.
    add("bulk delete (50 rows, one repaint)", SideBySide(
            rounds, small, large,
            [](Bench& b) {
                b.list.DisableRedraw();
                for (int i = 0; i < 50; ++i) b.list.DeleteRow(b.list.RowCount() / 2);
                b.list.EnableRedraw();
                b.list.Redraw();
            },
            [](Bench& b) { b.Fill(50); }));

    std::printf("List view cost, 10,000 rows against 100 (median of %d runs each, side by side):\n", rounds);
    std::printf("%-36s %14s %14s %10s\n", "operation", "100 rows (us)", "10,000 (us)", "ratio");
    for (const Result& r : results)
        std::printf("%-36s %14.1f %14.1f %10.2f\n", r.name, r.small * 1e6, r.large * 1e6, r.large / r.small);
    return 0;
}
