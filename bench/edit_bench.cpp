// Pasting into the edit box: puts a text of N characters (ASCII with a
// double-byte character now and then) on the clipboard, pastes it with Ctrl+V
// into an empty, focused edit box and prints the cost per pasted character at
// each N and the ratio of the largest N to the smallest. All sizes run side by
// side in one process; a flat cost per character keeps the ratio near 1.
//
// Usage: edit_bench [N ...]   (default 100 500 2000)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ui/toolkit_start.h"
#include "ui/ui_edit_box.h"
#include "ui/ui_window.h"
#include "bench/bench_support.h"

using namespace ui;
using bench::Now;

namespace {

// N characters: ASCII, with a double-byte character every eighth place.
std::string PasteText(int n) {
    static const char kAscii[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i % 8 == 7) text += "中";
        else text += kAscii[i % (sizeof kAscii - 1)];
    }
    return text;
}

bool PutClipboard(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    bool placed = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* bytes = GlobalLock(memory)) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            placed = SetClipboardData(CF_TEXT, memory) != nullptr;
        }
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

void HoldCtrl(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Microseconds per pasted character for N characters; small sizes repeat so
// that every size pastes about as many characters as the largest.
double PerCharacter(HWND window, UiEditBox& box, int n, int largest, bool& complete) {
    const std::string text = PasteText(n);
    if (!PutClipboard(window, text)) {
        complete = false;
        return 0;
    }
    const int reps = std::max(1, largest / n);
    double seconds = 0;
    for (int r = 0; r < reps; ++r) {
        box.Text("");
        HoldCtrl(true);
        const double t0 = Now();
        SendMessageA(window, WM_KEYDOWN, 'V', 0);
        seconds += Now() - t0;
        HoldCtrl(false);
        complete = complete && box.Text() == text;
    }
    return seconds * 1e6 / (static_cast<double>(n) * reps);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0) sizes.push_back(n);
    if (sizes.empty()) sizes = {100, 500, 2000};
    std::sort(sizes.begin(), sizes.end());

    ToolkitStart();
    HWND window = bench::MakeHost("SkvEditBenchHost", 400, 200);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;
    options.controlFades = false;
    host.Attach(window, options);
    if (host.Index() == 0) {
        std::printf("edit_bench: the host window could not be skinned\n");
        return 0;
    }
    UiEditBox box;
    box.Create(window, "", 20, 40, 300, 24);
    host.SetFocusControl(box.Id());

    std::printf("edit box: Ctrl+V into an empty field, microseconds per pasted character\n");
    std::printf("%8s %14s\n", "N", "per character");
    std::vector<double> costs;
    bool complete = true;
    for (int n : sizes) {
        costs.push_back(PerCharacter(window, box, n, sizes.back(), complete));
        std::printf("%8d %14.2f\n", n, costs.back());
        std::fflush(stdout);
    }
    if (!complete) std::printf("edit_bench: a paste did not arrive whole; the numbers mean nothing\n");
    if (sizes.size() > 1 && costs.front() > 0)
        std::printf("ratio %d / %d (flat: near 1): %.2f\n", sizes.back(), sizes.front(),
                    costs.back() / costs.front());
    DestroyWindow(window);
    return 0;
}
