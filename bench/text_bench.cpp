// How the GBK text helpers scale with the text's length. Prints, side by side
// in one run, each helper's time on 64 KB, 256 KB and 1 MB texts with the ratio
// 1 MB / 64 KB (16 when the cost is linear), and splitting the official list
// at CR LF against copying it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "runtime/ansi_text.h"

// Under Wine every allocation and release of a block of a few hundred KB maps
// and unmaps fresh memory, which costs far more than the work measured here (a
// plain 1 MB copy takes thousands of times as long as a 64 KB one). This program
// therefore keeps released large blocks for reuse, so that the times show the
// helpers' own work; the "copy" row shows what is left of the allocator's cost.
using bench::Now;

namespace {

struct alignas(16) BlockHeader {
    size_t capacity;
};
constexpr size_t kLargeBlock = 32 * 1024;
constexpr int kCachedBlocks = 64;
BlockHeader* g_cached[kCachedBlocks];
int g_cachedCount = 0;

void* Allocate(size_t size) {
    if (size >= kLargeBlock) {
        int best = -1;  // the smallest kept block that is big enough
        for (int i = 0; i < g_cachedCount; ++i)
            if (g_cached[i]->capacity >= size && (best < 0 || g_cached[i]->capacity < g_cached[best]->capacity)) best = i;
        if (best >= 0) {
            BlockHeader* block = g_cached[best];
            g_cached[best] = g_cached[--g_cachedCount];
            return block + 1;
        }
    }
    auto* block = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!block) throw std::bad_alloc();
    block->capacity = size;
    return block + 1;
}

void Release(void* p) {
    if (!p) return;
    BlockHeader* block = static_cast<BlockHeader*>(p) - 1;
    if (block->capacity >= kLargeBlock && g_cachedCount < kCachedBlocks) {
        g_cached[g_cachedCount++] = block;
        return;
    }
    std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {

constexpr char kOfficialList[] =
#include "corvel/official_npk_list.inc"
    ;

volatile size_t g_sink = 0;  // keeps the measured work from being optimised away

// Seconds per run: the fastest of five batches of at least 40 ms each, so that
// other work on the machine disturbs the result as little as possible.
double SecondsPerRun(const std::function<size_t()>& work) {
    double best = 0;
    for (int batch = 0; batch < 5; ++batch) {
        const double begin = Now();
        int runs = 0;
        double elapsed = 0;
        do {
            g_sink = g_sink + work();
            ++runs;
            elapsed = Now() - begin;
        } while (elapsed < 0.04);
        if (batch == 0 || elapsed / runs < best) best = elapsed / runs;
    }
    return best;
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

// The same parts as splitting at `separator`, cut with a plain byte search: the
// cost of making the parts alone, without the character walk.
size_t CopyIntoParts(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + separator.size())
        parts.emplace_back(text.substr(from, at - from));
    parts.emplace_back(text.substr(from));
    return parts.size();
}

struct Case {
    const char* name;
    std::function<size_t(const std::string&)> run;
};

}  // namespace

int main() {
    const std::vector<Case> cases = {
        {"copy (reference)", [](const std::string& t) { return std::string(t).size(); }},
        {"copy into parts (reference)", [](const std::string& t) { return CopyIntoParts(t, "\r\n"); }},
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
    const double parts = SecondsPerRun([&] { return CopyIntoParts(list, "\r\n"); });
    std::printf("\nofficial list (%zu bytes, %zu names): split %.3f ms, copy %.3f ms, copy into names %.3f ms\n",
                list.size(), rt::SplitText(list, "\r\n").size(), 1000.0 * split, 1000.0 * copy, 1000.0 * parts);
    std::printf("split / copy %.1f, split / copy into names %.2f\n", split / copy, split / parts);
    return 0;
}
