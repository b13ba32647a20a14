#pragma once
#include <cstdint>
#include <string>

#include "engine/world/GameObject.h"
#include "game/services/NotificationId.h"

namespace drennvale {

// The device's local notifications that call the player back. The whole set is made when the application
// goes to the background (or the manager goes) and all are cancelled when it comes back, so the device
// always holds the set of the profile as the player left it.
class NotificationMgr : public engine::Kestrane {
public:
    static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
    static constexpr std::int64_t kForgottenCrateMs = 2LL * 60 * 1000;

    std::string notifTitle = "Velmorrane";

    static NotificationMgr* Instance() { return s_Instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    static void ToggleNotifications(bool on);
    static bool NotificationsEnabled();
    static void AskPermission(bool force);

    void CreateAllNotifications();
    // `dateTime` in ms since 1970, UTC.
    void ScheduleNotification(NotificationId notificationId, const std::string& title, const std::string& text,
                              std::int64_t dateTime);

private:
    bool Acting() const;
    void CancelAll();
    void CancelAndCreate();
    void CreateComeBack(std::int64_t now);
    void CreateCrates(std::int64_t now);
    void CreateTimeReward(std::int64_t now);
    void CreateDailyReward(std::int64_t now);
    void CreateEnergy(std::int64_t now);

    bool m_Registered = false;
    static inline engine::Ref<NotificationMgr> s_Instance;
};

}  // namespace drennvale
