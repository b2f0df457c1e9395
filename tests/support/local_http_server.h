// A tiny HTTP server on 127.0.0.1 for web tests: a thread for each connection,
// every answer written raw by the test (status line, headers, body) and the
// connection closed after it.
#pragma once

#include <atomic>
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
    // without answering until the client gives up, and an answer made by
    // Dribbled goes out slowly.
    using Handler = std::function<std::string(const HttpRequest&)>;
    static const std::string kHoldSilently;
    // `answer` sent one byte at a time, `millisecondsPerByte` apart (after its
    // first `atOnce` bytes, which go together), until all of it went, the
    // client went away or the server stops.
    static std::string Dribbled(const std::string& answer, int millisecondsPerByte, std::size_t atOnce = 0);

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Ok() const { return port_ != 0; }
    int Port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<HttpRequest> Requests() const;
    int CountPath(const std::string& path) const;
    // Ends the connections still open (a held or dribbled answer) at once; the
    // server goes on taking new ones.
    void EndOpenConnections();

private:
    void Serve();
    void Answer(unsigned long long client);

    Handler handler_;
    std::atomic<bool> stopping_{false};
    unsigned long long listener_ = ~0ull;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
    std::vector<unsigned long long> clients_;  // sockets of the open connections
    std::vector<std::thread> workers_;
    std::thread thread_;
};

// "HTTP/1.1 <status>" with the given header lines, Content-Length and body.
std::string HttpAnswer(const std::string& status, const std::string& body, const std::string& headerLines = "",
                       const std::string& version = "HTTP/1.1");

}  // namespace testing_support
