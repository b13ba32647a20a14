#pragma once
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/Http.h"

namespace engine {

// A transport for tests: answers by route (the URL's path without its query), scripted network
// failures, answers held until released, and routes that never answer. Requests are recorded.
class ScriptedHttpTransport final : public HttpTransport {
public:
    // Queues one answer for the route; once a route's queue is used up its last answer repeats. A route
    // without answers fails as Refused.
    void Answer(const std::string& route, int status, std::string body);
    void Fail(const std::string& route, HttpFailure failure);
    // Forgets the route's queued answers, so the next one queued is answered from the next request on.
    void ClearAnswers(const std::string& route);
    // The route's next request gets no answer until ReleaseHeld (in arrival order).
    void Hold(const std::string& route);
    // The route's next request never gets an answer.
    void Never(const std::string& route);
    // Answers the oldest held request with its scripted answer; false when none is held.
    bool ReleaseHeld();
    int heldCount() const;

    std::vector<HttpRequest> requests() const;

    void Send(HttpRequest request, Done done) override;

private:
    enum class Mode { Normal, Hold, Never };
    struct Route {
        std::deque<HttpResponse> answers;
        std::deque<Mode> modes;
    };
    HttpResponse Next(Route& route);

    mutable std::mutex m_Mutex;
    std::map<std::string, Route> m_Routes;
    std::deque<std::pair<HttpResponse, Done>> m_Held;
    std::vector<Done> m_Never;  // kept so that nothing completes them by destruction
    std::vector<HttpRequest> m_Requests;
};

}  // namespace engine
