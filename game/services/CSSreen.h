#pragma once

namespace drennvale {

// The connection overlay's screens; a value is the screen's index in the monitor's list.
enum class CSSreen {
    NewVersion = 0,
    NotConnected = 1,
    UnderMaintenance = 2,
    DebugPopup = 3,
    OtherLogin = 4,
    AccountExist = 5,
    Banned = 6,
};

// The screens that lock the overlay once shown: NewVersion, UnderMaintenance, OtherLogin, AccountExist,
// Banned.
inline constexpr unsigned kLockingScreens = 0x75;

inline constexpr bool LocksOverlay(CSSreen screen) {
    const int index = static_cast<int>(screen);
    return index >= 0 && index < 32 && ((kLockingScreens >> index) & 1u) != 0;
}

}  // namespace drennvale
