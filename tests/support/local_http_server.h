// A tiny HTTP server on 127.0.0.1 for web tests: one thread, one connection at
// a time, every answer written raw by the test (status line, headers, body)
// and the connection closed after it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct HttpRequest {
    std::string method;
    std::string path;
    std::string head;  // request line and headers
    std::string body;
    // Value of the first header line with this name (case ignored), trimmed.
    std::string Header(const std::string& name) const;
};

class LocalHttpServer {
public:
    // The raw answer for a request; kHoldSilently keeps the connection open
    // without answering until the client gives up.
    using Handler = std::function<std::string(const HttpRequest&)>;
    static const std::string kHoldSilently;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Ok() const { return port_ != 0; }
    int Port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<HttpRequest> Requests() const;
    int CountPath(const std::string& path) const;

private:
    void Serve();

    Handler handler_;
    unsigned long long listener_ = ~0ull;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

// "HTTP/1.1 <status>" with the given header lines, Content-Length and body.
std::string HttpAnswer(const std::string& status, const std::string& body, const std::string& headerLines = "",
                       const std::string& version = "HTTP/1.1");

}  // namespace testing_support
