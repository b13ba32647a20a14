// The full profile load, the server clock, the energy refresh and the server-time pull of the profile
// service, against the scripted backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "game/ui/UITopBarButton.h"
#include "tests/game/account/AccountFixture.h"

namespace drennvale {
namespace {

// Drives the profile service through sign-in, profile load, energy refresh and server-time pulls,
// and checks which cloud functions it calls and when. Setup gives one default answer to every
// cloud function, so a test queues only the failures it wants served first. Run steps the engine
// and stamps new requests with real time, and Calls and CallTimes read nothing but that record.
// StartRunOut signs in and then rewrites the static energy data, so a test must set its own energy
// values or queue its errors after it.
constexpr std::int64_t kServerTime = 1767225600000LL;  // the profile fixture's "time"

class ProfileLoadTest : public testing::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // One answer for every function: the profile, with the pull's server time beside it.
        engine::Json answer = engine::Json::parse(testing::ReadFixture("profile_new.json"));
        // Five seconds ahead of the profile's own "time", so a clock reading tells which source
        // set it: the load leaves it near kServerTime, a pull moves it to at least kServerTime +
        // 5000.
        answer["backendTime"] = kServerTime + 5000;
        backend->executeCloudScript.defaultResult.FunctionResult = answer;
    }

    // Real times at which the named function was called.
    std::vector<double> CallTimes(const std::string& function) const {
        std::vector<double> times;
        for (const Call& call : calls)
            if (call.function == function) times.push_back(call.time);
        return times;
    }
    int Calls(const std::string& function) const { return static_cast<int>(CallTimes(function).size()); }

    // Steps while recording the time of every new cloud-function request.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a quotient just under an integer does
        // not lose one. Zero seconds takes no step and records nothing; requests already sent are
        // then stamped in the next Run that steps.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
            engine.Step(kDt);
            const auto& requests = backend->executeCloudScript.requests;
            // The index carries over between runs, so a request is recorded once. The stamp is the
            // time after the step that revealed it, exact to one frame. Clearing the backend's
            // request list in the middle of a test would leave the index too high and hide new
            // requests.
            for (; seen < requests.size(); ++seen)
                calls.push_back({requests[seen].FunctionName, engine::Time::realtimeSinceStartupAsDouble()});
        }
    }

    // Signed in with a loaded profile whose energy ran out long ago.
    MyProfile* StartRunOut() {
        MyProfile* profile = StartSignedIn();
        Run(0);
        PlayerProfile::energyData.energy = 3;
        PlayerProfile::energyData.maxEnergy = 20;
        // One hour back against a recharge of one minute, so the timer is far below zero and only
        // the energy count decides whether a refresh is due.
        PlayerProfile::energyData.energyTime = MyProfile::backendTimestamp() - 3600000;
        PlayerProfile::energyData.rechargeDuration = 60000;
        return profile;
    }

    struct Call {
        std::string function;
        double time;
    };
    std::vector<Call> calls;
    std::size_t seen = 0;
};

TEST_F(ProfileLoadTest, BeforeTheFirstLoadTheTimerIsTenSecondsAndNoEnergyIsAskedFor) {
    pages->ClearAnswers("/status.html");
    pages->Answer("/status.html", 503, "down");
    AddMonitor();
    MyProfile* profile = AddProfile();
    PlayerProfile::energyData.energy = 0;
    PlayerProfile::energyData.maxEnergy = 20;
    EXPECT_EQ(MyProfile::energyTimer(), 10000);
    // The flag starts out true although no request is running. It holds the refresh back until a
    // load releases it, which is why 0 of 20 energy sends nothing in the three seconds below.
    EXPECT_TRUE(profile->updatingEnergy);
    Run(3);
    EXPECT_EQ(Calls("getEnergy"), 0);
}

TEST_F(ProfileLoadTest, TheLoadAppliesTheProfileSetsTheClockAndReleasesTheEnergyRefresh) {
    MyProfile* profile = StartSignedIn();
    EXPECT_TRUE(PlayerProfile::loaded);
    EXPECT_FALSE(profile->updatingEnergy);
    EXPECT_GE(MyProfile::backendTimestamp(), kServerTime);
    // The 3000 ms of slack covers the sign-in's own frames and stays below the pull's offset of
    // 5000, so only the profile's "time" can satisfy both bounds.
    EXPECT_LT(MyProfile::backendTimestamp(), kServerTime + 3000);
}

