/*
 * Replaces the global operator new and delete so that each block made or freed on the thread that
 * opened an AllocationLog is appended to a fixed array of events. The log's queries then search
 * that array by position. Opening a log resets the count and claims the current thread. Closing it
 * sets the thread to 0, so Note ignores everything.
 */
#include "tests/support/allocation_log.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {
namespace {

struct HeapEvent {
    const void* block;
    bool made;
};

// A fixed store: noting a block must not allocate.
constexpr int kCapacity = 1 << 16;
HeapEvent g_events[kCapacity];
std::atomic<int> g_count{0};
std::atomic<DWORD> g_thread{0};  // 0: no log open

void Note(void* block, bool made) {
    if (!block || g_thread.load(std::memory_order_relaxed) != GetCurrentThreadId()) return;
    // fetch_add gives each event its own position. Past kCapacity the count keeps growing without
    // storing anything, which is how Complete sees an overflow.
    const int at = g_count.fetch_add(1);
    if (at < kCapacity) g_events[at] = {block, made};
}

// Caps the searchable range: a count of 70000 still reads only the first 65536 stored events.
int StoredCount() { return g_count.load() < kCapacity ? g_count.load() : kCapacity; }

}  // namespace

AllocationLog::AllocationLog() {
    g_count = 0;
    g_thread = GetCurrentThreadId();
}

AllocationLog::~AllocationLog() { g_thread = 0; }

int AllocationLog::MadeAt(const void* block) const {
    for (int at = StoredCount() - 1; at >= 0; --at)
        if (g_events[at].block == block && g_events[at].made) return at;
    return -1;
}

int AllocationLog::FreedAfter(const void* block, int after) const {
    for (int at = after + 1; at < StoredCount(); ++at)
        if (g_events[at].block == block && !g_events[at].made) return at;
    return -1;
}
bool AllocationLog::Complete() const { return g_count.load() <= kCapacity; }

}  // namespace testing_support

// The array, sized and non-throwing forms of the runtime call these two.
void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    testing_support::Note(block, true);
    return block;
}

void operator delete(void* block) noexcept {
    testing_support::Note(block, false);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
