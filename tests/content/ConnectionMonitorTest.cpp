// The connection monitor of the shipped start-up scene, over the engine's scripted transport.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "content/scenes/StartupScene.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/ComponentTypes.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/RandomNumberGenerator.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/MyAnalytics.h"
#include "game/services/UIAccountExistPopup.h"
#include "platform/backend/FakeBackendService.h"
#include "platform/gameservices/FakeGameServicesClient.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {

// Records the order in which restarts destroy the objects of the listed types.
static std::vector<std::string> g_Destroyed;
// Stands outside the unnamed namespace because the restart test lists it by its qualified name,
// "drennvale::ConnectionRestartProbeA". The other probe is listed without the namespace, so the
// two together cover both spellings that a restart has to resolve.
class ConnectionRestartProbeA : public engine::Kestrane {
public:
    void OnDestroy() override { g_Destroyed.push_back("A"); }
};
class ConnectionRestartProbeB : public engine::Kestrane {
public:
    void OnDestroy() override { g_Destroyed.push_back("B"); }
};

namespace {

using engine::HttpFailure;

// The length of one simulated frame in seconds, so 50 frames make a second. Expected intervals are
// compared with a tolerance of half a frame, which is tight enough to notice a check that comes
// one frame early or late.
constexpr float kDt = 0.02f;
// Between two checks beyond the wait: the frame that brings the answer (never the frame of the request)
// and the frame the wait's end is seen in.
constexpr float kLoopFrames = 2 * kDt;
// The trailing slash matters, because a page name is appended directly. The two paths differ
// because the scripted answers are registered by path, "/one/" or "/two/", without the host name.
const std::string kHostA = "http://a.test/one/";
const std::string kHostB = "http://b.test/two/";

// One report of the monitor's `checked` event. `attempt` is read while the event is raised and
// already includes the outcome: the first failure is recorded with 1. `time` is real time, so
// intervals can still be measured while the time scale is 0.
struct Check {
    std::string page;
    std::string outcome;
    int attempt;
    double time;
};

class ConnectionMonitorTest : public testing::DataModelTest {
protected:
    // The base fixture comes first, then the state that outlives a single test is cleared and the
    // scripted transport installed. Scene 1 is an empty scene that stands for "anywhere but the
    // start-up scene". The probes are registered by type so that a restart can find them from the
    // names in `classesToRemove`.
    void SetUp() override {
        DataModelTest::SetUp();
        MyAnalytics::Reset();
        g_Destroyed.clear();
        pages = std::make_shared<engine::ScriptedHttpTransport>();
        engine::Http::SetTransport(pages);
        engine::SceneManager::Register(1, "Menu", [] {});
        ComponentTypes::Register<ConnectionRestartProbeA>();
        ComponentTypes::Register<ConnectionRestartProbeB>();
    }
    // Undoes SetUp in reverse: the transport and the scene registry are process-wide, so they are
    // cleared before the base fixture takes down the rest.
    void TearDown() override {
        engine::Http::SetTransport(nullptr);
        engine::SceneManager::ClearRegistry();
        DataModelTest::TearDown();
    }

    // The start-up scene with the given base addresses, then the given scene active (the monitor survives
    // it). The monitor has woken; its polling starts with the next frame.
    ConnectionStatus* Start(std::vector<std::string> hosts = {kHostA}, int scene = 0) {
        content::RegisterStartupScene({std::move(hosts), false});
        engine::SceneManager::LoadScene(0);
        // The scene's objects wake during this step, so the monitor can be fetched only after it.
        // Everything set on the monitor between here and the next step is in place before its
        // first request.
        engine.Step(kDt);
        monitor = ConnectionStatus::Instance();
        EXPECT_NE(monitor, nullptr);
        // A fixed seed makes the random part of each address repeatable. The address test replays
        // the same seed, 42, in a generator of its own.
        monitor->SetRandomSeed(42);
        // Attached before polling starts, so `checks` begins with the first version check. In an
        // ordinary run index 0 is therefore the version page and index 1 the first status check.
        monitor->checked.AddListener([this](const std::string& page, const std::string& outcome) {
            checks.push_back({page, outcome, monitor->attempt, engine::Time::realtimeSinceStartupAsDouble()});
        });
        if (scene != 0) {
            engine::SceneManager::LoadScene(scene);
        }
        return monitor;
    }

    // Another case of a table within one engine: the previous monitor gone, the statics back.
    void NewCase() {
        // The old monitor must be gone before the start-up scene loads again. It survives scene
        // loads, and a reloaded scene's copy is destroyed in its favour, so otherwise the next
        // case would go on with the previous case's monitor.
        if (ConnectionStatus* previous = ConnectionStatus::Instance())
            engine::Object::DestroyImmediate(previous->gameObject());
        if (GameServicesMgr* services = GameServicesMgr::Instance())
            engine::Object::DestroyImmediate(services->gameObject());
        ConnectionStatus::Reset();
        MyProfile::Reset();
        PlayerProfile::loaded = false;
        // A case that ended offline leaves the time scale at 0, which would carry over into the
        // next case.
        engine::Time::SetTimeScale(1.0f);
        // A new transport drops both the scripted answers and the request log, so CountRequests
        // starts from zero in each case.
        pages = std::make_shared<engine::ScriptedHttpTransport>();
        engine::Http::SetTransport(pages);
        checks.clear();
        // The monitor was destroyed above; clearing the pointer keeps a case from using it before
        // Start has set it again.
        monitor = nullptr;
    }

    // Each sets what the page answers from the next request on.
    void Version(int android, const std::string& host = "/one/") {
        // Answers to one route queue up and are served in order, so the earlier ones are cleared
        // first; otherwise the new answer would wait behind them. A single answer goes on serving
        // repeated requests, which is why one call is enough for a long run of checks.
        pages->ClearAnswers(host + "version2.html");
        pages->Answer(host + "version2.html", 200, R"({"android": )" + std::to_string(android) + R"(, "ios": 1})");
    }
    void Status(const std::string& body, const std::string& host = "/one/") {
        pages->ClearAnswers(host + "status.html");
        pages->Answer(host + "status.html", 200, body);
    }

