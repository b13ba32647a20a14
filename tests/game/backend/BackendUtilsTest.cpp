/*
 * Checks the awaited backend calls and the error policy around cloud functions. Each test scripts
 * answers on a fake service, starts a call, steps the engine by hand and then reads the Outcome
 * and the requests that the fake recorded. The policy expected here is that some codes bring a 500
 * ms wait and one forced sign-in, code 1002 sends the game back to the start-up scene, and other
 * failures simply reach the caller. Much of the state involved is static (ticket, script version,
 * restart flag, profile), so the fixture resets the data model before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/backend/BackendUtils.h"
#include "game/data/JsonRecords.h"
#include "game/services/ConnectionStatus.h"
#include "platform/backend/FakeBackendService.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

using platform::BackendError;
using platform::FakeBackendService;

// How one awaited call ended.
template <class T>
struct Outcome {
    std::optional<T> result;
    // Set from a BackendException alone; a failure of another kind leaves it empty and puts its
    // text in otherError.
    std::optional<int> code;
    std::string otherError;
    bool done = false;
    double endedAt = 0;  // real time
};

// Awaits the task and writes how it ended into the caller's Outcome. The coroutine holds only a
// reference, so the Outcome must outlive the awaited call; the tests keep it as a local and step
// the engine until the call is done. Exceptions derived from std::exception stop here, which lets
// the returned task be started with Forget.
template <class T>
engine::Task<void> Watch(engine::Task<T> task, Outcome<T>& outcome) {
    try {
        outcome.result = co_await task;
    } catch (const BackendUtils::BackendException& e) {
        outcome.code = e.code();
    } catch (const std::exception& e) {
        outcome.otherError = e.what();
    }
    // Reached after a value and after either handler, so done staying false means that the call is
    // still waiting.
    outcome.done = true;
    outcome.endedAt = engine::Time::realtimeSinceStartupAsDouble();
}

// Fixture with an engine stepped by hand, temporary preferences and a fake service. A test that
// depends on the policy calls EnterScene first, because the forced sign-in needs a MyProfile.
class BackendUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetDataModel();
        engine::SceneManager::Register(0, "Start", [] {});
        engine::SceneManager::Register(1, "Menu", [] {});
        // The fixture shares ownership of the installed service, so a test can queue answers and
        // read recorded requests through the same object.
        backend = std::make_shared<FakeBackendService>();
        platform::BackendService::Install(backend);
    }
    void TearDown() override {
        testing::ResetDataModel();
        engine::SceneManager::ClearRegistry();
        engine::Http::SetTransport(nullptr);
    }

    // The start-up services of the policy, in the scene of the given build index.
    void EnterScene(int buildIndex) {
        // A fresh profile service each time: a forced sign-in of an earlier case ends with its service.
        if (MyProfile* profile = MyProfile::Instance()) engine::Object::DestroyImmediate(profile->gameObject());
        engine::SceneManager::LoadScene(buildIndex);
        engine.Step(0.02f);
        if (!MyProfile::Instance()) engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
        // Created only when absent, so a test that enters several scenes keeps a monitor that is
        // still alive, together with its transport.
        if (!ConnectionStatus::Instance()) {
            // The monitor finds its pages answering, so it never holds the game.
            auto pages = std::make_shared<engine::ScriptedHttpTransport>();
            pages->Answer("/status.html", 200, "ok");
            pages->Answer("/version2.html", 200, R"({"android": 1, "ios": 1})");
            engine::Http::SetTransport(pages);
            auto* monitor = engine::GameObject::Create("ConnectionStatus")->AddComponent<ConnectionStatus>();
            monitor->hosts = {"http://pages.test/"};
        }
    }
    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole step of 0.02 s instead of cutting down: 0.48
        // gives 24 steps and 0.1 gives 5.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) engine.Step(0.02f);
    }
    int ActiveBuildIndex() { return engine::SceneManager::GetActiveScene()->buildIndex(); }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the
    // preferences and the backend pointer.
    engine::Engine engine;
    engine::ScopedTempPrefs prefs;
    std::shared_ptr<FakeBackendService> backend;
};

// ---- The awaited call layer ----

TEST_F(BackendUtilsTest, TheFirstCompletionWinsInBothOrders) {
    for (bool errorFirst : {false, true}) {
        SCOPED_TRACE(errorFirst ? "failure first" : "success first");
        platform::GetTitleDataResult result;
        result.Data.push_back({"k", "v"});
        // Both completions are queued for the same call, and the flag picks which one arrives
        // first.
        backend->getTitleData.QueueBoth(result, 1123, errorFirst);
        Outcome<platform::GetTitleDataResult> outcome;
        Watch(BackendUtils::GetTitleData({}), outcome).Forget();
        // Two steps rather than one leave room for the later completion to arrive and disturb the
        // outcome.
        engine.StepFrames(2, 0.02f);
        ASSERT_TRUE(outcome.done);
        if (errorFirst) {
            EXPECT_EQ(outcome.code, 1123);
            EXPECT_FALSE(outcome.result);
        } else {
            ASSERT_TRUE(outcome.result);
            EXPECT_EQ(outcome.result->Data.at(0).Key, "k");
            EXPECT_FALSE(outcome.code);
        }
    }
}

TEST_F(BackendUtilsTest, AnErrorWithAnEmptyMessageKeepsItsCodeAndIsReportedOnce) {
    engine::LogCapture capture;
    backend->linkCustomID.QueueError(1184, "LinkedIdentifierAlreadyClaimed", "");
    Outcome<platform::LinkResult> outcome;
    Watch(BackendUtils::LinkCustomID({"transfer-code-1", false}), outcome).Forget();
    engine.Step(0.02f);
    EXPECT_EQ(outcome.code, 1184);
    const auto warnings = capture.Texts(engine::LogLevel::Warning);
    // Exactly one warning covers the failure. It must name the call and the code but not the
    // transfer code that the request carried.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("LinkCustomID"), std::string::npos);
    EXPECT_NE(warnings[0].find("1184 LinkedIdentifierAlreadyClaimed"), std::string::npos);
    EXPECT_FALSE(capture.Contains("transfer-code-1"));
}

TEST_F(BackendUtilsTest, TheRequestReachesTheServiceAsTheCallerBuiltIt) {
    platform::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = "device-7";
    request.OS = "Android";
    request.AndroidDevice = "Pixel";
    request.CreateAccount = true;
    // The flags alternate, so two neighbours swapped on the way would show when the requests are
    // compared as JSON.
    request.InfoRequestParameters = platform::PlayerInfoRequest{true, false, true, false, true};
    BackendUtils::LoginWithAndroidDeviceID(request).Forget();
    // Read without stepping the engine: the request has to reach the service during the call
    // itself.
    ASSERT_EQ(backend->loginWithAndroidDeviceID.requests.size(), 1u);
    EXPECT_EQ(engine::to_json(backend->loginWithAndroidDeviceID.requests[0]), engine::to_json(request));
}

TEST_F(BackendUtilsTest, AnExceptionOfTheClientItselfPassesThroughUnchanged) {
    EnterScene(1);
    backend->throwOnNextCall = "client not ready";
    Outcome<platform::LinkResult> link;
    Watch(BackendUtils::UnlinkCustomID({"x"}), link).Forget();
    // The setting holds for a single call, so it is armed again for the second one.
    backend->throwOnNextCall = "client not ready";
    Outcome<Json::PulledInfo> call;
    Watch(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo"), call).Forget();
    // One second is longer than the 500 ms wait of the policy, so a forced sign-in would be on
    // record by then.
    StepSeconds(1);
    EXPECT_EQ(link.otherError, "client not ready");
    EXPECT_EQ(call.otherError, "client not ready");
    EXPECT_TRUE(backend->loginWithAndroidDeviceID.requests.empty()) << "no policy";
}

TEST_F(BackendUtilsTest, CallsUnderWayAtOnceCompleteEachOnItsOwn) {
    backend->HoldAnswers(true);
    platform::LoginResult login;
    login.PlayerId = "P";
    backend->loginWithCustomID.Queue(login);
    backend->getCatalogItems.QueueError(1001);
    Outcome<platform::LoginResult> first;
    Outcome<platform::GetCatalogItemsResult> second;
    Watch(BackendUtils::LoginWithCustomID({"c", true, std::nullopt}), first).Forget();
    Watch(BackendUtils::GetCatalogItems({"All_1"}), second).Forget();
    engine.StepFrames(3, 0.02f);
    EXPECT_FALSE(first.done || second.done);
    // Releases the answer to the first call; the checks after the step show that the second call
    // is still open.
    ASSERT_TRUE(backend->ReleaseNext());
    engine.Step(0.02f);
    EXPECT_TRUE(first.done);
    EXPECT_EQ(first.result->PlayerId, "P");
    EXPECT_FALSE(second.done);
    ASSERT_TRUE(backend->ReleaseNext());
    engine.Step(0.02f);
    EXPECT_EQ(second.code, 1001);
}

// ---- The cloud-function request ----

TEST_F(BackendUtilsTest, TheCommonRequestTable) {
    MyProfile::sessionTicket = "ticket-1";
    struct Case {
        const char* name;
        // The value put into TitleData::cloudscriptVersion: -1 selects the live revision, and 7
        // asks for revision 7.
        int pin;
        engine::Json parameters;
        engine::Json analytics;
        // The whole parameter object: the caller's entries plus ticket, version and analytics. In
        // the third case the caller's version "_9" gives way to "_1" while stage 3 is kept.
        engine::Json expected;
        platform::CloudScriptRevisionOption revision;
        std::optional<int> specific;
    } cases[] = {
        {"no pin: the live revision",
         -1,
         nullptr,
         nullptr,
         {{"sessionTicket", "ticket-1"}, {"version", "_1"}, {"analytics", nullptr}},
         platform::CloudScriptRevisionOption::Live,
         std::nullopt},
        {"pinned 7",
         7,
         nullptr,
         nullptr,
         {{"sessionTicket", "ticket-1"}, {"version", "_1"}, {"analytics", nullptr}},
         platform::CloudScriptRevisionOption::Specific,
         7},
        {"the caller's version replaced",
         -1,
         {{"version", "_9"}, {"stage", 3}},
         {{"screen", "map"}},
         {{"sessionTicket", "ticket-1"}, {"version", "_1"}, {"stage", 3}, {"analytics", {{"screen", "map"}}}},
         platform::CloudScriptRevisionOption::Live,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleData::cloudscriptVersion = c.pin;
        const platform::ExecuteCloudScriptRequest request =
            BackendUtils::NewCloudScriptRequest("f", c.parameters, c.analytics);
        EXPECT_EQ(request.FunctionName, "f");
        EXPECT_EQ(request.FunctionParameter, c.expected);
        EXPECT_TRUE(request.GeneratePlayerEvent);
        EXPECT_EQ(request.RevisionSelection, c.revision);
        EXPECT_EQ(request.SpecificRevision, c.specific);
    }
}

TEST_F(BackendUtilsTest, ADecodedAnswerIsReturnedWithoutPolicy) {
    // The time does not fit in 32 bits, so the test also covers the width of the field. The key
    // "extra" must not stop the decoding.
    backend->QueueCloudScriptResult({{"backendTime", 1767225600123}, {"extra", true}});
    Outcome<Json::PulledInfo> outcome;
    Watch(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo"), outcome).Forget();
    engine.Step(0.02f);
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->backendTime, 1767225600123);
    EXPECT_EQ(backend->executeCloudScript.requests.at(0).FunctionName, "pullInfo");
}

TEST_F(BackendUtilsTest, AnAnswerThatDoesNotDecodeNamesTheFunctionAndTheKey) {
    EnterScene(1);
    backend->QueueCloudScriptResult({{"backendTime", "soon"}});
    Outcome<Json::PulledInfo> outcome;
    Watch(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo"), outcome).Forget();
    engine.Step(0.02f);
    ASSERT_TRUE(outcome.done);
    // A decoding failure is not a backend error and carries no code, so its text must name both
    // the function and the key to be traceable.
    EXPECT_FALSE(outcome.code);
    EXPECT_NE(outcome.otherError.find("pullInfo"), std::string::npos);
    EXPECT_NE(outcome.otherError.find("backendTime"), std::string::npos);
    StepSeconds(1);
    EXPECT_TRUE(backend->loginWithAndroidDeviceID.requests.empty()) << "no policy";
}

// ---- The error policy: code x active scene ----

TEST_F(BackendUtilsTest, ThePolicyTable) {
    enum Answer { Error, NoResult };
    struct Case {
        const char* name;
        Answer answer;
        // The code the caller must see. An Error case also queues it on the fake; a NoResult case
        // queues a null result and still expects 1210.
        int code;
        int scene;
        // Zero pauses game time. The wait must end all the same, so it cannot depend on scaled
        // time.
        float timeScale;
        bool delayed;  // the caller sees the failure 500 ms of real time later
        bool signIn;   // one forced sign-in started
        bool restart;  // the start-up scene loaded
    } cases[] = {
        {"1074 in the menu", Error, 1074, 1, 1, true, true, false},
        {"1153 in the start-up scene", Error, 1153, 0, 1, true, true, false},
        {"1210 while paused", Error, 1210, 1, 0, true, true, false},
        {"no result", NoResult, 1210, 1, 1, true, true, false},
        {"no result while paused", NoResult, 1210, 1, 0, true, true, false},
        {"1002 in the menu", Error, 1002, 1, 1, false, false, true},
        {"1002 in the start-up scene", Error, 1002, 0, 1, false, false, false},
        {"1001", Error, 1001, 1, 1, false, false, false},
        {"unreachable", Error, platform::kBackendUnreachable, 1, 1, false, false, false},
        {"timed out", Error, platform::kBackendTimedOut, 1, 1, false, false, false},
        {"bad answer", Error, platform::kBackendBadAnswer, 1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entered again for each case, because a case that restarts ends in scene 0 and would
        // otherwise change the start of the next.
        EnterScene(c.scene);
        ASSERT_EQ(ActiveBuildIndex(), c.scene);
        // A new fake, installed after EnterScene, has no requests on record, so the counts below
        // belong to this case alone.
        backend = std::make_shared<FakeBackendService>();
        platform::BackendService::Install(backend);
        backend->loginWithAndroidDeviceID.defaultResult.PlayerId = "P2";
        if (c.answer == Error)
            backend->executeCloudScript.QueueError(c.code, "Scripted", "");
        else
            backend->QueueCloudScriptResult(nullptr);
        // Static, and left true by the case that restarts, so it is cleared before each call.
        MyProfile::restarting = false;
        engine::Time::SetTimeScale(c.timeScale);
        engine::LogCapture capture;

        Outcome<Json::PulledInfo> outcome;
        const double start = engine::Time::realtimeSinceStartupAsDouble();
        Watch(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("ftueCheck"), outcome).Forget();
        // These 24 steps stop just short of the 500 ms wait, and the 5 after them pass it at 0.58
        // s. A failure without a wait must already have reached the caller at the first check.
        StepSeconds(0.48);
        EXPECT_EQ(outcome.done, !c.delayed);
        StepSeconds(0.1);
        ASSERT_TRUE(outcome.done);
        EXPECT_EQ(outcome.code, c.code);
        if (c.delayed) {
            // As a float, 0.02 is slightly below its decimal value, so 25 steps add up to a hair
            // under 0.5; the tolerance allows for that.
            EXPECT_GE(outcome.endedAt - start, 0.5 - 1e-6);
        }
        EXPECT_EQ(backend->loginWithAndroidDeviceID.requests.size(), c.signIn ? 1u : 0u);
        EXPECT_EQ(MyProfile::restarting, c.restart);
        // The restart flag is checked before these steps and the scene after them, which gives the
        // load time to take effect.
        StepSeconds(0.1);
        EXPECT_EQ(ActiveBuildIndex(), c.restart ? 0 : c.scene);
        EXPECT_EQ(backend->executeCloudScript.requests.size(), 1u) << "never sent twice";
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
        // The scale outlives the case, so a paused case must put it back before the next one steps
        // the engine.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(BackendUtilsTest, TwoFailuresCloseTogetherStartOneSignIn) {
    EnterScene(1);
    backend->HoldAnswers(true);
    backend->executeCloudScript.QueueError(1074);
    backend->executeCloudScript.QueueError(1153);
    Outcome<Json::PulledInfo> a, b;
    Watch(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("ftueCheck"), a).Forget();
    Watch(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("resetProfile"), b).Forget();
    // Both failures are released before any step, so their waits overlap.
    ASSERT_TRUE(backend->ReleaseNext());
    ASSERT_TRUE(backend->ReleaseNext());
    StepSeconds(0.6);
    EXPECT_EQ(a.code, 1074);
    // Sharing the sign-in does not merge the errors: each caller still gets the code of its own
    // call.
    EXPECT_EQ(b.code, 1153);
    EXPECT_EQ(backend->loginWithAndroidDeviceID.requests.size(), 1u) << "the second joins the first";
}

TEST_F(BackendUtilsTest, TheForcedSignInStoresThePlayerAndTheTicket) {
    EnterScene(1);
    platform::LoginResult login;
    login.PlayerId = "P9";
    login.SessionTicket = "t-1";
    backend->loginWithAndroidDeviceID.Queue(login);
    engine::PlayerPrefs::SetString("deviceId", "stored-device");
    PlayerProfile::loaded = true;
    MyProfile::Instance()->Login(false);
    EXPECT_TRUE(backend->loginWithAndroidDeviceID.requests.empty()) << "signed in and not restarting: nothing";
    MyProfile::Instance()->Login(true);
    // The flag drops during Login(true) itself, before any step; the request and the stored player
    // are checked only after one.
    EXPECT_FALSE(PlayerProfile::loaded);
    engine.Step(0.02f);
    ASSERT_EQ(backend->loginWithAndroidDeviceID.requests.size(), 1u);
    const auto& request = backend->loginWithAndroidDeviceID.requests[0];
    EXPECT_EQ(request.AndroidDeviceId, "stored-device");
    EXPECT_TRUE(request.CreateAccount);
    ASSERT_TRUE(request.InfoRequestParameters);
    EXPECT_TRUE(request.InfoRequestParameters->GetTitleData);
    EXPECT_EQ(PlayerProfile::id, "P9");
    EXPECT_EQ(MyProfile::sessionTicket, "t-1");
}

}  // namespace
}  // namespace drennvale
