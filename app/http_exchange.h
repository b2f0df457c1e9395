// One HTTP request and its answer over WinInet, bounded by a deadline for the
// whole exchange (connection, headers and body). WinInet's time-outs count per
// network read, so a server that sends a byte every few seconds would hold a
// plain call, and the GUI thread with it, for good; here the request runs on a
// worker thread, and the caller stops waiting for it at the deadline.
// Under Wine, closing a WinInet handle does not cut off a blocked send or
// read, so a worker left behind runs until its next byte or time-out; each
// kind of call keeps at most one worker alive, so that stuck calls cannot
// pile up threads and memory.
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

// The kinds of call that each have at most one exchange running.
enum class ExchangeKind { kWebAccess, kPreviewPicture };

// Sends the planned request and reads the whole answer; nullopt when the
// deadline passed first (the worker then stops at its next step, on its own).
// Nullopt at once, without a request, when the deadline has passed already or
// the previous exchange of this kind is still running.
std::optional<HttpResponse> ExchangeBefore(ExchangeKind kind, TickTime deadline, HttpRequestPlan plan);

// True while an exchange of this kind runs, such as one whose caller gave up
// at the deadline and whose worker still waits for the server.
bool ExchangeRunning(ExchangeKind kind);

}  // namespace skelvane
