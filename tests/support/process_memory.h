// The memory the test process holds, to see what a decoder or a leak keeps.
// Users link psapi.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <cstddef>

namespace testing_support {

// Resident bytes of the process (Wine reports no private bytes).
inline std::size_t ResidentBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return counters.WorkingSetSize;
}

}  // namespace testing_support
