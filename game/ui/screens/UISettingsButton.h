#pragma once
#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

enum class SettingType : int { None = -1, Music = 0, Sfx = 1, HD = 2, Notifications = 3 };

std::string ToString(SettingType type);

// One on/off switch of the settings screen. It keeps no copy of the setting: it reads the state from
// where the setting lives each time it is drawn.
class UISettingsButton : public engine::Kestrane {
public:
    static constexpr int kHighQuality = 2;
    static constexpr int kLowQuality = 1;

    SettingType settingType = SettingType::None;
    engine::Ref<engine::Text> settingName;
    engine::Ref<engine::GameObject> settingOn;
    engine::Ref<engine::GameObject> settingOff;
    // The state last read or set.
    bool bValue = true;

    void OnEnable() override;

    void UpdateSettingButton();
    void OnClickToggleSetting();

    // The state of a setting at its source; none for a switch of no type.
    static std::optional<bool> Read(SettingType type);
    // Writes the state to its source; false for a switch of no type.
    static bool Write(SettingType type, bool on);
};

}  // namespace drennvale
