// Waits for the web exchanges that an earlier step left running: a worker
// given up at its deadline ends only when its server lets go, and until then
// the next call of its kind ends at once.
#pragma once

#include <windows.h>

#include "app/http_exchange.h"
#include "tests/support/wait_until.h"

namespace testing_support {

inline bool AnyWebExchangeRunning() {
    return skelvane::ExchangeRunning(skelvane::ExchangeKind::kWebAccess) ||
           skelvane::ExchangeRunning(skelvane::ExchangeKind::kPreviewPicture);
}

// True once no exchange of either kind runs, polling for at most `timeoutMs`.
inline bool NoWebExchangeRunsWithin(DWORD timeoutMs) {
    return WaitUntil([] { return !AnyWebExchangeRunning(); }, timeoutMs);
}

}  // namespace testing_support
