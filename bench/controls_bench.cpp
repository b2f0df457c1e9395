// Adding and removing controls on one host window: creates N hidden labels one
// by one, then removes them from the bottom of the z-order up (the first created
// first) or from the top down, and prints the cost per control at each N and
// the ratio of the largest N to the smallest. A flat cost per control means the
// ratio stays near 1; the goal is at most 5.
//
// Usage: controls_bench [N ...]   (default 100 1000 5000)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/toolkit_start.h"
#include "ui/ui_label.h"
#include "ui/ui_window.h"
#include "bench/bench_support.h"

using namespace ui;
using bench::Now;

namespace {

struct Cost {
    double create = 0, bottomUp = 0, topDown = 0;  // microseconds per control
};

// Seconds to create `n` hidden labels, then to remove them in the given order.
std::pair<double, double> CreateAndRemove(HWND host, UiLabel* labels, int n, bool bottomUp) {
    LabelOptions options;
    options.visible = false;
    const double t0 = Now();
    for (int i = 0; i < n; ++i)
        labels[i].Create(host, "label", (i * 7) % 380, (i * 3) % 280, 20, 12, options);
    const double t1 = Now();
    if (bottomUp) {
        for (int i = 0; i < n; ++i) labels[i].Destroy();
    } else {
        for (int i = n - 1; i >= 0; --i) labels[i].Destroy();
    }
    const double t2 = Now();
    return {t1 - t0, t2 - t1};
}

Cost Measure(HWND host, int n, int largest) {
    // Small sizes repeat so that every size handles about as many controls.
    // Every run takes fresh label objects, so a small size does not gain from
    // finding its few objects in the cache again.
    const int reps = std::max(1, largest / n);
    std::vector<UiLabel> pool(static_cast<size_t>(2 * reps * n));
    double create = 0, bottomUp = 0, topDown = 0;
    for (int r = 0; r < reps; ++r) {
        UiLabel* labels = pool.data() + static_cast<size_t>(2 * r * n);
        auto [c1, up] = CreateAndRemove(host, labels, n, true);
        auto [c2, down] = CreateAndRemove(host, labels + n, n, false);
        create += c1 + c2;
        bottomUp += up;
        topDown += down;
    }
    const double perControl = 1e6 / (static_cast<double>(n) * reps);
    return {create * perControl / 2, bottomUp * perControl, topDown * perControl};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0) sizes.push_back(n);
    if (sizes.empty()) sizes = {100, 1000, 5000};
    std::sort(sizes.begin(), sizes.end());

    ToolkitStart();
    HWND window = bench::MakeHost("SkvBenchHost", 400, 300);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;  // only the labels on the host
    host.Attach(window, options);
    if (host.Index() == 0) {
        std::printf("controls_bench: the host window could not be skinned\n");
        return 0;
    }

    std::printf("controls: hidden labels on one host, microseconds per control\n");
    std::printf("%8s %12s %12s %12s\n", "N", "create", "bottom-up", "top-down");
    std::vector<Cost> costs;
    for (int n : sizes) {
        costs.push_back(Measure(window, n, sizes.back()));
        const Cost& c = costs.back();
        std::printf("%8d %12.2f %12.2f %12.2f\n", n, c.create, c.bottomUp, c.topDown);
        std::fflush(stdout);
    }
    if (sizes.size() > 1) {
        const Cost &first = costs.front(), &last = costs.back();
        std::printf("ratio %d / %d (goal: at most 5): create %.2f, bottom-up removal %.2f, top-down removal %.2f\n",
                    sizes.back(), sizes.front(), last.create / first.create, last.bottomUp / first.bottomUp,
                    last.topDown / first.topDown);
    }
    DestroyWindow(window);
    return 0;
}
