#include "app/http_exchange.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

#include "app/url_parts.h"

namespace skelvane {
namespace {

class InternetHandle {
public:
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    ~InternetHandle() {
        if (handle_) InternetCloseHandle(handle_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_;
};

// What the waiting caller and the worker share. The worker alone touches the
// plan and the answer until it sets `finished`; a caller that gave up only
// sets `abandoned`, and the worker's handles stay the worker's to close.
struct Exchange {
    Exchange() : finished(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Exchange() {
        if (finished) CloseHandle(finished);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    bool Finished() const { return WaitForSingleObject(finished, 0) == WAIT_OBJECT_0; }

    HttpRequestPlan plan;
    HttpResponse answer;
    std::atomic<bool> abandoned{false};
    const HANDLE finished;
};

// The last exchange started of each kind. A new one starts only when that one
// has finished, so each kind has at most one worker thread at any time.
std::mutex g_lanesMutex;
std::array<std::shared_ptr<Exchange>, 2> g_lanes;

std::shared_ptr<Exchange>& LaneOf(ExchangeKind kind) { return g_lanes[kind == ExchangeKind::kWebAccess ? 0 : 1]; }

// A new exchange of this kind, or null while the previous one still runs.
std::shared_ptr<Exchange> ClaimLane(ExchangeKind kind) {
    const std::lock_guard<std::mutex> lock(g_lanesMutex);
    std::shared_ptr<Exchange>& lane = LaneOf(kind);
    if (lane && !lane->Finished()) return nullptr;
    auto fresh = std::make_shared<Exchange>();
    if (!fresh->finished) return nullptr;
    lane = fresh;
    return fresh;
}

void ReadBody(HINTERNET request, Exchange& x) {
    const std::size_t cap = x.plan.maxBodyBytes;
    ByteSet& body = x.answer.body;
    char chunk[1024];
    // Only what has arrived is read, so that each read returns as soon as some
    // bytes came and a worker nobody waits for any more stops early.
    while (!x.abandoned) {
        DWORD available = 0;
        if (!InternetQueryDataAvailable(request, &available, 0, 0)) {
            x.answer.readFailed = true;
            return;
        }
        if (available == 0) return;
        DWORD got = 0;
        if (!InternetReadFile(request, chunk, std::min<DWORD>(available, sizeof chunk), &got)) {
            x.answer.readFailed = true;
            return;
        }
        if (got == 0) return;
        const std::size_t take = std::min<std::size_t>(got, cap - body.size());
        body.insert(body.end(), chunk, chunk + take);
        if (take < got) {
            x.answer.bodyTooLong = true;
            return;
        }
    }
}

AnsiText QueryText(HINTERNET request, DWORD what) {
    DWORD length = 0;
    HttpQueryInfoA(request, what, nullptr, &length, nullptr);
    if (length == 0) return {};
    AnsiText text(length, '\0');
    if (!HttpQueryInfoA(request, what, text.data(), &length, nullptr)) return {};
    text.resize(std::min<std::size_t>(length, text.size()));
    return text;
}

void ReadHeaders(HINTERNET request, HttpResponse& answer, DWORD rawBytes) {
    answer.rawHeaders.assign(rawBytes, ' ');
    DWORD length = rawBytes;
    if (HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, answer.rawHeaders.data(), &length, nullptr))
        answer.rawHeaders.resize(std::min<DWORD>(length, rawBytes));
    DWORD status = 0, size = sizeof status;
    if (HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        answer.status = status;
    answer.location = QueryText(request, HTTP_QUERY_LOCATION);
}

void Run(Exchange& x) {
    const HttpRequestPlan& plan = x.plan;
    const AnsiText proxyList = plan.proxy ? "http=" + *plan.proxy : AnsiText();
    InternetHandle own(plan.session ? nullptr
                                    : InternetOpenA(plan.agent.c_str(),
                                                    plan.proxy ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_DIRECT,
                                                    plan.proxy ? proxyList.c_str() : nullptr, "", 0));
    const HINTERNET session = plan.session ? plan.session : own.get();
    if (!session) return;
    if (own) SetInternetTimeouts(own.get());
    InternetHandle connection(InternetConnectA(session, UrlHost(plan.url).c_str(),
                                               static_cast<INTERNET_PORT>(UrlPort(plan.url)), "", "",
                                               INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return;
    SetInternetTimeouts(connection.get());
    InternetHandle request(HttpOpenRequestA(connection.get(), plan.verb.c_str(), UrlPath(plan.url).c_str(),
                                            "HTTP/1.1", nullptr, nullptr, plan.flags, 0));
    if (!request) return;
    SetInternetTimeouts(request.get());
    x.answer.opened = true;
    if (x.abandoned) return;

    void* body = plan.body.empty() ? nullptr : const_cast<unsigned char*>(plan.body.data());
    HttpSendRequestA(request.get(), plan.headers.empty() ? nullptr : plan.headers.c_str(),
                     static_cast<DWORD>(plan.headers.size()), body, static_cast<DWORD>(plan.body.size()));
    ReadBody(request.get(), x);
    ReadHeaders(request.get(), x.answer, plan.rawHeaderBytes);
}

DWORD WINAPI Worker(void* parameter) {
    // The worker's own reference: the exchange lives as long as either side needs it.
    const std::unique_ptr<std::shared_ptr<Exchange>> owner(static_cast<std::shared_ptr<Exchange>*>(parameter));
    Exchange& x = **owner;
    Run(x);
    SetEvent(x.finished);
    return 0;
}

}  // namespace

void SetInternetTimeouts(HINTERNET handle) {
    DWORD connect = kConnectTimeoutMs, receive = kReceiveTimeoutMs;
    InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    InternetSetOptionA(handle, INTERNET_OPTION_SEND_TIMEOUT, &receive, sizeof receive);
    InternetSetOptionA(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
}

std::optional<HttpResponse> ExchangeBefore(ExchangeKind kind, TickTime deadline, HttpRequestPlan plan) {
    if (GetTickCount64() >= deadline) return std::nullopt;
    const std::shared_ptr<Exchange> shared = ClaimLane(kind);
    if (!shared) return std::nullopt;
    shared->plan = std::move(plan);
    auto workerReference = std::make_unique<std::shared_ptr<Exchange>>(shared);
    const HANDLE thread = CreateThread(nullptr, 0, Worker, workerReference.get(), 0, nullptr);
    if (!thread) {
        SetEvent(shared->finished);  // frees the lane for the next call
        return std::nullopt;
    }
    workerReference.release();  // the worker's now
    CloseHandle(thread);
    const TickTime now = GetTickCount64();
    const DWORD wait = deadline > now ? static_cast<DWORD>(std::min<TickTime>(deadline - now, INFINITE - 1)) : 0;
    if (WaitForSingleObject(shared->finished, wait) != WAIT_OBJECT_0) {
        shared->abandoned = true;
        return std::nullopt;
    }
    return std::move(shared->answer);
}

bool ExchangeRunning(ExchangeKind kind) {
    const std::lock_guard<std::mutex> lock(g_lanesMutex);
    const std::shared_ptr<Exchange>& lane = LaneOf(kind);
    return lane && !lane->Finished();
}

}  // namespace skelvane