// A top bar with one counter of that type, whose text shows what the bar last wrote.
engine::Text* TopBarCounter(TopBarButtonType type) {
    auto* bar = engine::GameObject::Create("TopBar")->AddComponent<UITopBar>();
    engine::GameObject* counter = engine::GameObject::Create("Counter", bar->transform());
    auto* button = counter->AddComponent<UITopBarButton>();
    button->btnType = type;
    button->btnText = counter->AddComponent<engine::Text>();
    bar->topButtonsList.emplace_back(button);
    // The counter object owns the text, so the pointer is usable only while that bar exists.
    return button->btnText.get();
}

TEST_F(ProfileLoadTest, FullEnergyIsNeverRefreshedHoweverLongTheTimerRanOut) {
    StartRunOut();
    // Replaces the 3 left by StartRunOut: at 20 of 20 the expired timer alone must not trigger a
    // request.
    PlayerProfile::energyData.energy = 20;
    Run(5);
    EXPECT_EQ(Calls("getEnergy"), 0);
    EXPECT_LT(MyProfile::energyTimer(), -3000000);
}

TEST_F(ProfileLoadTest, ARunOutTimerAsksOnceAndTheAnswerRefreshesTheEnergyButton) {
    // Built before the sign-in so that the bar already exists when the energy answer arrives.
    engine::Text* energy = TopBarCounter(TopBarButtonType::Energy);
    StartRunOut();
    Run(1);
    EXPECT_EQ(Calls("getEnergy"), 1) << "the answer's energy is full";
    EXPECT_EQ(PlayerProfile::energyData.maxEnergy, 30);
    EXPECT_EQ(PlayerProfile::energyData.energy, 30);
    EXPECT_EQ(energy->text(), "30/30") << "the energy counter is refreshed";
}

TEST_F(ProfileLoadTest, AFailingServerIsAskedForEnergyAfterADoublingWait) {
    StartRunOut();
    // Queued after StartRunOut, or the profile load would use up the errors. The ninth request
    // finds the queue empty and gets the default answer.
    for (int i = 0; i < 8; ++i) backend->executeCloudScript.QueueError(1500);
    // The waits add up to 1 + 2 + 4 + 8 + 16 + 30 + 30 + 30 = 121 s, which leaves about 19 s in
    // which a tenth request would show.
    Run(140);
    const std::vector<double> times = CallTimes("getEnergy");
    ASSERT_GE(times.size(), 9u);
    // The wait doubles up to 16; the next would be 32 and is capped at 30.
    const double expected[] = {1, 2, 4, 8, 16, 30, 30, 30};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.1) << "wait after failure " << i + 1;
    // After the success the refresh is idle again: the answer's energy is full.
    EXPECT_EQ(times.size(), 9u);
}

TEST_F(ProfileLoadTest, TheClockRunsOnRealTimeAndNeverGoesBack) {
    MyProfile::SetBackendTimestamp(kServerTime);
    const std::int64_t first = MyProfile::backendTimestamp();
    EXPECT_EQ(first, kServerTime);
    // With game time frozen the clock must still advance by the 1.5 s stepped, which proves that
    // it does not follow scaled time.
    engine::Time::SetTimeScale(0);
    StepSeconds(1.5);
    EXPECT_NEAR(static_cast<double>(MyProfile::backendTimestamp() - kServerTime), 1500.0, 1.0);
    engine::Time::SetTimeScale(1);
    std::int64_t last = MyProfile::backendTimestamp();
    for (int i = 0; i < 50; ++i) {
        engine.Step(kDt);
        EXPECT_GE(MyProfile::backendTimestamp(), last);
        last = MyProfile::backendTimestamp();
    }
}

