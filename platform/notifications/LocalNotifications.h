#pragma once
// The device's local notifications: schedule one, cancel every one of the application.
#include <memory>
#include <string>
#include <vector>

#include "platform/device/DeviceClock.h"

namespace platform {

struct LocalNotification {
    std::string title;
    std::string text;
    LocalDateTime fireTime;  // on the device's clock
    std::string tag;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Either may throw: the platform's failures reach the caller.
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;

    // The installed service; until one is installed, the desktop one.
    static std::shared_ptr<LocalNotifications> Current();
    static void Install(std::shared_ptr<LocalNotifications> service);
};

// The desktop keeps the scheduled set, for a scenario to print.
class DesktopNotifications final : public LocalNotifications {
public:
    void Schedule(const LocalNotification& notification) override { m_Scheduled.push_back(notification); }
    void CancelAll() override { m_Scheduled.clear(); }
    const std::vector<LocalNotification>& scheduled() const { return m_Scheduled; }

private:
    std::vector<LocalNotification> m_Scheduled;
};

// Records every call for tests; the schedule call numbered `throwOnSchedule` (from 1) throws.
class FakeLocalNotifications final : public LocalNotifications {
public:
    std::vector<LocalNotification> scheduled;  // kept across cancels: every schedule call
    std::vector<std::string> calls;            // "Schedule", "CancelAll"
    int cancels = 0;
    int throwOnSchedule = 0;
    bool throwOnCancel = false;

    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
};

}  // namespace platform
