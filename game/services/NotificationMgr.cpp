/*
 * Keeps the device's local notifications in step with the profile: pausing or destroying the
 * registered manager cancels the old set and schedules a new one, and resuming cancels it.
 * CancelAndCreate drives this, and the Create methods each work out a delay and hand a UTC time to
 * ScheduleNotification. Delays for crates and the time reward are measured on the server clock and
 * then added to the device clock, so a wrongly set device clock doesn't change the wait.
 * Cancelling and scheduling both depend on Acting, which needs registration and the stored
 * permission.
 */
#include "game/services/NotificationMgr.h"

#include <cstdio>
#include <exception>

#include "engine/app/Application.h"
#include "engine/math/Random.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaturatingMath.h"
#include "game/data/TitleData.h"
#include "platform/device/DeviceClock.h"
#include "platform/notifications/LocalNotifications.h"

namespace drennvale {
namespace {

constexpr const char* kAsked = "AskedPermissionNotification";
constexpr const char* kPermission = "HasNotificationPermission";

// Both are needed before planning: the profile data holds the times, and MyProfile supplies the
// server clock and the energy timer.
bool ProfileReady() { return MyProfile::Instance() && PlayerProfile::loaded; }

// A server time as a delay from the server clock, in ms.
std::int64_t ServerDelay(std::int64_t serverTime) { return SubSat(serverTime, MyProfile::backendTimestamp()); }

// The text must contain "{0}": without it find returns npos and replace throws std::out_of_range.
std::string WithEmoji(const char* text, const char* emoji) {
    std::string out(text);
    out.replace(out.find("{0}"), 3, emoji);
    return out;
}

}  // namespace

void NotificationMgr::Awake() {
    notifTitle = engine::Application::productName();
    // A second manager removes itself before registering. Its m_Registered stays false, so its
    // OnDestroy leaves the first one's notifications alone.
    if (NotificationMgr* registered = s_Instance.get(); registered && registered != this) {
        engine::Object::DestroyImmediate(gameObject());
        return;
    }
    s_Instance = this;
    // Set before CancelAll, which does nothing while Acting is false.
    m_Registered = true;
    CancelAll();
    engine::Object::DontDestroyOnLoad(gameObject());
    // Permission defaults to on just once. Later starts find the asked flag set and keep what
    // ToggleNotifications stored.
    if (PrefsWrapper::GetInt(kAsked) == 0) {
        PrefsWrapper::SetInt(kAsked, 1);
        PrefsWrapper::SetInt(kPermission, 1);
        PrefsWrapper::Save();
    }
}

void NotificationMgr::OnDestroy() {
    if (!m_Registered) return;
    // Has to run while m_Registered is still true, or Acting would block both the cancel and the
    // new set.
    CancelAndCreate();
    m_Registered = false;
}

void NotificationMgr::OnApplicationPause(bool paused) {
    if (!m_Registered) return;
    if (paused)
        CancelAndCreate();
    else
        CancelAll();
}

void NotificationMgr::CancelAndCreate() {
    // Checked before cancelling, so a profile that isn't loaded leaves the notifications already
    // on the device in place instead of emptying the set.
    if (!ProfileReady()) return;
    CancelAll();
    CreateAllNotifications();
}

// Stores the choice only. Switching on schedules nothing by itself; the set appears when
// CreateAllNotifications next runs, for example on the next pause.
void NotificationMgr::ToggleNotifications(bool on) {
    PrefsWrapper::SetInt(kPermission, on ? 1 : 0);
    PrefsWrapper::Save();
}

bool NotificationMgr::NotificationsEnabled() { return PrefsWrapper::GetInt(kPermission) == 1; }

void NotificationMgr::AskPermission(bool force) {
    if (PrefsWrapper::GetInt(kAsked) != 0 && !force) return;
    PrefsWrapper::SetInt(kAsked, 1);
    PrefsWrapper::Save();
}

bool NotificationMgr::Acting() const { return m_Registered && PrefsWrapper::GetInt(kPermission) > 0; }

void NotificationMgr::CancelAll() {
    if (!Acting()) return;
    try {
        platform::LocalNotifications::Current()->CancelAll();
    } catch (const std::exception&) {
        // The platform's failure changes nothing here.
    }
}

void NotificationMgr::CreateAllNotifications() {
    if (!Acting()) return;
    // Read once, so the fire times of the whole set count from the same moment.
    const std::int64_t now = platform::DeviceClock::NowUtcMs();
    CreateComeBack(now);
    CreateCrates(now);
    CreateTimeReward(now);
    CreateDailyReward(now);
    CreateEnergy(now);
}

// Needs no profile, as it counts from the device clock alone: the first of the three reminders
// fires 2 * 86,400,000 = 172,800,000 ms from now.
void NotificationMgr::CreateComeBack(std::int64_t now) {
    const std::string text = WithEmoji("Come back, We miss u! {0}", "\xF0\x9F\x98\xA2");
    for (const std::int64_t days : {2, 7, 15})
        ScheduleNotification(NotificationId::DeadUser, notifTitle, text, AddSat(now, days * kDayMs));
}

void NotificationMgr::CreateCrates(std::int64_t now) {
    if (!ProfileReady() || PlayerProfile::items.empty()) return;
    const char* ready = "\xF0\x9F\x99\x83";
    const std::int64_t golden = ServerDelay(PlayerProfile::rewaredVideoData.goldenCrateResetTime);
    const std::int64_t silver = ServerDelay(PlayerProfile::rewaredVideoData.silverCrateResetTime);
    if (golden > 0)
        ScheduleNotification(NotificationId::crate, notifTitle,
                             WithEmoji("Your golden crate is ready to open {0}", ready), AddSat(now, golden));
    if (silver > 0)
        ScheduleNotification(NotificationId::crate, notifTitle,
                             WithEmoji("Your silver crate is ready to open {0}", ready), AddSat(now, silver));
    // One reminder covers both crates, even when both are already open to take. With golden due in
    // an hour and silver past its time, the player gets this one after two minutes and the golden
    // one after an hour.
    if (golden <= 0 || silver <= 0)
        ScheduleNotification(NotificationId::crate, notifTitle,
                             WithEmoji("You forgot to open a crate {0}", "\xF0\x9F\x98\xB1"),
                             AddSat(now, kForgottenCrateMs));
}

void NotificationMgr::CreateTimeReward(std::int64_t now) {
    if (!ProfileReady() || PlayerProfile::GetSkillLevel(SkillType::Benefits) == -1) return;
    // Time left until the reward is full: started 40 minutes ago with a maxTime of 60 minutes, it
    // fires in 20. Zero or less means it is already full, and no notification is made.
    const std::int64_t delay =
        ServerDelay(AddSat(PlayerProfile::timeReward.startTime, TitleData::timeRewardData.maxTime));
    if (delay <= 0) return;
    ScheduleNotification(NotificationId::time_reward, notifTitle,
                         WithEmoji("Your rewards are complete, come and take it {0}", "\xF0\x9F\x99\x83"),
                         AddSat(now, delay));
}

void NotificationMgr::CreateDailyReward(std::int64_t now) {
    if (!ProfileReady()) return;
    const std::int64_t remaining = PlayerProfile::dailyRewardController.RemainingTime();
    if (remaining <= 0) return;
    ScheduleNotification(NotificationId::daily_reward, notifTitle,
                         WithEmoji("Your daily reward is ready, come and take it {0}", "\xF0\x9F\x99\x83"),
                         AddSat(now, remaining));
}

void NotificationMgr::CreateEnergy(std::int64_t now) {
    if (!ProfileReady()) return;
    const PlayerProfile::EnergyData& energy = PlayerProfile::energyData;
    if (energy.IsFull()) return;
    // The last missing point is left out here because energyTimer() covers it below. With a
    // maximum of 20, energy 17, 300,000 ms a point and 120,000 on the timer, two points remain and
    // the delay is 720,000 ms, or 12 minutes. The cast comes first so the subtraction is done in
    // 64 bits.
    const std::int64_t points = static_cast<std::int64_t>(energy.maxEnergy) - energy.energy - 1;
    const std::int64_t delay = AddSat(MulSat(energy.rechargeDuration, points), std::int64_t{MyProfile::energyTimer()});
    ScheduleNotification(NotificationId::energ_full, notifTitle,
                         WithEmoji("Come Back to the Battle - Your energy is Full!{0}", "\xE2\x9B\xBD"),
                         AddSat(now, delay));
}

// The kind isn't passed to the platform. A random tag is drawn instead, so two notifications of
// one kind, such as both crates, don't share a tag except by a chance repeat.
void NotificationMgr::ScheduleNotification(NotificationId /*notificationId*/, const std::string& title,
                                           const std::string& text, std::int64_t dateTime) {
    if (!Acting()) return;
    try {
        platform::LocalNotification notification;
        // Callers pass UTC, while the notification takes its fire time in local time.
        notification.fireTime = platform::DeviceClock::ToLocal(dateTime);
        notification.text = text;
        // The largest int has ten digits, so the padded number and its terminator fit.
        char tag[16];
        std::snprintf(tag, sizeof tag, "%010d", engine::Random::Range(0, 2147483647));
        notification.tag = tag;
        notification.title = title;
        platform::LocalNotifications::Current()->Schedule(notification);
    } catch (const std::exception&) {
        // One refused notification leaves the others of the set to be scheduled.
    }
}

}  // namespace drennvale
