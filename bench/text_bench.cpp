// How the GBK text helpers scale with the text's length. Prints, side by side
// in one run, each helper's time on 64 KB, 256 KB and 1 MB texts with the ratio
// 1 MB / 64 KB (16 when the cost is linear), and splitting the official list
// at CR LF against copying it.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "runtime/ansi_text.h"

namespace {

constexpr char kOfficialList[] =
#include "corvel/official_npk_list.inc"
    ;

volatile size_t g_sink = 0;  // keeps the measured work from being optimised away

double Now() {
    static const double perSecond = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / perSecond;
}

// Seconds per run: repeats the work until at least 0.2 s have passed.
double SecondsPerRun(const std::function<size_t()>& work) {
    const double begin = Now();
    int runs = 0;
    double elapsed = 0;
    do {
        g_sink = g_sink + work();
        ++runs;
        elapsed = Now() - begin;
    } while (elapsed < 0.2);
    return elapsed / runs;
}

// A text of about `bytes` bytes: the official names, every fifth one with a
// Chinese prefix (so the double-byte walk is exercised), separated by CR LF.
std::string MakeText(size_t bytes) {
    const auto names = rt::SplitText(kOfficialList, "\r\n");
    const std::string prefix = "\xC4\xA3\xD0\xCD_";  // "模型_"
    std::string text;
    text.reserve(bytes + 128);
    for (size_t i = 0; text.size() < bytes; ++i) {
        if (!text.empty()) text += "\r\n";
        if (i % 5 == 0) text += prefix;
        text += names[i % names.size()];
    }
    return text;
}

struct Case {
    const char* name;
    std::function<size_t(const std::string&)> run;
};

}  // namespace

int main() {
    const std::vector<Case> cases = {
        {"SplitText at CR LF", [](const std::string& t) { return rt::SplitText(t, "\r\n").size(); }},
        {"ReplaceAll CR LF by |", [](const std::string& t) { return rt::ReplaceAll(t, "\r\n", "|").size(); }},
        {"ReplaceAll .npk ignoring case", [](const std::string& t) { return rt::ReplaceAll(t, ".npk", ".pak", true).size(); }},
        {"FindText (absent)", [](const std::string& t) { return static_cast<size_t>(rt::FindText(t, "absent") + 2); }},
        {"FindTextReverse (absent)", [](const std::string& t) { return static_cast<size_t>(rt::FindTextReverse(t, "absent", -1, true) + 2); }},
        {"ToUpperAscii", [](const std::string& t) { return rt::ToUpperAscii(t).size(); }},
        {"EqualsIgnoreCase", [](const std::string& t) { return static_cast<size_t>(rt::EqualsIgnoreCase(t, t)); }},
        {"Trim", [](const std::string& t) { return rt::Trim(t).size(); }},
    };
    const size_t sizes[] = {64 * 1024, 256 * 1024, 1024 * 1024};
    std::vector<std::string> texts;
    for (size_t size : sizes) texts.push_back(MakeText(size));

    std::printf("%-32s %12s %12s %12s %14s\n", "helper", "64 KB ms", "256 KB ms", "1 MB ms", "1 MB / 64 KB");
    for (const Case& c : cases) {
        double ms[3];
        for (int i = 0; i < 3; ++i) ms[i] = 1000.0 * SecondsPerRun([&] { return c.run(texts[static_cast<size_t>(i)]); });
        std::printf("%-32s %12.3f %12.3f %12.3f %14.1f\n", c.name, ms[0], ms[1], ms[2], ms[2] / ms[0]);
        std::fflush(stdout);
    }

    const std::string list = kOfficialList;
    const double split = SecondsPerRun([&] { return rt::SplitText(list, "\r\n").size(); });
    const double copy = SecondsPerRun([&] { return std::string(list).size(); });
    std::printf("\nofficial list (%zu bytes, %zu names): split %.3f ms, copy %.3f ms, split / copy %.1f\n",
                list.size(), rt::SplitText(list, "\r\n").size(), 1000.0 * split, 1000.0 * copy, split / copy);
    return 0;
}
