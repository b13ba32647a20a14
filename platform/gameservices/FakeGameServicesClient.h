#pragma once
// Scripted game services for tests: the outcome of each sign-in and each code request in order (a used-up
// script answers the defaults), the identity token, every call recorded. Answers arrive through the
// main-thread queue, as the platform's do; while held they wait for `ReleaseNext`.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/gameservices/GameServicesClient.h"

namespace platform {

class FakeGameServicesClient final : public GameServicesClient {
public:
    bool authenticated = false;
    std::string idToken = "fake-id-token";
    bool defaultAuthenticateResult = true;
    std::string defaultCode = "fake-auth-code";
    std::deque<bool> authenticateResults;
    std::deque<std::string> codes;

    std::vector<std::string> calls;  // "Configure", "Authenticate", "SignOut", "GetAnotherServerAuthCode"
    GameServicesConfig config;
    bool debugLog = false;
    int signOuts = 0;
    bool lastReauthenticate = false;

    void HoldAnswers(bool hold) { m_Hold = hold; }
    bool ReleaseNext();
    int pendingCount() const { return static_cast<int>(m_Pending.size()); }

    // The platform signing the player out by itself.
    void SignOutFromPlatform() { authenticated = false; }

    void Configure(const GameServicesConfig& value) override;
    void SetDebugLog(bool on) override { debugLog = on; }
    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(std::function<void(bool)> done) override;
    void SignOut() override;
    std::string IdToken() const override { return authenticated ? idToken : std::string(); }
    void GetAnotherServerAuthCode(bool reauthenticate, std::function<void(std::string)> done) override;

private:
    void Deliver(std::function<void()> answer);

    bool m_Hold = false;
    std::deque<std::function<void()>> m_Pending;
};

}  // namespace platform
