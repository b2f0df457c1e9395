// The kernel handles the test process holds open, to see that a routine
// leaves none behind. Users link ntdll. (Wine answers GetProcessHandleCount
// with 0; its system handle list is kept up to date.)
#pragma once

#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

// Handles of this process in the system's handle list; 0 when the list cannot be read.
inline std::size_t OpenHandleCount() {
    constexpr auto kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
    constexpr NTSTATUS kLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);
    // One entry of the list: the owner's id takes the first 32 bits (16 on
    // Windows, followed by a trace index), the handle's other fields follow.
    struct Entry {
        std::uint32_t owner;
        std::uint8_t objectType;
        std::uint8_t flags;
        std::uint16_t value;
        void* object;
        std::uint32_t access;
    };
    struct List {
        ULONG count;
        Entry entries[1];
    };
    std::vector<std::uint64_t> buffer(1 << 16);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        const auto bytes = static_cast<ULONG>(buffer.size() * sizeof buffer[0]);
        const NTSTATUS status = NtQuerySystemInformation(kSystemHandleInformation, buffer.data(), bytes, &needed);
        if (status == kLengthMismatch) {
            buffer.resize(buffer.size() * 2 + needed / sizeof buffer[0]);
            continue;
        }
        if (status != 0) return 0;
        const auto* list = reinterpret_cast<const List*>(buffer.data());
        const std::uint32_t self = GetCurrentProcessId() & 0xFFFF;
        std::size_t count = 0;
        for (ULONG i = 0; i < list->count; ++i)
            if ((list->entries[i].owner & 0xFFFF) == self) ++count;
        return count;
    }
    return 0;
}

}  // namespace testing_support