TEST_F(ProfileLoadTest, EachResumePullsTheServerTimeAndACancelledLoopEndsAfterItsWait) {
    MyProfile* profile = StartSignedIn();
    Run(0);
    engine::Application::SimulatePause(false);
    Run(1);
    EXPECT_EQ(Calls("pullInfo"), 1) << "a resume pulls at once";
    EXPECT_GE(MyProfile::backendTimestamp(), kServerTime + 5000);
    // Brings the first loop to about 10 s, so the second resume falls inside its 50 s wait and the
    // two loops overlap.
    Run(9);
    engine::Application::SimulatePause(false);
    Run(1);
    EXPECT_EQ(Calls("pullInfo"), 2) << "a second resume within 50 s pulls again";
    // Ends at about 56 s. The first loop woke at 50 s and, being cancelled, sent nothing; the
    // second, started at 10 s, is not due until 60 s.
    Run(45);
    EXPECT_EQ(Calls("pullInfo"), 2) << "the first loop ended after its wait without calling";
    Run(10);
    EXPECT_EQ(Calls("pullInfo"), 3) << "the second loop calls every 50 s";
    engine::Object::DestroyImmediate(profile->gameObject());
    // Sixty seconds reach past the second loop's next call, due at about 110 s, so a loop that
    // outlived its service would be counted.
    Run(60);
    EXPECT_EQ(Calls("pullInfo"), 3) << "the service's destruction ends its loop";
}

TEST_F(ProfileLoadTest, FiveFailedLoadsWaitFromHalfASecondToTwoAndAHalfThenLogAndTheScreenStays) {
    engine::LogCapture capture;
    for (int i = 0; i < 5; ++i) backend->executeCloudScript.QueueError(1500);
    AddMonitor();
    MyProfile* profile = AddProfile();
    // The gaps of 0.5, 1, 1.5 and 2 s put the fifth request at about 5 s. A sixth would get the
    // default answer and load the profile, so the remaining time also proves that the retries
    // stop.
    Run(12);
    const std::vector<double> times = CallTimes("getAllUserData");
    ASSERT_EQ(times.size(), 5u);
    for (std::size_t i = 0; i + 1 < times.size(); ++i) EXPECT_NEAR(times[i + 1] - times[i], 0.5 * (i + 1), 0.1);
    EXPECT_TRUE(capture.Contains(MyProfile::kProfileLoadFailed));
    EXPECT_FALSE(PlayerProfile::loaded);
    EXPECT_TRUE(profile->updatingEnergy);
    EXPECT_EQ(Calls("getEnergy"), 0);
}

TEST_F(ProfileLoadTest, AForcedSignInDuringPlayReloadsTheProfileAndRefreshesTheMenu) {
    engine::Text* sc = TopBarCounter(TopBarButtonType::SC);
    UIScreenManager* screens = engine::GameObject::Create("Screens")->AddComponent<UIScreenManager>();
    for (ScreenType type : {ScreenType::Store, ScreenType::Maps}) {
        auto* screen = engine::GameObject::Create("Screen", screens->transform())->AddComponent<UIScreen>();
        screen->screenType = type;
        screens->screensList.emplace_back(screen);
    }
    engine::GameObject* popups = engine::GameObject::Create("Popups");
    engine::GameObject* popup = engine::GameObject::Create("Popup", popups->transform());
    popup->AddComponent<UIPopup>()->popupType = PopupType::BuyEnergy;
    popups->AddComponent<UIPopupManagerMain>();
    MyProfile* profile = StartSignedIn();
    screens->ShowScreen(ScreenType::Store);
    popup->SetActive(true);
    // A marker value set by hand: once the counter shows "1", any later change must come from the
    // reload.
    PlayerProfile::sc = 1;
    UITopBar::Instance()->UpdateData(false);
    ASSERT_EQ(sc->text(), "1");

    profile->Login(true);
    // Checked before any step: the forced sign-in drops the loaded state at once, not when the
    // answer comes.
    EXPECT_FALSE(PlayerProfile::loaded);
    Run(1);
    EXPECT_TRUE(PlayerProfile::loaded);
    EXPECT_NE(PlayerProfile::sc, 1) << "the whole profile is loaded again";
    EXPECT_NE(sc->text(), "1") << "the top bar is refreshed";
    EXPECT_EQ(screens->GetActiveScreen(), ScreenType::Maps);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace drennvale