    // Adding 0.5 rounds to the nearest frame, so that a quotient just below a whole number does
    // not lose one. Seconds(0.2) gives 0.2 / 0.02 + 0.5 = 10.5, which is cut to 10 frames.
    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Frames until `count` checks have been reported (bounded).
    void UntilChecks(std::size_t count, double bound = 60) {
        // `count` is the total since Start, not a number of further checks; callers that want more
        // pass checks.size() + n. The default bound of 60 s is 3000 frames. The assertion below
        // leaves just this helper when it fails, and the calling test carries on.
        for (int i = 0; i < static_cast<int>(bound / kDt) && checks.size() < count; ++i) engine.Step(kDt);
        ASSERT_GE(checks.size(), count);
    }
    // Counts requests sent, whether or not they were answered, and adds up both base addresses
    // because just the page name is matched.
    int CountRequests(const std::string& page) const {
        int n = 0;
        for (const engine::HttpRequest& r : pages->requests())
            if (engine::UrlPath(r.url).find(page) != std::string::npos) ++n;
        return n;
    }
    // The random "?r=" part is cut off so that addresses can be compared. An empty string means
    // that nothing has been requested yet.
    std::string LastRequestPath() const {
        const auto requests = pages->requests();
        if (requests.empty()) return "";
        const std::string path = engine::UrlPath(requests.back().url);
        return path.substr(0, path.find('?'));
    }

    // The screen the overlay shows, or nothing while it is hidden.
    std::optional<CSSreen> Shown() const {
        // The canvas decides first: a screen that is active beneath an inactive canvas counts as
        // hidden.
        if (!monitor->overlayCanvas->activeSelf()) return std::nullopt;
        // The position in `screens` is the numeric value of CSSreen, so the order of that list and
        // of the enum must stay the same.
        for (std::size_t i = 0; i < monitor->screens.size(); ++i)
            if (monitor->screens[i]->activeSelf()) return static_cast<CSSreen>(i);
        return std::nullopt;
    }
    int ActiveBuildIndex() const { return engine::SceneManager::GetActiveScene()->buildIndex(); }

