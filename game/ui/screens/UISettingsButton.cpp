/*
 * Drives one on/off switch whose kind is settingType. Read asks the system behind the setting for
 * its state and Write changes it there, so bValue is only a copy, used for the next toggle and for
 * the on and off graphics. A click flips bValue, writes it and then runs UpdateSettingButton,
 * which reads the state back; the button therefore shows what the system reports, not what was
 * requested.
 */
#include "game/ui/screens/UISettingsButton.h"

#include <cctype>

#include "engine/app/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/core/AutoQuality.h"
#include "game/core/sound/MixLevels.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/services/NotificationMgr.h"

namespace drennvale {

std::string ToString(SettingType type) {
    switch (type) {
        case SettingType::None: return "None";
        case SettingType::Music: return "Music";
        case SettingType::Sfx: return "Sfx";
        case SettingType::HD: return "HD";
        case SettingType::Notifications: return "Notifications";
    }
    // Reached for a value outside the enum: 9 gives "9", so the error log can still name it.
    return std::to_string(static_cast<int>(type));
}

std::optional<bool> UISettingsButton::Read(SettingType type) {
    switch (type) {
        // The mixer keeps a muted flag while the switch shows sound as on, so both Read and Write
        // negate it.
        case SettingType::Music: return !MixLevels::Instance()->MusicMuted();
        case SettingType::Sfx: return !MixLevels::Instance()->SfxMuted();
        // Only the exact high level counts as on; a different level reads as off.
        case SettingType::HD: return engine::QualitySettings::GetQualityLevel() == kHighQuality;
        case SettingType::Notifications: return NotificationMgr::NotificationsEnabled();
        case SettingType::None: break;
    }
    return std::nullopt;
}

// False means the kind has no setting behind it and nothing was changed.
bool UISettingsButton::Write(SettingType type, bool on) {
    switch (type) {
        case SettingType::Music: MixLevels::Instance()->SetMusicMuted(!on); return true;
        case SettingType::Sfx: MixLevels::Instance()->SetSfxMuted(!on); return true;
        case SettingType::HD:
            engine::QualitySettings::SetQualityLevel(on ? kHighQuality : kLowQuality);
            // The player's choice stops the automatic drop for good, so it is kept even if the process dies.
            PrefsWrapper::SetInt(AutoQuality::kQualityChangedKey, 1);
            PrefsWrapper::Save();
            return true;
        case SettingType::Notifications: NotificationMgr::ToggleNotifications(on); return true;
        case SettingType::None: break;
    }
    return false;
}

void UISettingsButton::OnEnable() { UpdateSettingButton(); }

void UISettingsButton::UpdateSettingButton() {
    const std::optional<bool> state = Read(settingType);
    // An unknown kind leaves bValue and the widgets as they were.
    if (!state) {
        engine::Log::Error("undefined settingType ", ToString(settingType));
        return;
    }
    bValue = *state;
    if (engine::Text* name = settingName.get()) {
        std::string text = ToString(settingType);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        name->SetText(text);
    }
    if (engine::GameObject* on = settingOn.get()) on->SetActive(bValue);
    if (engine::GameObject* off = settingOff.get()) off->SetActive(!bValue);
}

void UISettingsButton::OnClickToggleSetting() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    bValue = !bValue;
    if (!Write(settingType, bValue)) engine::Log::Error("undefined settingType ", ToString(settingType));
    UpdateSettingButton();
}

}  // namespace drennvale
