#pragma once

namespace drennvale {

// The kind of a local notification; notifications are told apart on the device by their tag only.
enum class NotificationId { DeadUser = 0, crate = 1, time_reward = 2, daily_reward = 3, energ_full = 4 };

}  // namespace drennvale
