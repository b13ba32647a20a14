/*
 * Turns the run's total experience into a level and a fill between two cumulative thresholds.
 * OnUpdateBar computes the target and starts AnimateFill; when the fill reaches 1, LevelUp raises
 * the level, empties the bar and calls OnUpdateBar again for the surplus, so several levels can
 * follow from one gain. The ability choice comes later through a delayed call by name.
 * RestoreFromSaved takes none of these steps and sets level and fill directly.
 */
#include "game/stage/hud/UIXPAndLevelBar.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/Game.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIDamageTextPool.h"

namespace drennvale {

const engine::MethodTable<UIXPAndLevelBar>& UIXPAndLevelBar::Methods() {
    // Invoke names its method by string, so ShowLevelUpPopup has to be listed here.
    static const engine::MethodTable<UIXPAndLevelBar> table{
        {kShowLevelUpPopup, &UIXPAndLevelBar::ShowLevelUpPopup},
    };
    return table;
}

void UIXPAndLevelBar::Awake() {
    SceneInstance::Awake();
    SetFill(0);
    if (engine::Text* text = levelText.get()) text->SetText("Lv.1");
    if (engine::Text* text = levelNumText.get()) text->SetText("1");
}

void UIXPAndLevelBar::SetLevelId(int value) {
    _levelId = value;
    const std::vector<float>* levels = Levels();
    // The level equals the number of thresholds passed: with two thresholds, 0 and 1 read "Lv.1"
    // and "Lv.2", and 2 reads "Max Level".
    const bool max = levels && value == static_cast<int>(levels->size());
    if (engine::Text* text = levelText.get()) text->SetText(max ? "Max Level" : "Lv." + std::to_string(value + 1));
    if (engine::Text* text = levelNumText.get()) text->SetText(max ? "Max" : std::to_string(value + 1));
}

const std::vector<float>* UIXPAndLevelBar::Levels() const {
    Game* game = Game::Current();
    return game ? &game->Data().XPLevels : nullptr;
}

float UIXPAndLevelBar::TargetFill(const std::vector<float>& levels, float x) const {
    const int n = static_cast<int>(levels.size());
    // At the maximum there is no next threshold to read, so the bar counts as full.
    if (_levelId >= n || _levelId < 0) return 1;
    const float next = levels[static_cast<size_t>(_levelId)];
    const float prev = _levelId > 0 ? levels[static_cast<size_t>(_levelId - 1)] : 0.0f;
    // Two equal thresholds make an empty level: it is full as soon as it is reached.
    if (!(next > prev)) return x >= next ? 1.0f : 0.0f;
    // With thresholds 10 and 30 at level 1, 20 experience gives (20 - 10) / (30 - 10) = 0.5.
    // Experience of 30 or more is cut to 30 and gives exactly 1, the value AnimateFill tests for.
    return ((x < next ? x : next) - prev) / (next - prev);
}

void UIXPAndLevelBar::OnUpdateBar() {
    Game* game = Game::Current();
    const std::vector<float>* levels = Levels();
    if (!game || !levels) return;
    if (_levelId >= static_cast<int>(levels->size())) {
        SetFill(1);
        return;
    }
    const float target = TargetFill(*levels, game->xp());
    // The running animation must end first, or two would write the fill. The new one starts from
    // the fill on screen, so the bar does not jump.
    StopFillAnimation();
    if (gameObject()->activeInHierarchy()) animateFillCoroutine = StartRoutine(AnimateFill(fillAmount(), target));
}

engine::Routine UIXPAndLevelBar::AnimateFill(float from, float target) {
    float progress = 0;
    while (progress < 1) {
        progress += kFillSpeed * engine::Time::deltaTime();
        // The last step takes the target itself instead of a Lerp result, so a full bar compares
        // equal to 1 without rounding error.
        const float value = progress >= 1 ? target : engine::Mathf::Lerp(from, target, progress);
        SetFill(value);
        const std::vector<float>* levels = Levels();
        // At the maximum level a full bar is the resting state and must not raise the level again.
        if (value == 1 && levels && _levelId < static_cast<int>(levels->size())) {
            LevelUp();
            // LevelUp may already have started the next animation, so this one must not touch the
            // fill again.
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void UIXPAndLevelBar::LevelUp() {
    // The level goes up before OnUpdateBar below, so the surplus is measured against the next pair
    // of thresholds.
    SetLevelId(_levelId + 1);
    Game* game = Game::Current();
    const CPlayerHealth* player = game ? game->player.get() : CPlayerHealth::Instance();
    if (UIDamageTextPool* texts = UIDamageTextPool::Instance(); texts && player)
        texts->ShowDamageText(player->transform()->position() + engine::Vector3::up * kTextHeight, "Level Up",
                              engine::Color::cyan);
    // The next animation starts from the current fill; left at 1, it would run backward from a
    // full bar.
    SetFill(0);
    // Surplus experience carries over and may raise the level again.
    OnUpdateBar();
    // Each level gained schedules its own choice.
    Invoke(kShowLevelUpPopup, kPopupDelay);
}

void UIXPAndLevelBar::ShowLevelUpPopup() {
    // The skill's value is the number of hit points added, so 0 gives neither heal nor effect.
    const int regenerate = PlayerProfile::GetSkillValue(SkillType::Regenerate);
    if (regenerate > 0) {
        Game* game = Game::Current();
        if (CPlayerHealth* player = game ? game->player.get() : CPlayerHealth::Instance()) {
            player->SetHp(player->hp() + regenerate);
            player->ShowHealVfx();
        }
    }
    UIPopupManagerGame* popups = UIPopupManagerGame::Instance();
    if (!popups) return;
    popups->ShowPopup(PopupType::Levelup);
    popups->TryShowNPC(NPCDialogType::FirstUILevelUp, 0);
}

void UIXPAndLevelBar::RestoreFromSaved() {
    Game* game = Game::Current();
    const std::vector<float>* levels = Levels();
    if (!game || !levels) return;
    const float x = game->xp();
    const int n = static_cast<int>(levels->size());
    // The search starts at the present level and only goes up. With thresholds 10 and 30, 35
    // experience gives level 2, the maximum, while exactly 10 gives level 1 with an empty bar.
    int level = _levelId < 0 ? 0 : _levelId;
    while (level < n && x >= (*levels)[static_cast<size_t>(level)]) ++level;
    SetLevelId(level);
    // An animation left running would overwrite the restored fill and could raise the level once
    // more.
    StopFillAnimation();
    SetFill(TargetFill(*levels, x));
}

void UIXPAndLevelBar::StopFillAnimation() {
    if (animateFillCoroutine.running()) StopRoutine(animateFillCoroutine);
    animateFillCoroutine = {};
}

void UIXPAndLevelBar::Toggle(bool active) {
    if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

float UIXPAndLevelBar::fillAmount() const {
    const engine::Image* image = fill.get();
    return image ? image->fillAmount() : 0.0f;
}

void UIXPAndLevelBar::SetFill(float value) {
    if (engine::Image* image = fill.get()) image->SetFillAmount(value);
}

}  // namespace drennvale