    // Shared with engine::Http. The fixture keeps its own reference in order to script answers and
    // read the request log while the monitor is running.
    std::shared_ptr<engine::ScriptedHttpTransport> pages;
    // Not owned: the object belongs to the scene system. It is null before Start and after
    // NewCase.
    ConnectionStatus* monitor = nullptr;
    std::vector<Check> checks;
};

// Runs a single pass of the status check for each kind of answer. "ok" and "um" must match
// exactly, in case and length, and any other text is a failure. A failed request moves on to the
// next address within the same pass, while an answer with the wrong text does not.
TEST_F(ConnectionMonitorTest, TheStatusCheckTable) {
    enum Kind { Body, HttpError, Network, Hang };
    struct Step {
        Kind kind;
        const char* body;
    };
    // The fields after `startHost` describe the state once `statusRequests` checks have been
    // reported. `screen` is empty when the overlay should be hidden.
    struct Case {
        const char* name;
        std::vector<Step> hosts;  // what each base address answers
        int startHost;
        bool connected;
        std::optional<CSSreen> screen;
        int attempt;
        int currentHost;
        int statusRequests;
    };
    // `attempt` counts failed passes, not failed requests. With two addresses that both fail, two
    // requests are sent, `currentHost` goes 0, 1 and back to 0, and `attempt` is 1. Starting at
    // address 1, a single failure already wraps to 0 and ends the pass, so address 0 is not asked
    // although it would answer "ok".
    const Case cases[] = {
        {"ok", {{Body, "ok"}}, 0, true, std::nullopt, 0, 0, 1},
        {"OK", {{Body, "OK"}}, 0, false, CSSreen::NotConnected, 1, 0, 1},
        {"ok and a line break", {{Body, "ok\n"}}, 0, false, CSSreen::NotConnected, 1, 0, 1},
        {"um", {{Body, "um"}}, 0, false, CSSreen::UnderMaintenance, 0, 0, 1},
        {"other text", {{Body, "<html>gateway</html>"}}, 0, false, CSSreen::NotConnected, 1, 0, 1},
        {"HTTP error", {{HttpError, ""}}, 0, false, CSSreen::NotConnected, 1, 0, 1},
        {"network error", {{Network, ""}}, 0, false, CSSreen::NotConnected, 1, 0, 1},
        {"time-out", {{Hang, ""}}, 0, false, CSSreen::NotConnected, 1, 0, 1},
        {"two: the first fails, the second answers", {{Network, ""}, {Body, "ok"}}, 0, true, std::nullopt, 0, 1, 2},
        {"two: the first times out, the second answers", {{Hang, ""}, {Body, "ok"}}, 0, true, std::nullopt, 0, 1, 2},
        {"two: both fail", {{HttpError, ""}, {Network, ""}}, 0, false, CSSreen::NotConnected, 1, 0, 2},
        {"two: other text on the first is no rotation",
         {{Body, "um?"}, {Body, "ok"}},
         0,
         false,
         CSSreen::NotConnected,
         1,
         0,
         1},
        {"two: the last fails, back to the first",
         {{Body, "ok"}, {HttpError, ""}},
         1,
         false,
         CSSreen::NotConnected,
         1,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCase();
        const std::vector<std::string> prefixes = {"/one/", "/two/"};
        std::vector<std::string> hosts;
        for (std::size_t i = 0; i < c.hosts.size(); ++i) {
            hosts.push_back(i == 0 ? kHostA : kHostB);
            Version(1, prefixes[i]);
            const std::string route = prefixes[i] + "status.html";
            switch (c.hosts[i].kind) {
                case Body: pages->Answer(route, 200, c.hosts[i].body); break;
                case HttpError: pages->Answer(route, 503, "unavailable"); break;
                case Network: pages->Fail(route, HttpFailure::Refused); break;
                // With no answer at all, the monitor's own time-out is what ends the request.
                case Hang: pages->Never(route); break;
            }
        }
        Start(hosts);
        // These two settings work because Start returns before the first poll. With the override
        // on, the first report is a status check, so the number of checks equals the number of
        // status requests.
        monitor->versionCheckOverride = true;  // the status check alone
        monitor->currentHost = c.startHost;
        const double startedAt = engine::Time::realtimeSinceStartupAsDouble();
        // Every request is reported, a rotation's failed address too.
        UntilChecks(static_cast<std::size_t>(c.statusRequests), 30);
        EXPECT_EQ(CountRequests("status.html"), c.statusRequests);
        EXPECT_EQ(ConnectionStatus::connected, c.connected);
        EXPECT_EQ(Shown(), c.screen);
        EXPECT_EQ(monitor->attempt, c.attempt);
        EXPECT_EQ(monitor->currentHost, c.currentHost);
        if (c.hosts[0].kind == Hang && c.hosts.size() == 1) {
            ASSERT_FALSE(checks.empty());
            EXPECT_EQ(checks[0].outcome, "timed out");
            // The first request goes out one frame after `startedAt`, so the time-out is measured
            // from there. The tolerance is 1.5 frames, or 0.03 s.
            EXPECT_NEAR(checks[0].time - (startedAt + kDt), monitor->requestTimeout, 1.5 * kDt)
                << "after 10 s of real time";
        }
    }
}

TEST_F(ConnectionMonitorTest, TheRequestAddressCarriesTwoTenDigitDraws) {
    Version(1);
    Status("ok");
    Start();
    UntilChecks(2);
    const auto requests = pages->requests();
    ASSERT_EQ(requests.size(), 2u);
    // A second generator with the seed that Start used. The monitor draws twice for each request,
    // so the draws must be taken in request order: two for the version page, then two for the
    // status page.
    Utils::RandomNumberGenerator expected(42);
    for (const auto& [request, page] :
         {std::pair{requests[0], "version2.html"}, std::pair{requests[1], "status.html"}}) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_TRUE(std::regex_match(request.url, std::regex(R"(http://a\.test/one/[a-z0-9]+\.html\?r=[0-9]{20})")))
            << request.url;
        char digits[32];
        const long long first = expected.NextInt();
        const long long second = expected.NextInt();
        // Each draw is padded to ten digits, so 42 followed by 7 would read
        // "00000000420000000007". The twenty digits and the closing zero fit into the 32
        // characters.
        std::snprintf(digits, sizeof digits, "%010lld%010lld", first, second);
        EXPECT_EQ(request.url, kHostA + page + "?r=" + digits);
    }
    // Small draws keep their leading zeros.
    ConnectionStatus* m = monitor;
    m->SetRandomSeed(0);
    EXPECT_TRUE(std::regex_match(m->RandomizeUrl("status.html"), std::regex(R"(.*\?r=[0-9]{20})")));
}

// Measures the gaps between checks in real time: first at `attempt` 0, then while failures pile
// up, then at the upper limit. Last comes the recovery, which restarts the game instead of simply
// connecting.
TEST_F(ConnectionMonitorTest, WaitsAfterFailuresGrowAndTheStartUpSceneKeepsCounting) {
    // Maintenance with the version gate overridden keeps polling with `attempt` at 0.
    Version(1);
    Status("um");
    Start();
    // Without the override, "um" would end the polling after one status check and there would be
    // no second check to time.
    monitor->versionCheckOverride = true;
    UntilChecks(2);
    EXPECT_EQ(checks[1].attempt, 0);
    EXPECT_NEAR(checks[1].time - checks[0].time, 0.5 + kLoopFrames, 0.5 * kDt) << "0.5 s at attempt 0";

    // Failures: after a check that leaves `attempt` at a, the next one comes 0.5 × (a + 1) s later.
    monitor->versionCheckOverride = false;
    // The maintenance answers above set this flag and locked the overlay. Both are undone by hand
    // so that the failures that follow take the ordinary path.
    monitor->newVersionExist = false;
    monitor->freeze = false;
    pages->ClearAnswers("/one/status.html");
    pages->Answer("/one/status.html", 503, "");
    monitor->attempt = 0;
    // The checks so far belong to the maintenance part; the failures are numbered from this index.
    const std::size_t first = checks.size();
    UntilChecks(first + 8, 120);
    for (std::size_t i = first; i + 1 < checks.size(); ++i) {
        const int a = checks[i].attempt;
        SCOPED_TRACE(a);
        EXPECT_EQ(a, static_cast<int>(i - first) + 1);
        // With `a` at 3 the wait is 0.5 × 4 = 2 s, and the two loop frames bring the expected gap
        // to 2.04 s.
        EXPECT_NEAR(checks[i + 1].time - checks[i].time, 0.5 * (a + 1) + kLoopFrames, 0.5 * kDt);
    }
    EXPECT_EQ(ActiveBuildIndex(), 0) << "in the start-up scene failures only count";
    EXPECT_FALSE(MyProfile::restarting);

    // The cap.
    monitor->attempt = 100;
    const std::size_t before = checks.size();
    UntilChecks(before + 2, 120);
    EXPECT_NEAR(checks[before + 1].time - checks[before].time, 30.0 + kLoopFrames, 0.5 * kDt);

    // The first "ok" after six or more failures starts the game over; the fresh loop connects again.
    Status("ok");
    // The bound of 40 s leaves room for the wait of 30 s that may still be running.
    UntilChecks(checks.size() + 1, 40);
    EXPECT_TRUE(MyProfile::restarting);
    EXPECT_EQ(monitor->attempt, 0);
    EXPECT_FALSE(ConnectionStatus::connected) << "the restart clears it";
    // Both checks of the fresh loop must come within 5 s, which shows that the long wait was
    // dropped along with the old count.
    UntilChecks(checks.size() + 2, 5);
    EXPECT_EQ(checks[checks.size() - 2].page, "version2.html");
    engine.Step(kDt);
    EXPECT_TRUE(ConnectionStatus::connected);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The sixth failure itself does not restart the game. The restart comes when the following wait
// has ended and the loop begins its next pass, so the test looks at the state on both sides of
// that wait.
TEST_F(ConnectionMonitorTest, OutsideTheStartUpSceneTheNextPassAfterSixFailuresRestarts) {
    Version(1);
    pages->Answer("/one/status.html", 503, "");
    Start({kHostA}, 1);
    UntilChecks(7, 60);  // the version page and six failed status checks
    EXPECT_EQ(checks.back().attempt, 6);
    EXPECT_EQ(ActiveBuildIndex(), 1);
    EXPECT_FALSE(MyProfile::restarting);
    const int versions = CountRequests("version2.html");
    // 3.5 s is 0.5 × (6 + 1). The two extra frames let the wait's end be noticed and the start-up
    // scene become active.
    Seconds(3.5 + 2 * kDt);  // the wait after the sixth failure
    EXPECT_TRUE(MyProfile::restarting);
    EXPECT_EQ(ActiveBuildIndex(), 0);
    EXPECT_EQ(CountRequests("version2.html"), versions + 1) << "the fresh loop checks the version first";
}

TEST_F(ConnectionMonitorTest, OfflineFreezesTheGameAndOkPutsTheTimeScaleBack) {
    Version(1);
    Status("ok");
    Start();
    UntilChecks(2);
    // A value other than 1 tells restoring the earlier scale apart from merely setting the normal
    // one.
    engine::Time::SetTimeScale(0.5f);
    Status("no");
    // Checks 3 and 4 both fail. The second one finds the scale already at 0 and must not store
    // that as the value to put back; otherwise the game would stay frozen after the next "ok".
    UntilChecks(4, 20);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Status("ok");
    UntilChecks(5, 20);
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    // Offline, then the background and back (a fresh loop), then "ok": the earlier value comes back too.
    Status("no");
    UntilChecks(6, 20);
    engine.Step(kDt);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The resume replaces the polling loop while the game is frozen, so the remembered scale has
    // to outlive the loop that stored it.
    engine::Application::SimulatePause(true);
    Seconds(1);
    Status("ok");
    engine::Application::SimulatePause(false);
    UntilChecks(checks.size() + 2, 20);  // the version page, then the status
    engine.Step(kDt);
    EXPECT_EQ(checks.back().outcome, "ok");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(ConnectionMonitorTest, ConnectedChecksAreTenSecondsOfRealTimeApartAlsoAtTimeScaleZero) {
    Version(1);
    Status("ok");
    Start();
    UntilChecks(3, 30);
    // Index 0 is the version check, so indexes 1 and 2 are the first two status checks, expected
    // 10.04 s apart.
    EXPECT_NEAR(checks[2].time - checks[1].time, 10.0 + kLoopFrames, 0.5 * kDt);
    engine::Time::SetTimeScale(0.0f);  // a pause of the game's own
    // The checks at indexes 3 and 4 both fall after the change of scale, so the gap between them
    // passes entirely at scale 0. A wait in scaled time would not end there.
    UntilChecks(5, 30);
    EXPECT_NEAR(checks[4].time - checks[3].time, 10.0 + kLoopFrames, 0.5 * kDt);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "a connected monitor leaves the time scale alone";
}

// The limit for time in the background is six hours, 21600 s, and it is exclusive: exactly 21600 s
// resumes in the current scene, while 21601 s restarts the game.
TEST_F(ConnectionMonitorTest, PauseAndResume) {
    struct Case {
        double background;
        bool restart;
    };
    for (const Case c : {Case{21600.0, false}, Case{21601.0, true}}) {
        SCOPED_TRACE(c.background);
        NewCase();
        Version(1);
        Status("ok");
        Start({kHostA}, 1);
        UntilChecks(2);
        const int versions = CountRequests("version2.html");
        engine::Application::SimulatePause(true);
        EXPECT_TRUE(ConnectionStatus::paused);
        // The whole background time passes in one frame, so no ordinary polling frames come
        // between pause and resume.
        engine.Step(static_cast<float>(c.background));
        engine::Application::SimulatePause(false);
        EXPECT_FALSE(ConnectionStatus::paused);
        // These checks run before another frame is stepped: the resume itself decides on the
        // restart and sends the first request. The scene change takes one more step, which is why
        // the active scene is examined last.
        EXPECT_EQ(MyProfile::restarting, c.restart);
        EXPECT_EQ(LastRequestPath(), "/one/version2.html") << "a fresh loop, the version check first";
        EXPECT_GT(CountRequests("version2.html"), versions);
        engine.Step(kDt);
        EXPECT_EQ(ActiveBuildIndex(), c.restart ? 0 : 1);
    }
}

// Waking and starting happen in different frames. A resume that arrives between them must not
// begin a loop, or the regular start would add a second one; a single request after the next step
// shows that one loop is running.
TEST_F(ConnectionMonitorTest, PauseEventsBeforeTheMonitorStartedAreIgnored) {
    Version(1);
    Status("ok");
    content::RegisterStartupScene({{kHostA}, false});
    engine::SceneManager::LoadScene(0);
    engine.Step(kDt);  // woken, not started
    ASSERT_NE(ConnectionStatus::Instance(), nullptr);
    EXPECT_FALSE(ConnectionStatus::Instance()->started());
    engine::Application::SimulatePause(true);
    EXPECT_FALSE(ConnectionStatus::paused);
    engine::Application::SimulatePause(false);
    EXPECT_TRUE(pages->requests().empty());
    engine.Step(kDt);
    EXPECT_TRUE(ConnectionStatus::Instance()->started());
    EXPECT_EQ(pages->requests().size(), 1u);
}

// An "android" number above 1 demands an update, while 0 and 1 pass. The "ios" number plays no
// part: 5 in the first case changes nothing. A page without a numeric "android" counts as a failed
// check, not as an update.
TEST_F(ConnectionMonitorTest, TheVersionGate) {
    struct Case {
        const char* name;
        const char* page;
        bool update;
        bool failure;
    };
    const Case cases[] = {
        {"version 1", R"({"android": 1, "ios": 5})", false, false},
        {"version 0", R"({"android": 0})", false, false},
        {"version 2", R"({"android": 2, "ios": 1})", true, false},
        {"not JSON", "<html>moved</html>", false, true},
        {"no android", R"({"ios": 2})", false, true},
        {"an array", "[2]", false, true},
        {"a text android", R"({"android": "2"})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCase();
        pages->Answer("/one/version2.html", 200, c.page);
        Status("ok");
        Start();
        UntilChecks(1);
        if (c.update) {
            EXPECT_EQ(Shown(), CSSreen::NewVersion);
            EXPECT_TRUE(monitor->freeze);
            EXPECT_FALSE(ConnectionStatus::connected);
            EXPECT_TRUE(monitor->newVersionExist);
            // 40 s is longer than both the 10 s between connected checks and the 30 s limit after
            // failures, so a loop that was still polling would have sent a request by now.
            Seconds(40);
            EXPECT_EQ(CountRequests("status.html"), 0) << "no status check ever runs";
            continue;
        }
        EXPECT_EQ(monitor->attempt, c.failure ? 1 : 0);
        if (c.failure) {
            EXPECT_EQ(checks[0].outcome, "not a version record");
            EXPECT_EQ(Shown(), CSSreen::NotConnected);
            EXPECT_FALSE(ConnectionStatus::connected);
        }
        // A version page that cannot be read does not block the game: the status check still runs,
        // and its "ok" connects and hides the NotConnected screen.
        UntilChecks(2);
        EXPECT_TRUE(ConnectionStatus::connected) << "the status check follows";
        EXPECT_EQ(Shown(), std::nullopt);
    }
}

// Title data can demand an update as well. The data is then refused, so `loaded` stays false, and
// a monitor that was already connected goes offline and stops polling.
TEST_F(ConnectionMonitorTest, TheTitleDataGateStopsThePolling) {
    Version(1);
    Status("ok");
    Start();
    UntilChecks(2);
    ASSERT_FALSE(TitleData::SetTitleData({{"forceUpdate", R"({"android": 2, "ios": 2})"}}));
    EXPECT_FALSE(TitleData::loaded);
    EXPECT_EQ(Shown(), CSSreen::NewVersion);
    EXPECT_TRUE(monitor->freeze);
    EXPECT_FALSE(ConnectionStatus::connected);
    const int before = CountRequests("status.html");
    // Long enough for about three checks at the connected interval of 10 s.
    Seconds(30);
    EXPECT_EQ(CountRequests("status.html"), before);
}

// `freeze` is the lock: while it is set, no other screen replaces the current one. Banned sets it
// by itself, NotConnected does not. No frame is stepped after Start, so no check can change the
// overlay in between.
TEST_F(ConnectionMonitorTest, TheOverlayLocks) {
    Start();
    monitor->ShowScreen(CSSreen::NotConnected, false);
    EXPECT_EQ(Shown(), CSSreen::NotConnected);
    EXPECT_FALSE(monitor->freeze);
    monitor->ShowScreen(CSSreen::Banned, false);
    EXPECT_TRUE(monitor->freeze);
    for (bool force : {false, true}) {
        monitor->ShowScreen(CSSreen::NotConnected, force);
        EXPECT_EQ(Shown(), CSSreen::Banned) << "locked, also with forceFreeze";
    }
    monitor->HideAll(false);
    EXPECT_EQ(Shown(), CSSreen::Banned);
    // Forcing overrides the lock for hiding alone. Afterwards the overlay is hidden but still
    // locked, so the next ShowScreen has no effect until `freeze` is cleared.
    monitor->HideAll(true);
    EXPECT_EQ(Shown(), std::nullopt);
    EXPECT_TRUE(monitor->freeze) << "a forced hide never unlocks";
    monitor->ShowScreen(CSSreen::NotConnected, false);
    EXPECT_EQ(Shown(), std::nullopt);

    monitor->freeze = false;
    monitor->ShowScreen(CSSreen::DebugPopup, true);
    EXPECT_TRUE(monitor->freeze) << "forceFreeze locks any screen";
}

// A good status connects the game whichever screen is up, but takes away just the NotConnected
// screen. Banned, AccountExist and OtherLogin lock the overlay when shown and stay.
TEST_F(ConnectionMonitorTest, OkHidesOnlyAnUnlockedScreen) {
    for (CSSreen screen : {CSSreen::NotConnected, CSSreen::Banned, CSSreen::AccountExist, CSSreen::OtherLogin}) {
        SCOPED_TRACE(static_cast<int>(screen));
        NewCase();
        Version(1);
        Status("ok");
        Start();
        monitor->ShowScreen(screen, false);
        UntilChecks(2);
        EXPECT_TRUE(ConnectionStatus::connected);
        EXPECT_EQ(Shown(), screen == CSSreen::NotConnected ? std::nullopt : std::optional(screen));
    }
}

// "um" sets `newVersionExist`, and neither a resume nor Restart clears that flag, so no later loop
// reaches the status check. The time-table test above goes on polling just because it sets the
// version override.
TEST_F(ConnectionMonitorTest, MaintenanceEndsThePollingForTheRestOfTheProcess) {
    Version(1);
    Status("um");
    Start({kHostA}, 1);
    UntilChecks(2);
    EXPECT_EQ(Shown(), CSSreen::UnderMaintenance);
    EXPECT_TRUE(monitor->freeze);
    EXPECT_TRUE(monitor->newVersionExist);
    // The page now answers "ok", so a single further status request would be enough to reconnect
    // and make the checks below fail.
    Status("ok");
    Seconds(30);
    EXPECT_EQ(CountRequests("status.html"), 1);

    engine::Application::SimulatePause(true);
    engine.Step(kDt);
    engine::Application::SimulatePause(false);
    Seconds(30);
    monitor->Restart();
    Seconds(30);
    EXPECT_EQ(CountRequests("status.html"), 1) << "neither a resume nor a restart polls again";
    EXPECT_TRUE(monitor->newVersionExist);
    EXPECT_EQ(Shown(), CSSreen::UnderMaintenance);
}

// Fills in the state a restart has to clear, calls it directly, and separates what happens within
// the call from what needs a further frame, namely the reload of the start-up scene.
TEST_F(ConnectionMonitorTest, RestartDropsThePlayerStateAndStartsAFreshLoop) {
    Version(1);
    Status("ok");
    Start({kHostA}, 1);
    UntilChecks(2);
    engine.Step(kDt);
    auto* profile = engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
    // A Ref turns false once its object is destroyed, so it can be tested after the restart, when
    // a plain pointer could not be.
    engine::Ref<engine::GameObject> probeA = engine::GameObject::Create("ProbeA");
    probeA->AddComponent<ConnectionRestartProbeA>();
    engine::Ref<engine::GameObject> probeB = engine::GameObject::Create("ProbeB");
    probeB->AddComponent<ConnectionRestartProbeB>();
    engine::Ref<engine::GameObject> profileObject = profile->gameObject();
    // B stands before A although A was created first, so the recorded order shows that removal
    // follows this list. The unknown name in between must be logged and skipped without ending the
    // removal.
    monitor->classesToRemove = {"ConnectionRestartProbeB", "NoSuchComponent", "drennvale::ConnectionRestartProbeA",
                                "MyProfile", "Catalog"};
    monitor->freeze = true;
    monitor->attempt = 3;
    monitor->newVersionExist = false;
    PlayerProfile::loaded = TitleData::loaded = Catalog::loaded = true;
    const int versions = CountRequests("version2.html");

    engine::LogCapture capture;
    monitor->Restart();
    EXPECT_FALSE(monitor->freeze);
    EXPECT_FALSE(ConnectionStatus::connected);
    EXPECT_TRUE(MyProfile::restarting);
    EXPECT_FALSE(PlayerProfile::loaded || TitleData::loaded || Catalog::loaded);
    EXPECT_FALSE(probeA || probeB || profileObject) << "destroyed at once";
    EXPECT_EQ(g_Destroyed, (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(capture.Contains("NoSuchComponent"));
    EXPECT_EQ(monitor->attempt, 0);
    // Counted before any frame is stepped: Restart itself sends the fresh loop's version request.
    EXPECT_EQ(CountRequests("version2.html"), versions + 1);
    EXPECT_EQ(LastRequestPath(), "/one/version2.html");
    engine.Step(kDt);
    EXPECT_EQ(ActiveBuildIndex(), 0);
    EXPECT_EQ(ConnectionStatus::Instance(), monitor) << "the reloaded scene's copy is destroyed";
    EXPECT_EQ(MyAnalytics::sentEvents(), (std::vector<std::string>{"AppStart", "AppStart"}))
        << "at every load of the start-up scene";
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_TRUE(engine::Application::runInBackground());

    // The flag was false for the first restart, so this second one shows that Restart leaves a set
    // flag alone and does not write it.
    monitor->newVersionExist = true;
    monitor->Restart();
    EXPECT_TRUE(monitor->newVersionExist) << "kept";
}

// Stopping a loop does not take back a request already on its way. If the held "um" were still
// handled, it would set `newVersionExist` and end the polling for good.
TEST_F(ConnectionMonitorTest, ALateAnswerOfAStoppedLoopChangesNothing) {
    Version(1);
    // Served in order: the first loop's request takes "um" and is held, and the fresh loop's
    // request gets "ok".
    pages->Answer("/one/status.html", 200, "um");
    pages->Answer("/one/status.html", 200, "ok");
    pages->Hold("/one/status.html");
    Start();
    UntilChecks(1);
    // The status request follows the version answer after a short while; up to 50 frames, one
    // second, are allowed for it to reach the transport.
    for (int i = 0; i < 50 && pages->heldCount() == 0; ++i) engine.Step(kDt);
    ASSERT_EQ(pages->heldCount(), 1);
    monitor->Restart();
    ASSERT_TRUE(pages->ReleaseHeld());  // the stopped loop's "um"
    // The three checks are the stopped loop's version page, then the fresh loop's version page and
    // status.
    UntilChecks(3);
    engine.Step(kDt);
    EXPECT_FALSE(monitor->newVersionExist);
    EXPECT_TRUE(ConnectionStatus::connected);
    EXPECT_EQ(checks.back().outcome, "ok");
}

// With no address to ask, each check fails at once without sending anything. Both therefore fail
// within one frame, and `attempt` reaches 2 with no wait between them.
TEST_F(ConnectionMonitorTest, AnEmptyHostListIsAFailedCheck) {
    engine::LogCapture capture;
    Start({});
    engine.Step(kDt);
    EXPECT_FALSE(ConnectionStatus::connected);
    EXPECT_EQ(monitor->attempt, 2) << "the version check and the status check both fail";
    EXPECT_TRUE(capture.ContainsError("no base address"));
    EXPECT_TRUE(pages->requests().empty());
}

// ---- The overlay's dialogs and buttons ----

class ConnectionOverlayTest : public ConnectionMonitorTest {
protected:
    // Starts from a connected monitor in the start-up scene, with a current player whose name and
    // level appear in the dialog texts. A failed assertion in here keeps the test body from
    // running.
    void SetUp() override {
        ConnectionMonitorTest::SetUp();
        Version(1);
        Status("ok");
        Start();
        UntilChecks(2);
        dialog = monitor->screens[static_cast<int>(CSSreen::AccountExist)]->GetComponent<UIAccountExistPopup>();
        ASSERT_NE(dialog, nullptr);
        profile = engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
        services = GameServicesMgr::Instance();
        ASSERT_NE(services, nullptr);
        PlayerProfile::name = "Current";
        // With thresholds 0, 10 and 20, an xp of 15 has reached the second but not the third. That
        // is index 1, and the texts show index + 1.
        TitleData::levelTable = {0, 10, 20};
        PlayerProfile::xp = 15;  // level 1, shown 2
        accounts = std::make_shared<platform::FakeBackendService>();
        platform::BackendService::Install(accounts);
    }
    // The profile counts as loaded before the call, so the dialog has nothing to wait for. 0.2 s
    // covers the 100 ms within which it must appear.
    void ShowDialog() {
        PlayerProfile::loaded = true;
        monitor->ShowOtherAccount({"Other", "FR", 4, false, false}).Forget();
        Seconds(0.2);
        ASSERT_EQ(Shown(), CSSreen::AccountExist);
    }
    std::string Message() const { return dialog->message->text(); }
    // Clicks a button of a screen by its object's name.
    void Click(CSSreen screen, const std::string& name) {
        engine::Transform* t = monitor->screens[static_cast<int>(screen)]->transform();
        // Looks at the screen's direct children alone, so a button nested deeper is not found and
        // ends in the failure below.
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->name() == name) {
                ASSERT_TRUE(t->GetChild(i)->gameObject()->GetComponent<engine::Button>()->Click()) << name;
                return;
            }
        FAIL() << "no button " << name;
    }

    // The other account is passed with level 4 and shown as 5, the same shift by one as for the
    // current player.
    const std::string kFirstStep =
        "Do you want to load the following data on this device?\nNickname: <color=#FFFF00>Other</color>\n"
        "Level: <color=#00FF00>5</color>\nWARNING: You will delete the data on this device by loading.";
    const std::string kConfirmation =
        "Are you sure to REMOVE the following account?\nNickname: <color=#FFFF00>Current</color>, "
        "<color=#00FF00>LVL.2</color>";

    UIAccountExistPopup* dialog = nullptr;
    MyProfile* profile = nullptr;
    GameServicesMgr* services = nullptr;
    std::shared_ptr<platform::FakeBackendService> accounts;
};

// Follows the dialog through its two steps. Yes switches at once if the current account is linked;
// otherwise it first asks whether that account may be removed. No steps back from the
// confirmation, but on the first step it signs out and closes the dialog.
TEST_F(ConnectionOverlayTest, TheAccountExistsDialogTable) {
    enum Action { Yes, No };
    struct Case {
        const char* name;
        bool linked;
        std::vector<Action> clicks;
        std::string message;  // empty: the confirmation's text
        bool switched;        // the account switch started and the overlay hidden
        bool signedOut;
    };
    const Case cases[] = {
        {"Yes while not linked asks first", false, {Yes}, "", false, false},
        {"Yes while linked switches", true, {Yes}, "first", true, false},
        {"Yes on the confirmation switches", false, {Yes, Yes}, "", true, false},
        {"No on the confirmation goes back", false, {Yes, No}, "first", false, false},
        {"No on the first step signs out", false, {No}, "first", false, true},
    };
    // `accounts` is shared by all the cases and keeps its requests, so the expected number is a
    // running total: 0, 1, 2, 2, 2.
    std::size_t signIns = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog locks the overlay, and ShowOtherAccount does nothing while it is locked, so
        // the previous case's lock has to go before the next dialog can be shown.
        monitor->freeze = false;
        monitor->HideAll(true);
        MyProfile::forcingSocialLogin = false;
        MyProfile::loginType = LoginType::deviceId;
        // One case signs the client out, so each case gets a new one that is signed in. The user
        // id and the stored setting below are put back for the same reason.
        auto platformClient = std::make_shared<platform::FakeGameServicesClient>();
        platformClient->authenticated = true;
        platform::GameServicesClient::Install(platformClient);
        GameServicesMgr::userId = "g-1";
        PrefsWrapper::SetInt(GameServicesMgr::KeySG, 1);
        profile->accountInfoReady = true;
        profile->linkedToGooglePlus = c.linked;
        ShowDialog();
        EXPECT_EQ(Message(), kFirstStep);
        EXPECT_TRUE(monitor->freeze);
        for (Action a : c.clicks) Click(CSSreen::AccountExist, a == Yes ? "Yes" : "No");
        EXPECT_FALSE(MyProfile::forcingSocialLogin) << "cleared by the sign-in that went on";
        EXPECT_EQ(MyProfile::loginType, c.switched ? LoginType::social : LoginType::deviceId);
        const bool hidden = c.switched || c.signedOut;
        EXPECT_EQ(Shown().has_value(), !hidden);
        // The message is compared just while the dialog is still up; for a case that switches or
        // signs out, the table's `message` is not used.
        if (!hidden) {
            EXPECT_EQ(Message(), c.message == "first" ? kFirstStep : kConfirmation);
        }
        EXPECT_EQ(platformClient->IsAuthenticated(), !c.signedOut);
        EXPECT_EQ(!GameServicesMgr::userId.empty(), !c.signedOut);
        EXPECT_EQ(PrefsWrapper::GetInt(GameServicesMgr::KeySG), c.signedOut ? 0 : 1);
        if (c.signedOut) {
            EXPECT_FALSE(monitor->freeze) << "No unlocks the overlay";
        }
        // The macro evaluates its arguments once, so the total grows by one for a switching case
        // and by nothing for the others.
        EXPECT_EQ(accounts->loginWithGoogleAccount.requests.size(), signIns += c.switched ? 1 : 0)
            << "in the start-up scene the switch signs in again, with the platform account";
    }
}

// Covers the three ways a call can go: refused at once because of the lock, kept waiting until a
// profile is loaded, or abandoned because the application stopped.
TEST_F(ConnectionOverlayTest, ShowOtherAccountWaitsForAProfileAndRespectsTheLock) {
    // Locked: nothing stored, nothing shown.
    UIAccountExistPopup::newAccountInfo = {};
    monitor->ShowScreen(CSSreen::Banned, false);
    PlayerProfile::loaded = true;
    monitor->ShowOtherAccount({"Other", "FR", 4, false, false}).Forget();
    Seconds(0.5);
    EXPECT_EQ(UIAccountExistPopup::newAccountInfo.name.value_or(""), "");
    EXPECT_EQ(Shown(), CSSreen::Banned);

    // Unlocked: stored at once, shown within 100 ms of the profile being loaded.
    monitor->freeze = false;
    monitor->HideAll(true);
    PlayerProfile::loaded = false;
    monitor->ShowOtherAccount({"Other", "FR", 4, false, false}).Forget();
    EXPECT_EQ(UIAccountExistPopup::newAccountInfo.name, "Other");
    // Two seconds are many times the 100 ms interval, so the dialog stays away because the profile
    // is missing and not because too little time has passed.
    Seconds(2);
    EXPECT_EQ(Shown(), std::nullopt);
    PlayerProfile::loaded = true;
    Seconds(0.1 + 2 * kDt);
    EXPECT_EQ(Shown(), CSSreen::AccountExist);
    EXPECT_EQ(Message(), kFirstStep);

    // The application stops while it waits: it gives up.
    monitor->freeze = false;
    monitor->HideAll(true);
    PlayerProfile::loaded = false;
    monitor->ShowOtherAccount({"Late", "FR", 1, false, false}).Forget();
    Seconds(0.3);
    // The application stops while the call is still waiting. The profile is loaded afterwards, so
    // a wait that had not given up would show the dialog in the last half second.
    engine::Application::SetIsPlaying(false);
    Seconds(0.3);
    PlayerProfile::loaded = true;
    Seconds(0.5);
    EXPECT_EQ(Shown(), std::nullopt);
}

TEST_F(ConnectionOverlayTest, TheFatalErrorAndTheButtons) {
    PlayerProfile::loaded = false;
    // The code is padded to at least three digits, 7 becoming "007", and a longer one such as 1234
    // is not cut. The user id appears as "?" until a profile is loaded. The second argument
    // decides whether the popup locks the overlay.
    monitor->ShowNonProgressionError(7, false);
    EXPECT_EQ(Shown(), CSSreen::DebugPopup);
    EXPECT_FALSE(monitor->freeze);
    EXPECT_EQ(monitor->debugText->text(),
              "FATAL ERROR: 007\n\nUSER ID: ?\n\nSend this screenshot to " + monitor->supportEmail);
    PlayerProfile::loaded = true;
    PlayerProfile::id = "PLAYER1";
    monitor->ShowNonProgressionError(1234, true);
    EXPECT_EQ(monitor->debugText->text(),
              "FATAL ERROR: 1234\n\nUSER ID: PLAYER1\n\nSend this screenshot to " + monitor->supportEmail);
    EXPECT_TRUE(monitor->freeze);

    Click(CSSreen::DebugPopup, "NoSpace");
    EXPECT_TRUE(engine::Application::quitRequested());

    // The popup was shown locked, and the NewVersion screen could not replace it otherwise.
    monitor->freeze = false;
    monitor->ShowScreen(CSSreen::NewVersion, false);
    Click(CSSreen::NewVersion, "Update");
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs()[0], Const::RateLinkAndroid());
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix.
    EXPECT_EQ(engine::Application::openedURLs()[0].rfind("market://details?id=", 0), 0u);
}

// Showing OtherLogin locks the overlay, and its Reload button has to undo that as well: the
// restart clears the lock, and the screen is gone without a further frame.
TEST_F(ConnectionOverlayTest, OtherLoginRestartsAndHides) {
    monitor->ShowScreen(CSSreen::OtherLogin, false);
    EXPECT_TRUE(monitor->freeze);
    Click(CSSreen::OtherLogin, "Reload");
    EXPECT_TRUE(MyProfile::restarting);
    EXPECT_FALSE(monitor->freeze);
    EXPECT_EQ(Shown(), std::nullopt);
}

TEST_F(ConnectionOverlayTest, TheDefaultBackendErrorHandler) {
    struct Case {
        int code;
        int scene;
        bool restart;
    };
    // The result depends on the code and, for 1002, on the scene: it restarts from scene 1 but not
    // from the start-up scene. 1153 restarts from the start-up scene too, while 1001 does not
    // restart even from scene 1.
    for (const Case c :
         {Case{1002, 1, true}, Case{1002, 0, false}, Case{1153, 0, true}, Case{1074, 1, true}, Case{1001, 1, false}}) {
        SCOPED_TRACE(c.code);
        engine::SceneManager::LoadScene(c.scene);
        engine.Step(kDt);
        // A restart leaves this flag set, so without the reset a case that expects no restart
        // would see the previous case's value.
        MyProfile::restarting = false;
        ConnectionStatus::DefaultBackendErrorHandler({c.code, "Scripted", ""});
        EXPECT_EQ(MyProfile::restarting, c.restart);
    }
}

}  // namespace
}  // namespace drennvale
