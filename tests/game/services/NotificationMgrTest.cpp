/*
 * These tests simulate the player leaving and returning, and compare the local notifications
 * scheduled in between. On leaving, the manager looks at the loaded profile and schedules
 * come-back, crate, timed reward, daily reward and energy reminders as they apply, and on
 * returning it cancels them all. Delays are worked out on the server clock but added to the device
 * clock, then turned into local time. SetUp silences everything except the three come-back
 * reminders, so each test switches on just the reminder it is about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/NotificationMgr.h"
#include "tests/game/services/ServicesFixture.h"

namespace drennvale {
namespace {

constexpr std::int64_t kServerNow = 1'800'000'000'000;  // the server clock when the player leaves
// The two clocks lie 100'000'000'000 ms apart, more than three years, so a fire time built on the
// wrong one cannot match by chance.
constexpr std::int64_t kDeviceNow = 1'700'000'000'000;  // the device's clock, deliberately another
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// The texts are compared byte for byte, emoji included, and they also serve as the keys by which
// the tests find a notification.
const std::string kComeBack = "Come back, We miss u! \xF0\x9F\x98\xA2";
const std::string kGolden = "Your golden crate is ready to open \xF0\x9F\x99\x83";
const std::string kSilver = "Your silver crate is ready to open \xF0\x9F\x99\x83";
const std::string kForgotten = "You forgot to open a crate \xF0\x9F\x98\xB1";
const std::string kTimeReward = "Your rewards are complete, come and take it \xF0\x9F\x99\x83";
const std::string kDaily = "Your daily reward is ready, come and take it \xF0\x9F\x99\x83";
const std::string kEnergy = "Come Back to the Battle - Your energy is Full!\xE2\x9B\xBD";

class NotificationMgrTest : public testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Application::SetProductName("Drennvale Test");
        platform::DeviceClock::SetNow(kDeviceNow);
        // An offset that is not a whole number of hours makes a UTC time passed off as local show
        // up in the minutes as well.
        platform::DeviceClock::SetUtcOffsetMinutes(90);
        engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
        MyProfile::SetBackendTimestamp(kServerNow);
        // A loaded profile that asks for nothing but the come-back reminders.
        PlayerProfile::loaded = true;
        // Each value here turns one reminder off: no items means no crate reminder, skills at -1
        // rule out the timed reward, full energy needs no refill, and a next claim of 0 leaves no
        // daily wait.
        PlayerProfile::items.clear();
        PlayerProfile::skills.assign(9, -1);
        PlayerProfile::energyData = {};
        PlayerProfile::energyData.energy = PlayerProfile::energyData.maxEnergy = 30;
        PlayerProfile::energyData.rechargeDuration = 5 * kMinute;
        PlayerProfile::dailyRewardController.nextClaim = 0;
    }

    NotificationMgr* MakeManager() {
        // Adding the component wakes the manager, which handles the permission preferences at
        // once, so the product name and clocks are set beforehand.
        return engine::GameObject::Create("NotificationMgr")->AddComponent<NotificationMgr>();
    }
    void GiveItem() { PlayerProfile::items.push_back({EquipType::Weapon, 0, 0, "pistol", "i1", false}); }

    // The texts scheduled since the last cancel, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& n : notifications->scheduled) texts.push_back(n.text);
        return texts;
    }
    // Returns the first match, so for the come-back text, scheduled three times, only the earliest
    // is found. The pointer refers into the scheduled list and is not valid after that list is
    // cleared or grows.
    const platform::LocalNotification* Find(const std::string& text) const {
        for (const auto& n : notifications->scheduled)
            if (n.text == text) return &n;
        return nullptr;
    }
    static platform::LocalDateTime LocalAt(std::int64_t utcMs) { return platform::DeviceClock::ToLocal(utcMs); }
};

TEST_F(NotificationMgrTest, TheFirstRunTurnsNotificationsOnAndWakingCancelsAll) {
    NotificationMgr* manager = MakeManager();
    EXPECT_EQ(PrefsWrapper::GetInt("AskedPermissionNotification"), 1);
    EXPECT_EQ(PrefsWrapper::GetInt("HasNotificationPermission"), 1);
    EXPECT_TRUE(NotificationMgr::NotificationsEnabled());
    EXPECT_EQ(manager->notifTitle, "Drennvale Test");
    // Permission was still 0 when waking cancelled: nothing was asked of the platform yet.
    EXPECT_EQ(notifications->cancels, 0);
}

// The three reminders share one text and differ only in their delay of 2, 7 and 15 days.
TEST_F(NotificationMgrTest, LeavingSchedulesTheComeBackRemindersInLocalTimeWithTheProductName) {
    MakeManager();
    engine::Application::SimulatePause(true);
    ASSERT_EQ(Texts(), (std::vector<std::string>{kComeBack, kComeBack, kComeBack}));
    const std::int64_t days[] = {2, 7, 15};
    for (int i = 0; i < 3; ++i) {
        const auto& n = notifications->scheduled[static_cast<std::size_t>(i)];
        EXPECT_EQ(n.title, "Drennvale Test");
        EXPECT_EQ(n.fireTime, LocalAt(kDeviceNow + days[i] * kDay));
        EXPECT_EQ(n.tag.size(), 10u);
    }
    // 1'700'000'000'000 is 22:13:20 UTC on 14 November 2023; with +1:30 the face shows 23:43:20.
    EXPECT_EQ(notifications->scheduled[0].fireTime, (platform::LocalDateTime{2023, 11, 16, 23, 43, 20}));
}

TEST_F(NotificationMgrTest, TheCrateNotificationsFollowTheCratesReadiness) {
    struct Case {
        const char* name;
        std::int64_t golden, silver;  // reset times as delays from the server clock
        std::vector<std::string> crates;
    };
    // A crate is ready when its reset time is not after the server clock. A crate still waiting
    // gets its own reminder, while ready ones share a single forgotten reminder whether one or
    // both are ready. With golden a minute past and silver three hours ahead, the result is silver
    // followed by forgotten.
    const Case cases[] = {
        {"both ready", 0, -kHour, {kForgotten}},
        {"golden only", -kMinute, 3 * kHour, {kSilver, kForgotten}},
        {"neither", 2 * kHour, 3 * kHour, {kGolden, kSilver}},
    };
    MakeManager();
    GiveItem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifications->scheduled.clear();
        PlayerProfile::rewaredVideoData.goldenCrateResetTime = kServerNow + c.golden;
        PlayerProfile::rewaredVideoData.silverCrateResetTime = kServerNow + c.silver;
        engine::Application::SimulatePause(true);
        std::vector<std::string> expected{kComeBack, kComeBack, kComeBack};
        expected.insert(expected.end(), c.crates.begin(), c.crates.end());
        EXPECT_EQ(Texts(), expected);
        // The golden text occurs only in the last case, where it is due 2 hours after leaving, the
        // same delay as on the server clock. The forgotten reminder has no reset time to wait for
        // and comes a fixed two minutes after leaving.
        if (const auto* golden = Find(kGolden)) {
            EXPECT_EQ(golden->fireTime, LocalAt(kDeviceNow + c.golden));
        }
        if (const auto* forgotten = Find(kForgotten)) {
            EXPECT_EQ(forgotten->fireTime, LocalAt(kDeviceNow + 2 * kMinute));
        }
        // The return ends this round, so that the next case counts as a new departure.
        engine::Application::SimulatePause(false);
    }
}

// Crate readiness alone is not enough: with an empty inventory the crate reminders are left out.
TEST_F(NotificationMgrTest, WithoutItemsNoCrateNotification) {
    MakeManager();
    engine::Application::SimulatePause(true);
    EXPECT_EQ(Find(kForgotten), nullptr);
}

// The running timer covers the first missing point, and only the points after it cost a full
// recharge. At 29 of 30 the delay is the 3 minutes left. At 26 four points are missing, so it is 3
// + 3 * 5 = 18 minutes.
TEST_F(NotificationMgrTest, EnergyOneBelowFullIsDueAfterTheEnergyTimerAlone) {
    MakeManager();
    PlayerProfile::energyData.energy = 29;
    PlayerProfile::energyData.energyTime = kServerNow - 2 * kMinute;  // 3 minutes to the next point
    // Checks the premise first: a recharge of 5 minutes begun 2 minutes ago leaves 3. If this were
    // off, the fire times below would fail for a misleading reason.
    ASSERT_EQ(MyProfile::energyTimer(), 3 * kMinute);
    engine::Application::SimulatePause(true);
    const auto* energy = Find(kEnergy);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->fireTime, LocalAt(kDeviceNow + 3 * kMinute));

    PlayerProfile::energyData.energy = 26;  // three more points at 5 minutes each
    engine::Application::SimulatePause(false);
    notifications->scheduled.clear();
    engine::Application::SimulatePause(true);
    EXPECT_EQ(Find(kEnergy)->fireTime, LocalAt(kDeviceNow + 3 * kMinute + 15 * kMinute));
}

// The daily reward is due at its next claim, 5 hours ahead. The timed reward fills for 8 hours and
// began 1 hour ago, so 7 hours remain, but it is announced only once the skill is held.
TEST_F(NotificationMgrTest, TheTimedRewardNeedsTheBenefitsSkillAndTheDailyRewardItsRemainingTime) {
    MakeManager();
    TitleData::timeRewardData.maxTime = 8 * kHour;
    PlayerProfile::timeReward.startTime = kServerNow - kHour;
    PlayerProfile::dailyRewardController.nextClaim = kServerNow + 5 * kHour;
    engine::Application::SimulatePause(true);
    EXPECT_EQ(Find(kTimeReward), nullptr);
    EXPECT_EQ(Find(kDaily)->fireTime, LocalAt(kDeviceNow + 5 * kHour));

    // Level 0 already counts as having the skill; -1 is the value for not having it.
    PlayerProfile::skills[static_cast<std::size_t>(SkillType::Benefits)] = 0;
    engine::Application::SimulatePause(false);
    notifications->scheduled.clear();
    engine::Application::SimulatePause(true);
    ASSERT_NE(Find(kTimeReward), nullptr);
    EXPECT_EQ(Find(kTimeReward)->fireTime, LocalAt(kDeviceNow + 7 * kHour));
}

// The empty call list covers the toggle, the departure and the return: with permission off the
// platform is not even asked to cancel.
TEST_F(NotificationMgrTest, PermissionZeroSchedulesAndCancelsNothing) {
    MakeManager();
    NotificationMgr::ToggleNotifications(false);
    EXPECT_FALSE(NotificationMgr::NotificationsEnabled());
    engine::Application::SimulatePause(true);
    engine::Application::SimulatePause(false);
    EXPECT_TRUE(notifications->calls.empty());
}

// Without a loaded profile the whole scheduling step is skipped, including reminders that would
// not need profile data.
TEST_F(NotificationMgrTest, AProfileNotLoadedSchedulesNothingNotEvenTheComeBackReminders) {
    MakeManager();
    PlayerProfile::loaded = false;
    engine::Application::SimulatePause(true);
    EXPECT_TRUE(notifications->scheduled.empty());
}

// One of the three come-back reminders is lost to the exception. The crate reminder, which comes
// later in the order, must still get through, so each failure has to be caught on its own.
TEST_F(NotificationMgrTest, AThrowingScheduleIsSwallowedAndTheRestIsStillScheduled) {
    MakeManager();
    GiveItem();
    notifications->throwOnSchedule = 2;
    engine::Application::SimulatePause(true);
    EXPECT_EQ(Texts(), (std::vector<std::string>{kComeBack, kComeBack, kForgotten}));
}

TEST_F(NotificationMgrTest, ComingBackCancelsAllAndAThrowingCancelIsSwallowed) {
    MakeManager();
    engine::Application::SimulatePause(true);
    // Counting from here makes the check independent of any cancels made earlier in the test.
    const int before = notifications->cancels;
    notifications->throwOnCancel = true;
    engine::Application::SimulatePause(false);
    // The attempt is counted although it throws, and the test reaching this line shows that the
    // exception did not escape from the resume handling.
    EXPECT_EQ(notifications->cancels, before + 1);
    EXPECT_EQ(notifications->calls.back(), "CancelAll");
}

// If the second manager still listened for the pause, the three come-back reminders would be
// scheduled twice and the count would be 6.
TEST_F(NotificationMgrTest, ASecondManagerDestroysItselfAndSchedulesNothing) {
    NotificationMgr* first = MakeManager();
    MakeManager();
    EXPECT_EQ(NotificationMgr::Instance(), first);
    engine::Application::SimulatePause(true);
    EXPECT_EQ(Texts().size(), 3u);
}

TEST_F(NotificationMgrTest, AskPermissionMarksTheQuestionAskedOnceOrWhenForced) {
    PrefsWrapper::SetInt("AskedPermissionNotification", 0);
    NotificationMgr::AskPermission(false);
    EXPECT_EQ(PrefsWrapper::GetInt("AskedPermissionNotification"), 1);
    // The 5 acts as a marker, since AskPermission itself writes 1. It survives the unforced call,
    // which shows that nothing was written, and the forced call replaces it.
    PrefsWrapper::SetInt("AskedPermissionNotification", 5);
    NotificationMgr::AskPermission(false);
    EXPECT_EQ(PrefsWrapper::GetInt("AskedPermissionNotification"), 5);
    NotificationMgr::AskPermission(true);
    EXPECT_EQ(PrefsWrapper::GetInt("AskedPermissionNotification"), 1);
}

}  // namespace
}  // namespace drennvale
