// One HTTP request and its answer over WinInet, bounded by a deadline for the
// whole exchange (connection, headers and body). WinInet's time-outs count per
// network read, so a server that sends a byte every few seconds would hold a
// plain call, and the GUI thread with it, for good; here the request runs on a
// worker thread, and the caller stops waiting for it at the deadline.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <cstddef>
#include <optional>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;
using rt::ByteSet;

inline constexpr unsigned kConnectTimeoutMs = 5000;
inline constexpr unsigned kReceiveTimeoutMs = 10000;

// A moment as GetTickCount64 counts it, in milliseconds.
using TickTime = ULONGLONG;

struct HttpRequestPlan {
    // A session handle to use (the caller keeps it open); null: the exchange
    // opens its own with `agent` and `proxy`.
    HINTERNET session = nullptr;
    AnsiText agent;
    std::optional<AnsiText> proxy;
    AnsiText url;
    AnsiText verb = "GET";
    DWORD flags = 0;
    AnsiText headers;
    ByteSet body;
    std::size_t maxBodyBytes = 0;
    // Size of the buffer the raw headers are read into.
    DWORD rawHeaderBytes = 5000;
};

struct HttpResponse {
    bool opened = false;        // internet handle, connection and request were opened
    ByteSet body;               // at most maxBodyBytes
    bool bodyTooLong = false;   // the answer held more than maxBodyBytes
    bool readFailed = false;    // a read of the body failed
    AnsiText rawHeaders;        // rawHeaderBytes blanks when they did not fit
    DWORD status = 0;           // 0 when there is none
    AnsiText location;          // the Location header, empty without one
};

// Sets the connect, send and receive time-outs of a WinInet handle.
void SetInternetTimeouts(HINTERNET handle);

// Sends the planned request and reads the whole answer; nullopt when the
// deadline passed first (the worker then stops at its next step, on its own).
std::optional<HttpResponse> ExchangeBefore(TickTime deadline, HttpRequestPlan plan);

}  // namespace skelvane
