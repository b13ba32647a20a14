/*
 * These tests call the analytics, attribution and ads managers and then read what reached the
 * fixture's recording services. A tracked event can go two ways: to the platform analytics, cut
 * into chunks of ten parameters, and to the backend as one whole request under the plain name. The
 * attribution tests follow an answer from the partner's handler to that same backend route.
 * Advertising ids, attribution answers and ad results arrive by callback, so frames or seconds are
 * run before such results are checked. Several cases share one test's recorders, which is why
 * loops clear them between rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/template/Templates.h"
#include "game/services/AdvertisingId.h"
#include "game/services/AttributionManager.h"
#include "game/services/MyAnalytics.h"
#include "game/services/OrvelAdsManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace drennvale {
namespace {

using platform::ShowResult;

// Makes p0 up to p(count - 1), each holding its own index, so a parameter's name tells its place
// in the whole list. A count of 0 gives an empty dictionary, which the tracker treats differently
// from a null pointer.
MyAnalytics::Dictionary Parameters(int count) {
    MyAnalytics::Dictionary dic;
    for (int i = 0; i < count; ++i) dic.emplace_back("p" + std::to_string(i), i);
    return dic;
}

class AnalyticsTest : public testing::ServicesTest {
protected:
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events) names.push_back(e.name);
        return names;
    }
    // Backend names carry no chunk suffix: one tracked notification event shows here as
    // notifications_enabled and in EventNames as notifications_enabled.0.
    std::vector<std::string> BackendEventNames() const {
        std::vector<std::string> names;
        for (const auto& r : backend->writePlayerEvent.requests) names.push_back(r.EventName);
        return names;
    }
};

TEST_F(AnalyticsTest, PlatformEventsGoInChunksOfTen) {
    struct Case {
        std::optional<int> parameters;  // none: a null dictionary
        std::vector<std::string> names;
        std::vector<std::size_t> sizes;
    };
    // A null dictionary sends one event under the bare name, while an empty one sends nothing.
    // Otherwise every event gets a suffix, even when a single chunk is enough. With 25 parameters
    // the chunks hold p0 to p9, p10 to p19 and p20 to p24, so the sizes are 10, 10 and 5.
    const Case cases[] = {
        {std::nullopt, {"attribution"}, {0}},
        {0, {}, {}},
        {10, {"attribution.0"}, {10}},
        {11, {"attribution.0", "attribution.1"}, {10, 1}},
        {25, {"attribution.0", "attribution.1", "attribution.2"}, {10, 10, 5}},
    };
    for (const Case& c : cases) {
        // The -1 keeps the null case apart from the case of 0 parameters in a failure message.
        SCOPED_TRACE(c.parameters.value_or(-1));
        // Clearing at the start of a round, not at its end, leaves the 25-parameter events in
        // place for the order check after the loop.
        analytics->events.clear();
        const MyAnalytics::Dictionary dic = Parameters(c.parameters.value_or(0));
        MyAnalytics::TrackCustomOEventOrvel(AnalyticEvents::attribution, c.parameters ? &dic : nullptr);
        EXPECT_EQ(EventNames(), c.names);
        std::vector<std::size_t> sizes;
        for (const auto& e : analytics->events) sizes.push_back(e.parameters.size());
        EXPECT_EQ(sizes, c.sizes);
    }
    // Parameters keep their order across the chunks.
    EXPECT_EQ(analytics->events[2].parameters.front().first, "p20");
}

// tempUDic and udic are static and filled again for each event. An event that only referred to
// them would lose its parameters at the clear, or show the false of the second call, so the first
// event must still read true on both routes.
TEST_F(AnalyticsTest, ReusingTheDictionariesNeverChangesAnEventHandedOver) {
    MyAnalytics::TrackNotificationEnabled(true);
    MyAnalytics::tempUDic.clear();
    MyAnalytics::udic.clear();
    MyAnalytics::TrackNotificationEnabled(false);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "notifications_enabled.0");
    EXPECT_EQ(analytics->events[0].parameters, (platform::EventParameters{{"notif_enabled", true}}));
    ASSERT_EQ(backend->writePlayerEvent.requests.size(), 2u);
    EXPECT_EQ(backend->writePlayerEvent.requests[0].Body, (engine::Json{{"notif_enabled", true}}));
}

// An event tracked while signed out is dropped, not queued: after signing in, the single name
// found belongs to the second call.
TEST_F(AnalyticsTest, BackendPlayerEventsGoOnlyWhileSignedIn) {
    backend->loggedIn = false;
    MyAnalytics::TrackNotificationEnabled(true);
    EXPECT_TRUE(backend->writePlayerEvent.requests.empty());
    backend->loggedIn = true;
    MyAnalytics::TrackNotificationEnabled(true);
    EXPECT_EQ(BackendEventNames(), (std::vector<std::string>{"notifications_enabled"}));
}

// Only an answer whose attribution field is the text false is held back. A missing field, another
// value or text that does not parse as JSON all count as answers worth sending.
TEST_F(AnalyticsTest, AnAttributionAnswerOfFalseIsNotSentAnyOtherIsSentWhole) {
    struct Case {
        const char* data;
        bool sent;
    };
    const Case cases[] = {
        {R"({"attribution":"false"})", false},
        {R"({"attribution":"true","network":"organic"})", true},
        {R"({"network":"organic"})", true},
        {"not json at all", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        backend->writePlayerEvent.requests.clear();
        MyAnalytics::TrackAttribution(c.data);
        ASSERT_EQ(backend->writePlayerEvent.requests.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(backend->writePlayerEvent.requests[0].EventName, "attribution");
            // The answer travels as one string under data, exactly as received, which is why even
            // the text that is not JSON arrives unchanged.
            EXPECT_EQ(backend->writePlayerEvent.requests[0].Body, (engine::Json{{"data", c.data}}));
        }
    }
    // The platform events were not cleared in the loop, so this covers all four cases: attribution
    // answers go to the backend alone.
    EXPECT_TRUE(analytics->events.empty());
}

// The first call asks the platform and keeps the answer, and the second sends from that cache. One
// platform request therefore yields two backend requests.
TEST_F(AnalyticsTest, TheAdvertisingIdIsAskedOnceCachedAndSentOnlyWhenTrackingIsAllowed) {
    advertising->id = "ad-id-1";
    MyAnalytics::TrackAdvertisingId();
    // The id arrives by callback, so the frames let it reach the cache before the second call
    // looks there.
    Frames(3);
    MyAnalytics::TrackAdvertisingId();
    Frames(3);
    EXPECT_EQ(advertising->requests, 1);
    ASSERT_EQ(backend->writePlayerEvent.requests.size(), 2u);
    EXPECT_EQ(backend->writePlayerEvent.requests[0].EventName, "advertising_id");
    EXPECT_EQ(backend->writePlayerEvent.requests[0].Body,
              (engine::Json{{"advertising_id", "ad-id-1"}, {"advertising_type", "Adid"}}));

    // Reset also forgets the cached id, so the next call has to ask the platform again. The
    // request counter is not reset, hence the total of 2 below.
    MyAnalytics::Reset();
    backend->writePlayerEvent.requests.clear();
    advertising->trackingEnabled = false;
    MyAnalytics::TrackAdvertisingId();
    Frames(3);
    EXPECT_EQ(advertising->requests, 2);
    // A refusal is cached like any other answer: the entry exists but is marked as not enabled,
    // and nothing is sent. The assert guards the dereference on the next line.
    ASSERT_TRUE(AdvertisingId::cached);
    EXPECT_FALSE(AdvertisingId::cached->enabled);
    EXPECT_TRUE(backend->writePlayerEvent.requests.empty());
}

TEST_F(AnalyticsTest, TheEventNamesAreTheKindsNames) {
    EXPECT_EQ(MyAnalytics::GetEventName(AnalyticEvents::notifications_enabled), "notifications_enabled");
    EXPECT_EQ(MyAnalytics::GetEventName(AnalyticEvents::attribution), "attribution");
    EXPECT_EQ(MyAnalytics::GetEventName(AnalyticEvents::advertising_id), "advertising_id");
    MyAnalytics::TrackAppStart();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"AppStart"}));
    MyAnalytics::SetUserId("PLAYER1");
    EXPECT_EQ(analytics->userIds, (std::vector<std::string>{"PLAYER1"}));
}

class AttributionTest : public testing::ServicesTest {
protected:
    // Instance() builds the manager from the template registered under pathToResources, so the
    // registration must come before a test first asks for it. The values set here are the ones the
    // tests expect to find in the recorded configuration.
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Templates::Register(std::string(AttributionManager::pathToResources), [] {
            engine::GameObject* root = engine::GameObject::Create("_AttributionManager");
            auto* manager = root->AddComponent<AttributionManager>();
            manager->appGUID_Android = "android-app";
            manager->attributionPartnerName = "partner";
            manager->requestAttributionCallback = true;
            return root;
        });
    }
    void TearDown() override {
        // The registry is static and outlives the test, so the factory is removed before the
        // fixture is taken down.
        engine::Templates::ClearRegistry();
        ServicesTest::TearDown();
    }
};

// The exact list pins the order: configuration comes before the start, and the identity link comes
// last. Deliver then plays the partner's answer through the registered handler, which must end as
// one backend event.
TEST_F(AttributionTest, InitializeConfiguresStartsLinksAndForwardsTheAnswer) {
    AttributionManager* manager = AttributionManager::Instance();
    manager->Initialize("PLAYER1");
    EXPECT_EQ(attribution->calls,
              (std::vector<std::string>{"Configure", "Start", "SetAttributionHandler", "SetIdentityLink"}));
    EXPECT_EQ(attribution->configs[0].appId, "android-app");
    EXPECT_EQ(attribution->configs[0].partnerName, "partner");
    EXPECT_TRUE(attribution->configs[0].retrieveAttribution);
    EXPECT_EQ(attribution->identityLinks[0], (std::map<std::string, std::string>{{"backendid", "PLAYER1"}}));
    attribution->Deliver(R"({"attribution":"organic"})");
    ASSERT_EQ(backend->writePlayerEvent.requests.size(), 1u);
    EXPECT_EQ(backend->writePlayerEvent.requests[0].EventName, "attribution");
}

// The default is written only when the key has no value. The second Initialize finds a different
// string already there and must leave it alone.
TEST_F(AttributionTest, ThePrivacyStringIsWrittenWhenAbsentAndKeptWhenPresent) {
    AttributionManager* manager = AttributionManager::Instance();
    manager->Initialize("PLAYER1");
    EXPECT_EQ(engine::PlayerPrefs::GetString("IABUSPrivacy_String"), "1YNN");
    engine::PlayerPrefs::SetString("IABUSPrivacy_String", "1YYN");
    manager->Initialize("PLAYER1");
    EXPECT_EQ(engine::PlayerPrefs::GetString("IABUSPrivacy_String"), "1YYN");
}

// With no app id at all the identity link is skipped. Once the editor id is set it stands in for
// the empty Android id, and the one recorded link comes from the second call.
TEST_F(AttributionTest, NoIdentityLinkWithoutAnAppIdAndTheEditorIdServesWhenTheAndroidOneIsEmpty) {
    AttributionManager* manager = AttributionManager::Instance();
    manager->appGUID_Android.clear();
    manager->Initialize("PLAYER1");
    EXPECT_TRUE(attribution->identityLinks.empty());
    manager->appGUID_OrvelEditor = "editor-app";
    manager->Initialize("PLAYER1");
    // The latest configuration is read with back(), so the check does not depend on whether the
    // first call, made without an id, recorded one.
    EXPECT_EQ(attribution->configs.back().appId, "editor-app");
    EXPECT_EQ(attribution->identityLinks.size(), 1u);
}

class AdsTest : public testing::ServicesTest {
protected:
    OrvelAdsManager* MakeManager(const char* gameId) {
        engine::GameObject* object = engine::GameObject::Create("OrvelAdsManager");
        // The fields are filled while the object is inactive, because the manager initialises the
        // ads when it wakes. Activating it earlier would initialise with an unset game id.
        object->SetActive(false);
        auto* manager = object->AddComponent<OrvelAdsManager>();
        manager->gameIdAndroid = gameId;
        manager->testMode = false;
        manager->rewardedVideoPlacementId = "rewardedVideo";
        object->SetActive(true);
        return manager;
    }
};

// Five frames are run after the refusal so that a late callback would still be counted.
TEST_F(AdsTest, NotReadyLogsNeverCallsBackAndAnswersFalse) {
    OrvelAdsManager* manager = MakeManager("game-1");
    ads->ready = false;
    engine::LogCapture log;
    int calls = 0;
    EXPECT_FALSE(manager->ShowRewardedAd([&](ShowResult) { ++calls; }));
    Frames(5);
    EXPECT_TRUE(log.Contains("Ad not ready, consider waiting a bit more... or going online"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ads->shown.empty());
}

// The same manager shows three ads in a row, so each result must also leave it ready for the next
// one. The handler refers to got, which lives for one round, so the result is delivered within
// that round.
TEST_F(AdsTest, EachResultReachesTheHandlerOnce) {
    OrvelAdsManager* manager = MakeManager("game-1");
    for (const ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        std::vector<ShowResult> got;
        ASSERT_TRUE(manager->ShowRewardedAd([&](ShowResult r) { got.push_back(r); }));
        ads->Finish(result);
        Frames(3);
        EXPECT_EQ(got, (std::vector<ShowResult>{result}));
    }
    EXPECT_EQ(ads->shown, (std::vector<std::string>(3, "rewardedVideo")));
}

// The newest manager wins here, unlike GameServicesMgr, where a second one destroys itself. The
// second initialisation must carry the new game id.
TEST_F(AdsTest, ASecondManagerReplacesTheInstanceAndInitialisesAgain) {
    MakeManager("game-1");
    OrvelAdsManager* second = MakeManager("game-2");
    EXPECT_EQ(OrvelAdsManager::Instance(), second);
    ASSERT_EQ(ads->initializations.size(), 2u);
    EXPECT_EQ(ads->initializations[1].gameId, "game-2");
    EXPECT_FALSE(ads->initializations[1].testMode);
}

// The desktop service is installed before the manager is made, since waking uses whichever service
// is current. A 3000 ms video is still running after 2.9 s and has ended by 3.1 s. Without a
// chosen result the service never reports an ad as ready.
TEST_F(AdsTest, TheDesktopVideoEndsAfterItsTimeWithTheChosenResultAndNoneIsNeverReady) {
    platform::AdsService::Install(std::make_shared<platform::DesktopAds>(ShowResult::Skipped, 3000));
    OrvelAdsManager* manager = MakeManager("game-1");
    std::vector<ShowResult> got;
    ASSERT_TRUE(manager->ShowRewardedAd([&](ShowResult r) { got.push_back(r); }));
    Seconds(2.9);
    EXPECT_TRUE(got.empty());
    Seconds(0.2);
    EXPECT_EQ(got, (std::vector<ShowResult>{ShowResult::Skipped}));

    platform::AdsService::Install(std::make_shared<platform::DesktopAds>(std::nullopt));
    EXPECT_FALSE(MakeManager("game-1")->IsReady());
}

}  // namespace
}  // namespace drennvale
