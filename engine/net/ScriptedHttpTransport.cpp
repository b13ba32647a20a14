/*
 * Replays prepared HTTP outcomes instead of using the network. Send records the request, takes the
 * route's next mode and next answer, then completes at once on the calling thread, parks the
 * callback in m_Held, or keeps it in m_Never. All state sits behind one mutex, released before a
 * callback runs because the callback may send again.
 */
#include "engine/net/ScriptedHttpTransport.h"

#include <utility>

namespace engine {

namespace {
std::string RouteOf(const std::string& url) {
    std::string path = UrlPath(url);
    const std::size_t query = path.find('?');
    if (query != std::string::npos) path.resize(query);
    return path;
}
}  // namespace

void ScriptedHttpTransport::Answer(const std::string& route, int status, std::string body) {
    std::lock_guard lock(m_Mutex);
    m_Routes[route].answers.push_back(HttpResponse{HttpFailure::None, status, std::move(body)});
}

void ScriptedHttpTransport::Fail(const std::string& route, HttpFailure failure) {
    std::lock_guard lock(m_Mutex);
    m_Routes[route].answers.push_back(HttpResponse{failure, 0, {}});
}

void ScriptedHttpTransport::ClearAnswers(const std::string& route) {
    std::lock_guard lock(m_Mutex);
    m_Routes[route].answers.clear();
}

void ScriptedHttpTransport::Hold(const std::string& route) {
    std::lock_guard lock(m_Mutex);
    // Each entry covers one request, in call order: Hold then Never holds the next request and
    // leaves the one after it unanswered.
    m_Routes[route].modes.push_back(Mode::Hold);
}

void ScriptedHttpTransport::Never(const std::string& route) {
    std::lock_guard lock(m_Mutex);
    m_Routes[route].modes.push_back(Mode::Never);
}

bool ScriptedHttpTransport::ReleaseHeld() {
    std::pair<HttpResponse, Done> held;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Held.empty()) return false;
        held = std::move(m_Held.front());
        m_Held.pop_front();
    }
    held.second(std::move(held.first));
    return true;
}

int ScriptedHttpTransport::heldCount() const {
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(m_Held.size());
}

std::vector<HttpRequest> ScriptedHttpTransport::requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

HttpResponse ScriptedHttpTransport::Next(Route& route) {
    if (route.answers.empty()) return {HttpFailure::Refused, 0, {}};
    // A copy, because the last answer stays queued: with 200 then 500 scripted, three requests get
    // 200, 500, 500.
    HttpResponse answer = route.answers.front();
    if (route.answers.size() > 1) route.answers.pop_front();
    return answer;
}

void ScriptedHttpTransport::Send(HttpRequest request, Done done) {
    HttpResponse answer;
    {
        std::lock_guard lock(m_Mutex);
        Route& route = m_Routes[RouteOf(request.url)];
        m_Requests.push_back(std::move(request));
        Mode mode = Mode::Normal;
        if (!route.modes.empty()) {
            mode = route.modes.front();
            route.modes.pop_front();
        }
        // Taken for held and unanswered requests too, so they also advance the queue, and later
        // Answer or ClearAnswers calls do not alter a held reply.
        answer = Next(route);
        if (mode == Mode::Hold) {
            m_Held.emplace_back(std::move(answer), std::move(done));
            return;
        }
        if (mode == Mode::Never) {
            m_Never.push_back(std::move(done));
            return;
        }
    }
    done(std::move(answer));
}

}  // namespace engine
