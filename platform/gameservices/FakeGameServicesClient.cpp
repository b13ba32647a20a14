/*
 * Plays back scripted sign-in and code answers and records the calls made. An outcome is taken
 * from its script at the time of the call, but delivered later through Deliver, which either posts
 * it or keeps it until ReleaseNext.
 */
#include "platform/gameservices/FakeGameServicesClient.h"

#include "engine/routine/MainThreadQueue.h"

namespace platform {

void FakeGameServicesClient::Configure(const GameServicesConfig& value) {
    calls.emplace_back("Configure");
    config = value;
}

void FakeGameServicesClient::Authenticate(std::function<void(bool)> done) {
    calls.emplace_back("Authenticate");
    bool result = defaultAuthenticateResult;
    if (!authenticateResults.empty()) {
        result = authenticateResults.front();
        authenticateResults.pop_front();
    }
    // The signed-in flag changes on delivery, not at the call. The lambda captures `this`, so the
    // fake must outlive its undelivered answers.
    Deliver([this, result, done = std::move(done)] {
        if (result) authenticated = true;
        if (done) done(result);
    });
}

void FakeGameServicesClient::SignOut() {
    calls.emplace_back("SignOut");
    ++signOuts;
    authenticated = false;
}

void FakeGameServicesClient::GetAnotherServerAuthCode(bool reauthenticate, std::function<void(std::string)> done) {
    calls.emplace_back("GetAnotherServerAuthCode");
    lastReauthenticate = reauthenticate;
    std::string code = defaultCode;
    if (!codes.empty()) {
        code = std::move(codes.front());
        codes.pop_front();
    }
    Deliver([code = std::move(code), done = std::move(done)] {
        if (done) done(code);
    });
}

// Turning the hold off affects only later answers; those already held still need ReleaseNext.
void FakeGameServicesClient::Deliver(std::function<void()> answer) {
    if (m_Hold) {
        m_Pending.push_back(std::move(answer));
    } else {
        engine::MainThreadQueue::Post(std::move(answer));
    }
}

// Posts the oldest held answer instead of running it, so the queue must still be processed before
// its callback runs.
bool FakeGameServicesClient::ReleaseNext() {
    if (m_Pending.empty()) return false;
    engine::MainThreadQueue::Post(std::move(m_Pending.front()));
    m_Pending.pop_front();
    return true;
}

}  // namespace platform
