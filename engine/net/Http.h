#pragma once
// HTTP requests of the engine. A transfer runs on a worker thread of the installed transport; its
// completion comes back through the main-thread queue, never inline and never in the frame that sent
// it; completions ready in the same frame run in the order their requests were sent. Nothing here writes a URL, a query
// or a header into a log line or an error text: they may carry secrets.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Task.h"

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // "http://host:port/path?query"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/json";
    int timeoutMs = 10000;  // for connecting, and for each read and write of the transfer
};

enum class HttpFailure {
    None,
    Refused,   // no connection could be made
    TimedOut,  // the transport's own time-out
    Failed,    // the transfer broke off, or the address is not one we can reach
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    int status = 0;
    std::string body;

    bool ok() const { return failure == HttpFailure::None; }
};

// Carries requests. `done` may be called from any thread, exactly once.
class HttpTransport {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    virtual void Send(HttpRequest request, Done done) = 0;
};

class Http {
public:
    // Sends through the installed transport; `onDone` runs on the main thread.
    static void Send(HttpRequest request, std::function<void(HttpResponse)> onDone);
    static Task<HttpResponse> SendAsync(HttpRequest request);

    // The installed transport; the network one until another is installed (null puts it back).
    static std::shared_ptr<HttpTransport> Transport();
    static void SetTransport(std::shared_ptr<HttpTransport> transport);

    // Requests sent whose completion has not yet been handed to the main-thread queue.
    static int inFlight();
    // Blocks the calling thread until no request is in flight, at most `bound`; false when it ran out.
    // For harnesses that must not step simulated time past a real answer.
    static bool WaitIdle(std::chrono::milliseconds bound);
};

// The path of a URL with its query ("/login/device?x=1"); "/" when it has none.
std::string UrlPath(const std::string& url);

}  // namespace engine
