#include "tests/support/local_http_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace testing_support {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text) {
    // Strips only spaces and tabs; a value made only of blanks gives an empty string.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ReadRequest(SOCKET client, HttpRequest& request) {
    std::string data;
    char buffer[4096];
    size_t headEnd;
    // Reads until the blank line that ends the headers. A connection that closes or fails before
    // then makes the request count as unreadable.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const int got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        data.append(buffer, static_cast<size_t>(got));
    }
    // head keeps the CRLF of the last header line, so Header finds every line between CRLF pairs.
    // body starts with any bytes that arrived with the head.
    request.head = data.substr(0, headEnd + 2);
    request.body = data.substr(headEnd + 4);
    const size_t firstBlank = request.head.find(' ');
    const size_t secondBlank = request.head.find(' ', firstBlank + 1);
    request.method = request.head.substr(0, firstBlank);
    request.path = request.head.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    // A missing or malformed Content-Length gives 0 through atoi, so no more body is read.
    const size_t length = static_cast<size_t>(std::atoi(request.Header("Content-Length").c_str()));
    while (request.body.size() < length) {
        const int got = recv(client, buffer, sizeof buffer, 0);
        // A short body is kept as received when the client closes or the 30 s receive timeout set
        // in Answer runs out.
        if (got <= 0) break;
        request.body.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

void SendAll(SOCKET client, const std::string& answer) {
    size_t sent = 0;
    while (sent < answer.size()) {
        // Passes at most 64 KiB per call. send may take less, so sent advances by the amount it
        // reports.
        const int chunk = static_cast<int>(std::min<size_t>(answer.size() - sent, 65536));
        const int n = send(client, answer.data() + sent, chunk, 0);
        if (n <= 0) return;  // the client stopped reading
        sent += static_cast<size_t>(n);
    }
}

// The leading control byte keeps marker answers apart from real answers, which begin with a status
// line.
const std::string kDribblePrefix = "\x01dribble ";

}  // namespace

const std::string LocalHttpServer::kHoldSilently = "\x01hold";

std::string LocalHttpServer::Dribbled(const std::string& answer, int millisecondsPerByte, std::size_t atOnce) {
    // For a pause of 20 and atOnce 5, the marker is followed by "20 5\n" and then the answer,
    // which Answer splits back apart.
    return kDribblePrefix + std::to_string(millisecondsPerByte) + " " + std::to_string(atOnce) + "\n" + answer;
}

std::string HttpRequest::Header(const std::string& name) const {
    const std::string wanted = Lower(name) + ":";
    size_t at = head.find("\r\n");
    // Starts after the request line, so the request line never matches; each pass takes the text
    // up to the next CRLF.
    while (at != std::string::npos && at + 2 < head.size()) {
        const size_t end = head.find("\r\n", at + 2);
        const std::string line = head.substr(at + 2, end - at - 2);
        // The name is compared with its colon and without regard to case, so a Content-Length-X
        // header does not match Content-Length.
        if (Lower(line.substr(0, wanted.size())) == wanted) return Trimmed(line.substr(wanted.size()));
        at = end;
    }
    return {};
}

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    address.sin_port = 0;
    int size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        closesocket(listener);
        return;
    }
    listener_ = listener;
    port_ = ntohs(address.sin_port);
    // port_ stays 0 after any earlier failure, which Ok reports; in that case no thread is
    // started.
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // Closing the listener makes the blocked accept in Serve fail, which ends its loop. stopping_
    // is set first so that dribbling workers stop sending.
    if (listener_ != ~0ull) closesocket(static_cast<SOCKET>(listener_));
    if (thread_.joinable()) thread_.join();
    // Workers held in recv only return once their socket is shut down, so this must come before
    // they are joined.
    EndOpenConnections();
    for (std::thread& worker : workers_) worker.join();
    WSACleanup();
}

void LocalHttpServer::Serve() {
    // Each connection on a thread of its own: one slow answer holds up no other.
    for (;;) {
        SOCKET client = accept(static_cast<SOCKET>(listener_), nullptr, nullptr);
        if (client == INVALID_SOCKET) return;
        // Guards clients_ against Answer and EndOpenConnections running on other threads.
        std::lock_guard<std::mutex> lock(mutex_);
        clients_.push_back(client);
        workers_.emplace_back([this, client] { Answer(client); });
    }
}

void LocalHttpServer::Answer(unsigned long long socket) {
    const SOCKET client = static_cast<SOCKET>(socket);
    DWORD timeout = 30000;
    // A 30 s receive timeout stops a silent client from holding its worker forever.
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    HttpRequest request;
    if (ReadRequest(client, request)) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        const std::string answer = handler_(request);
        if (answer == kHoldSilently) {
            char sink[256];
            // Drains incoming data until the client closes, the timeout runs out or
            // EndOpenConnections shuts the socket.
            while (recv(client, sink, sizeof sink, 0) > 0) {}
        } else if (answer.rfind(kDribblePrefix, 0) == 0) {
            const size_t start = answer.find('\n') + 1;
            const char* numbers = answer.c_str() + kDribblePrefix.size();
            char* next = nullptr;
            const int pause = static_cast<int>(std::strtol(numbers, &next, 10));
            // atOnce is capped at the length of the answer that follows the marker line.
            const size_t atOnce = std::min<size_t>(std::strtoul(next, nullptr, 10), answer.size() - start);
            SendAll(client, answer.substr(start, atOnce));
            for (size_t at = start + atOnce; at < answer.size() && !stopping_; ++at) {
                if (send(client, answer.data() + at, 1, 0) <= 0) break;
                Sleep(static_cast<DWORD>(pause));
            }
        } else {
            SendAll(client, answer);
            // The half-close tells the client the answer is complete while the socket can still
            // receive.
            shutdown(client, SD_SEND);
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed under the lock, so EndOpenConnections never shuts down a socket after it has been
    // closed.
    clients_.erase(std::find(clients_.begin(), clients_.end(), socket));
    closesocket(client);
}

void LocalHttpServer::EndOpenConnections() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (unsigned long long client : clients_) shutdown(static_cast<SOCKET>(client), SD_BOTH);
}

std::vector<HttpRequest> LocalHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int LocalHttpServer::CountPath(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const HttpRequest& r) { return r.path == path; }));
}

std::string HttpAnswer(const std::string& status, const std::string& body, const std::string& headerLines,
                       const std::string& version) {
    return version + " " + status + "\r\n" + headerLines + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace testing_support
