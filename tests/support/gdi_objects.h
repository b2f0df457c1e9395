// The number of live GDI objects of this process, for tests that check that
// repeated work leaves none behind.
#pragma once

#include <windows.h>

namespace testing_support {

// Where GetGuiResources is not implemented (Wine), the objects are counted by
// their table index, which the system also takes as a handle.
inline int LiveGdiObjects() {
    if (DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(n);
    int n = 0;
    for (ULONG_PTR i = 1; i < 0x10000; ++i) n += GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0;
    return n;
}

}  // namespace testing_support
