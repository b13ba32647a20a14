/*
 * Signs a named user in at the identity provider over HTTP and later trades the resulting token
 * for authorisation codes. Authenticate must have succeeded before a code request can, because the
 * token it stores is what the code request sends. Failures of either request reach the caller as
 * false or an empty text, without a reason. The slot at the top holds the client that the rest of
 * the program uses.
 */
#include "platform/gameservices/DesktopGameServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/net/Http.h"
#include "engine/routine/MainThreadQueue.h"
#include "platform/ServiceSlot.h"

namespace platform {
namespace {

// The text of one string field of an answer's "data", empty when the answer is not a success carrying it.
std::string FieldOf(const engine::HttpResponse& response, const char* key) {
    // Stricter than ok() alone: only status 200 counts as a success.
    if (!response.ok() || response.status != 200) return {};
    engine::Json body;
    if (!engine::ParseJson(response.body, body) || !body.is_object()) return {};
    const auto data = body.find("data");
    if (data == body.end() || !data->is_object()) return {};
    const auto found = data->find(key);
    // A field that is not a string reads as empty, just like a missing one.
    return found != data->end() && found->is_string() ? found->get<std::string>() : std::string();
}

engine::HttpRequest Post(const std::string& url, const engine::Json& body) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = engine::DumpJson(body);
    return request;
}

// The default client has neither address nor user, so its sign-ins fail without a request being
// sent.
ServiceSlot<GameServicesClient>& Slot() {
    static ServiceSlot<GameServicesClient> slot(
        [] { return std::make_shared<DesktopGameServices>(std::string(), std::string()); });
    return slot;
}

}  // namespace

std::shared_ptr<GameServicesClient> GameServicesClient::Current() { return Slot().Current(); }
void GameServicesClient::Install(std::shared_ptr<GameServicesClient> client) { Slot().Install(std::move(client)); }

DesktopGameServices::DesktopGameServices(std::string identityBaseUrl, std::string userName)
    : m_BaseUrl(std::move(identityBaseUrl)), m_User(std::move(userName)) {}

void DesktopGameServices::Authenticate(std::function<void(bool)> done) {
    if (m_User.empty() || m_BaseUrl.empty()) {
        if (m_Debug) engine::Log::Info("game services> no platform user is set");
        // Even this immediate failure goes through the queue, so `done` does not run before
        // Authenticate has returned.
        engine::MainThreadQueue::Post([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    // The answer may come after this client is destroyed, so the lambda holds the state weakly;
    // `done` is still told the outcome.
    std::weak_ptr<State> state = m_State;
    engine::Http::Send(Post(m_BaseUrl + identity_routes::kSignIn, {{"user", m_User}}),
                       [state, done = std::move(done)](engine::HttpResponse response) {
                           std::string token = FieldOf(response, "token");
                           const bool ok = !token.empty();
                           // `ok` is computed before the token is moved away. A failed sign-in
                           // leaves an earlier token untouched.
                           if (auto live = state.lock(); live && ok) live->token = std::move(token);
                           if (done) done(ok);
                       });
}

// Signed out, the caller gets an empty code through the queue and no request is sent.
void DesktopGameServices::GetAnotherServerAuthCode(bool /*reauthenticate*/, std::function<void(std::string)> done) {
    if (m_State->token.empty()) {
        engine::MainThreadQueue::Post([done = std::move(done)] {
            if (done) done(std::string());
        });
        return;
    }
    engine::Http::Send(Post(m_BaseUrl + identity_routes::kCode, {{"token", m_State->token}}),
                       [done = std::move(done)](engine::HttpResponse response) {
                           if (done) done(FieldOf(response, "code"));
                       });
}

}  // namespace platform
