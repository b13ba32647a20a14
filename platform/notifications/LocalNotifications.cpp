/*
 * Holds the installed notification service, with a desktop one as the default, and implements the
 * fake that records calls and can refuse them.
 */
#include "platform/notifications/LocalNotifications.h"

#include <stdexcept>

#include "platform/ServiceSlot.h"

namespace platform {
namespace {
ServiceSlot<LocalNotifications>& Slot() {
    static ServiceSlot<LocalNotifications> slot([] { return std::make_shared<DesktopNotifications>(); });
    return slot;
}
}  // namespace

std::shared_ptr<LocalNotifications> LocalNotifications::Current() { return Slot().Current(); }
void LocalNotifications::Install(std::shared_ptr<LocalNotifications> service) { Slot().Install(std::move(service)); }

void FakeLocalNotifications::Schedule(const LocalNotification& notification) {
    calls.emplace_back("Schedule");
    // The call just recorded is counted too, so a `throwOnSchedule` of 2 refuses the second call
    // and 0 refuses none. A refused notification is not stored.
    int number = 0;
    for (const std::string& call : calls) number += call == "Schedule";
    if (number == throwOnSchedule) throw std::runtime_error("scheduling refused");
    scheduled.push_back(notification);
}

// The cancellation is counted before it may throw, and `scheduled` keeps its entries.
void FakeLocalNotifications::CancelAll() {
    calls.emplace_back("CancelAll");
    ++cancels;
    if (throwOnCancel) throw std::runtime_error("cancelling refused");
}

}  // namespace platform
