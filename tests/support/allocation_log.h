// Which heap blocks the code under test makes and frees, and in which order:
// the executable that links allocation_log.cpp routes operator new and delete
// through it, and while a log is open they note the blocks of the thread that
// opened it.
#pragma once

#include <cstddef>

namespace testing_support {

class AllocationLog {
public:
    AllocationLog();   // starts noting this thread's blocks
    ~AllocationLog();  // stops
    AllocationLog(const AllocationLog&) = delete;
    AllocationLog& operator=(const AllocationLog&) = delete;

    // Position in the log of the last event that made `block`, and of the
    // first that freed it after position `after`; -1 when there is none.
    int MadeAt(const void* block) const;
    int FreedAfter(const void* block, int after) const;
    // False when more happened than the log could hold.
    bool Complete() const;
};

}  // namespace testing_support
