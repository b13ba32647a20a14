/*
 * Draws one counter from the player profile, with btnType choosing the value and the layout.
 * Energy, SC and HC go through UpdateOrAnimate, which compares the new amount with cachedValue: an
 * animated gain goes to the currency animation with a callback that starts the count-up routine,
 * while a loss or an unanimated refresh is written directly. Level takes its own path and leaves
 * cachedValue alone. Energy also runs a repeating refill timer, restarted by each refresh and
 * cancelled when energy is full or the counter is disabled.
 */
#include "game/ui/UITopBarButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/ScrollRect.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Utils.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/UICurrencyAnimation.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"

namespace drennvale {
namespace {

// A positive div is appended after a slash as the maximum; counters without one pass -1.
std::string CounterText(int value, int div) {
    std::string text = Utils::Utils::GetFormattedNumber(static_cast<std::int32_t>(value));
    if (div > 0) text += "/" + Utils::Utils::GetFormattedNumber(static_cast<std::int32_t>(div));
    return text;
}

void ScrollStore(float verticalPosition) {
    UIScreenManager* screens = UIScreenManager::Instance();
    if (!screens || screens->screensList.empty() || !screens->screensList.front()) return;
    if (auto* scroll = screens->screensList.front()->GetComponentInChildren<engine::ScrollRect>(true))
        scroll->SetVerticalNormalizedPosition(verticalPosition);
}

}  // namespace

const engine::MethodTable<UITopBarButton>& UITopBarButton::Methods() {
    static const engine::MethodTable<UITopBarButton> table{{"UpdateFuelTimer", &UITopBarButton::UpdateFuelTimer}};
    return table;
}

engine::Vector3 UITopBarButton::IconPosition() const {
    return icon ? icon->transform()->position() : transform()->position();
}

int UITopBarButton::CurrentValue() const {
    switch (btnType) {
        case TopBarButtonType::Energy: return PlayerProfile::energyData.energy;
        case TopBarButtonType::SC: return PlayerProfile::sc;
        case TopBarButtonType::HC: return PlayerProfile::hc;
        case TopBarButtonType::Level: break;
    }
    return 0;
}

void UITopBarButton::Awake() {
    if (engine::Text* timer = sndText.get()) timer->gameObject()->SetActive(btnType == TopBarButtonType::Energy);
    // Seeding with the current amount makes the first OnEnable refresh see no difference;
    // otherwise the whole balance would be animated as a gain.
    if (btnType != TopBarButtonType::Level) cachedValue = CurrentValue();
}

void UITopBarButton::OnEnable() { UpdateButton(true); }

void UITopBarButton::OnDisable() { CancelInvoke(); }

// With thresholds 100 and 300, an xp of 150 gives 1 - 150/200 = 0.25. A level outside the table,
// or one with no next threshold, reads as full.
float UITopBarButton::LevelFill(int level, std::int64_t xp) {
    const auto& table = TitleData::levelTable;
    if (level < 0 || static_cast<std::size_t>(level) + 1 >= table.size()) return 1;
    const std::int64_t next = table[static_cast<std::size_t>(level) + 1];
    const std::int64_t span = next - table[static_cast<std::size_t>(level)];
    // Two equal thresholds in a row: the level is already complete.
    if (span <= 0) return 1;
    return 1 - static_cast<float>(next - xp) / static_cast<float>(span);
}

void UITopBarButton::UpdateButton(bool animate) {
    switch (btnType) {
        case TopBarButtonType::Level: {
            const int level = PlayerProfile::level();
            // The level index counts from 0, the label from 1.
            if (btnText) btnText->SetText(Utils::Utils::GetFormattedNumber(static_cast<std::int32_t>(level + 1)));
            if (fill) fill->SetFillAmount(LevelFill(level, PlayerProfile::xp));
            return;
        }
        case TopBarButtonType::Energy:
            UpdateOrAnimate(PlayerProfile::energyData.energy, animate, PlayerProfile::energyData.maxEnergy);
            // Drops the previous schedule before starting a new one, so repeated refreshes do not
            // leave several timers ticking.
            CancelInvoke();
            InvokeRepeating("UpdateFuelTimer", 0, kTimerPeriod);
            return;
        case TopBarButtonType::SC: UpdateOrAnimate(PlayerProfile::sc, animate, -1); return;
        case TopBarButtonType::HC: UpdateOrAnimate(PlayerProfile::hc, animate, -1); return;
    }
}

void UITopBarButton::SetValue(float value, int div) {
    // The count-up passes fractions, so the label rounds them while the fill uses the exact value
    // and moves smoothly. An amount above div keeps its real number in the label, but the fill
    // stops at 1.
    if (btnText) btnText->SetText(CounterText(static_cast<int>(std::lround(value)), div));
    if (div > 0 && fill) fill->SetFillAmount(std::clamp(value / static_cast<float>(div), 0.0f, 1.0f));
}

void UITopBarButton::UpdateOrAnimate(int amount, bool animate, int div) {
    UICurrencyAnimation* animations = UICurrencyAnimation::Instance();
    if (animations) animations->Stop(btnType);
    // An older gain still counting up would otherwise overwrite what is written now.
    if (m_CountUp.running()) StopRoutine(m_CountUp);
    m_CountUp = {};
    const int start = cachedValue;
    const int delta = amount - start;
    // Recorded before any count-up has run, so a refresh arriving in the middle measures its
    // change from this amount and not from the number on screen.
    cachedValue = amount;
    // With 100 cached and a new amount of 70, delta is -30: 70 is written at once and the loss is
    // shown. A delta of 0 only rewrites the text.
    if (delta <= 0 || !animate) {
        SetValue(static_cast<float>(amount), div);
        if (!animate || delta == 0) return;
        if (animations)
            animations->Show(btnType, UICurrencyAnimation::AnimationType::substract, IconPosition(), nullptr, delta);
        return;
    }
    engine::Ref<UITopBarButton> self = this;
    const bool shown = animations && animations->Show(
                                         btnType, UICurrencyAnimation::AnimationType::add, IconPosition(),
                                         [self, start, amount, div] {
                                             UITopBarButton* button = self.get();
                                             // The counter may be gone or hidden when the callback
                                             // runs. Returning loses nothing: cachedValue already
                                             // holds the new amount, and the next OnEnable writes
                                             // it.
                                             if (!button || !button->gameObject()->activeInHierarchy()) return;
                                             button->m_CountUp =
                                                 button->StartRoutine(button->IncrementAnimation(start, amount, div));
                                         },
                                         0);
    // A gain that cannot be shown (the menu hidden during a stage) is written at once.
    if (!shown) SetValue(static_cast<float>(amount), div);
}

engine::Routine UITopBarButton::IncrementAnimation(int start, int end, int div) {
    float progress = 0;
    while (true) {
        progress += kCountUpSpeed * engine::Time::unscaledDeltaTime();
        // Capped so that a long frame cannot count past `end`. From 100 to 200, a progress of 0.5
        // shows 150.
        const float t = std::min(progress, 1.0f);
        SetValue(static_cast<float>(start) + static_cast<float>(end - start) * t, div);
        if (progress >= 1) co_return;
        co_await engine::NextFrame();
    }
}

std::string UITopBarButton::FormatRefill(std::int64_t milliseconds) {
    // Whole seconds only: 3909999 ms becomes 3909 s, which is 1 hour, 5 minutes and 9 seconds.
    const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
    const std::int64_t hours = seconds / 3600;
    char buffer[48];
    if (hours > 0)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(seconds / 60 % 60),
                      static_cast<long long>(seconds % 60));
    return buffer;
}

void UITopBarButton::UpdateFuelTimer() {
    engine::Text* timer = sndText.get();
    if (!timer) return;
    // Full energy needs no countdown, so the text is cleared and the ticks end until the next
    // UpdateButton starts them again.
    if (PlayerProfile::energyData.IsFull()) {
        timer->SetText({});
        CancelInvoke();
        return;
    }
    timer->SetText(FormatRefill(MyProfile::energyTimer()));
}

void UITopBarButton::OnClickButton() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    switch (btnType) {
        case TopBarButtonType::HC:
        case TopBarButtonType::SC:
            if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(ScreenType::Store);
            // The two currencies go to opposite ends of the store's scroll range: HC to 1, SC to
            // 0.
            ScrollStore(btnType == TopBarButtonType::HC ? 1.0f : 0.0f);
            return;
        case TopBarButtonType::Energy:
            if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->ShowPopup(PopupType::BuyEnergy);
            return;
        case TopBarButtonType::Level: return;
    }
}

}  // namespace drennvale
