// The connection monitor against the real local backend's pages.
#include <gtest/gtest.h>

#include <string>

#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/services/ConnectionStatus.h"
#include "tests/server/ServerFixture.h"

namespace drennvale {
namespace {

// Builds a `ConnectionStatus` by hand, points it at the fixture's server and records what its
// checks report. `MakeMonitor` comes first, then `UntilChecks` runs frames until enough reports
// are in, and `Shows` looks at the resulting screen. Page controls meant for the first check must
// be set before the monitor is made.
class ConnectionPagesTest : public testing::ServerTest {
protected:
    ConnectionStatus* MakeMonitor() {
        engine::GameObject* root = engine::GameObject::Create("ConnectionStatus");
        auto* monitor = root->AddComponent<ConnectionStatus>();
        monitor->hosts = {http->address() + "/"};
        engine::GameObject* overlay = engine::GameObject::Create("Overlay", root->transform());
        // The overlay and its screens start hidden, so one found active later was switched on by
        // the monitor.
        overlay->SetActive(false);
        monitor->overlayCanvas = overlay;
        // `Shows` uses a `CSSreen` value as the index into this list, so the list has to be long
        // enough for the values the tests ask about.
        for (int i = 0; i < 7; ++i) {
            engine::GameObject* screen = engine::GameObject::Create("Screen", overlay->transform());
            screen->SetActive(false);
            monitor->screens.emplace_back(screen);
        }
        monitor->checked.AddListener([this](const std::string& page, const std::string& outcome) {
            last = page + ": " + outcome;
            ++checks;
        });
        return monitor;
    }
    // Frames until `count` checks have been reported, each after the real answers under way.
    void UntilChecks(int count) {
        // `count` is a total since the monitor was made, which is why callers pass `checks + 1` to
        // wait for one more. The frame limit turns a monitor that stops reporting into a failure
        // instead of a hang.
        for (int i = 0; i < 3000 && checks < count; ++i) Frame();
        ASSERT_GE(checks, count) << last;
    }
    bool Shows(ConnectionStatus& monitor, CSSreen screen) const {
        // Both have to be active, as a screen can be active itself while the overlay above it is
        // hidden.
        return monitor.overlayCanvas->activeSelf() && monitor.screens[static_cast<int>(screen)]->activeSelf();
    }

    std::string last;
    int checks = 0;
};

TEST_F(ConnectionPagesTest, TheMonitorFollowsThePagesControls) {
    ConnectionStatus* monitor = MakeMonitor();
    // The version page is checked first and the status page second, so two reports are needed
    // before `last` speaks of the status.
    UntilChecks(2);
    EXPECT_TRUE(ConnectionStatus::connected);
    EXPECT_EQ(last, "status.html: ok");

    // The status page fails: offline, the game frozen.
    http->pages().FailStatus(503);
    UntilChecks(checks + 1);
    EXPECT_EQ(last, "status.html: HTTP 503");
    Frame();
    EXPECT_FALSE(ConnectionStatus::connected);
    EXPECT_TRUE(Shows(*monitor, CSSreen::NotConnected));
    // The next check still arrives while the scale is 0, so the monitor's wait cannot depend on
    // scaled time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // It answers again: back, the overlay hidden, the time scale restored.
    http->pages().SetStatusText("ok");
    UntilChecks(checks + 1);
    Frame();
    EXPECT_TRUE(ConnectionStatus::connected);
    EXPECT_FALSE(monitor->overlayCanvas->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // It hangs: the request's time-out counts as a failure. Simulated time runs on without waiting for
    // the held answer.
    http->pages().HoldStatus();
    const int before = checks;
    // Up to 1200 × 0.02 s = 24 s, which has to cover both the wait for the next poll and the
    // request's time-out.
    for (int i = 0; i < 1200 && checks == before; ++i) engine.Step(0.02f);
    EXPECT_EQ(last, "status.html: timed out");
    // 1 and not 2: the earlier 503 no longer counts, because a good answer came in between.
    EXPECT_EQ(monitor->attempt, 1);
    EXPECT_FALSE(ConnectionStatus::connected);

    // "um": maintenance, the polling ends.
    http->pages().SetStatusText("um");
    UntilChecks(checks + 1);
    EXPECT_EQ(last, "status.html: um");
    EXPECT_TRUE(Shows(*monitor, CSSreen::UnderMaintenance));
    EXPECT_TRUE(monitor->freeze);
    EXPECT_TRUE(monitor->newVersionExist);
    // The page is good again, so if polling went on, a check would be reported and raise the
    // count.
    http->pages().SetStatusText("ok");
    const int ended = checks;
    for (int i = 0; i < 1500; ++i) Frame();
    EXPECT_EQ(checks, ended) << "no check after maintenance";
}

TEST_F(ConnectionPagesTest, ARequiredVersionTwoShowsNewVersion) {
    // Set before the monitor exists, because its first check reads the version page.
    http->pages().SetRequiredVersion(2);
    ConnectionStatus* monitor = MakeMonitor();
    UntilChecks(1);
    EXPECT_EQ(last, "version2.html: version 2");
    EXPECT_TRUE(Shows(*monitor, CSSreen::NewVersion));
    EXPECT_TRUE(monitor->newVersionExist);
    EXPECT_FALSE(ConnectionStatus::connected);
    for (int i = 0; i < 800; ++i) Frame();
    // The count stays at the version check: a required update ends the sequence before the status
    // page is asked.
    EXPECT_EQ(checks, 1) << "no status check";
}

TEST_F(ConnectionPagesTest, ThePagesIgnoreTheQueryAndOthersStayPostOnly) {
    engine::HttpRequest request;
    request.url = http->address() + "/status.html?r=00000000010000000002";
    std::optional<engine::HttpResponse> answer;
    // The callback fills `answer` during a later frame, and the loop below runs frames until it
    // has, 50 at most.
    engine::Http::Send(request, [&](engine::HttpResponse r) { answer = std::move(r); });
    for (int i = 0; i < 50 && !answer; ++i) Frame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "ok");

    request.url = http->address() + "/version2.html?r=1";
    // Cleared before sending again; otherwise the loop would stop at once and the checks would
    // read the previous answer.
    answer.reset();
    engine::Http::Send(request, [&](engine::HttpResponse r) { answer = std::move(r); });
    for (int i = 0; i < 50 && !answer; ++i) Frame();
    ASSERT_TRUE(answer);
    // Compared as parsed JSON, so spacing and the order of keys do not matter.
    EXPECT_EQ(engine::Json::parse(answer->body), (engine::Json{{"android", 1}, {"ios", 1}}));

    // The same kind of request to a route that is not a page: it is answered with 405, so the
    // exception for pages does not extend to it.
    request.url = http->address() + "/login/device";
    answer.reset();
    engine::Http::Send(request, [&](engine::HttpResponse r) { answer = std::move(r); });
    for (int i = 0; i < 50 && !answer; ++i) Frame();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 405);
}

}  // namespace
}  // namespace drennvale
