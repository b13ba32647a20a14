/*
 * Moves currency icons on screen in steps of unscaled time. Show turns a request into an entry of
 * `animations`: a loss goes straight to ShowInternal, while a gain first waits in a routine kept
 * in `waitingRoutines` until no menu popup is open. ShowInternal finds or builds the one animation
 * for that currency and direction, and Update then steps it until it stops itself. Stop and
 * StopAll have to clear both places, since a gain lives in the routine first and in the animation
 * afterwards.
 */
#include "game/ui/UICurrencyAnimation.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetStore.h"
#include "game/ui/UIPopupManagerMain.h"

namespace drennvale {
namespace {

bool MenuPopupShowing() {
    const UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    return popups && popups->IsShowing();
}

void SetShown(engine::Component* component, bool shown) {
    // A null component is ignored, which covers icons that MakeIcon could not create.
    if (component && component->gameObject()->activeSelf() != shown) component->gameObject()->SetActive(shown);
}

}  // namespace

// ---- Gain ----

void UICurrencyAnimation::AddAnimation::Show(const engine::Vector3& to, std::function<void()> onArrived, int) {
    // A call during a running gain restarts it: the icons scatter anew and the new callback
    // replaces the old one, which is not run.
    callback = std::move(onArrived);
    target = to;
    for (const engine::Ref<engine::RectTransform>& icon : items) {
        if (!icon) continue;
        const engine::Vector2 spot = engine::Random::insideUnitCircle() * spawnRadius;
        // The scatter is in anchored coordinates, around the icon's anchor, while `target` and the
        // flight use the positions of SetPosition.
        icon->SetAnchoredPosition3D({spot.x, spot.y, 0});
        SetShown(icon.get(), true);
    }
    m_Flying = false;
    m_Time = 0;
    running = true;
}

void UICurrencyAnimation::AddAnimation::Step(float dt) {
    if (!m_Flying) {
        // With showTime 1 and steps of 0.25 s, four steps of 2.5 units drift each icon 10 units
        // down; the fifth step starts the flight.
        if (m_Time < showTime) {
            m_Time += dt;
            for (const engine::Ref<engine::RectTransform>& icon : items)
                if (icon) icon->SetAnchoredPosition(icon->anchoredPosition() - engine::Vector2(0, kDriftSpeed * dt));
            return;
        }
        // Start points are taken after the drift, so the flight leaves from where the icons stand.
        // There is no return here: the same step already makes the first move.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]) m_Start[i] = items[i]->position();
        m_Flying = true;
        m_Time = 0;
    }
    // Tested before time advances, so the step that puts the icons on the target at t = 1 gets its
    // own frame, and the next one hides them and reports the arrival.
    if (m_Time >= lerpTime) {
        // Taken before Stop clears it; the count-up it starts may refresh this very animation.
        std::function<void()> arrived = std::move(callback);
        Stop();
        if (arrived) arrived();
        return;
    }
    m_Time += dt;
    const float t = lerpTime > 0 ? std::clamp(m_Time / lerpTime, 0.0f, 1.0f) : 1.0f;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetPosition(engine::Vector3::Lerp(m_Start[i], target, t));
}

void UICurrencyAnimation::AddAnimation::Stop() {
    for (const engine::Ref<engine::RectTransform>& icon : items) SetShown(icon.get(), false);
    callback = nullptr;
    running = false;
}

// ---- Loss ----

void UICurrencyAnimation::SubstractAnimation::Show(const engine::Vector3& to, std::function<void()>, int amount) {
    if (engine::RectTransform* icon = item.get()) {
        icon->SetPosition(to);
        SetShown(icon, true);
    }
    if (text) text->SetText(Utils::Utils::GetFormattedNumber(static_cast<std::int32_t>(amount)));
    m_Started = false;
    running = true;
}

void UICurrencyAnimation::SubstractAnimation::Step(float dt) {
    engine::RectTransform* icon = item.get();
    // The first step lowers the icon by kLossDrop at once, from the position Show gave it. With
    // lerpTime 2 it then sinks 50 * 2 = 100 units more, about 120 in all.
    if (!m_Started) {
        m_Started = true;
        m_Time = 0;
        if (icon) icon->SetAnchoredPosition(icon->anchoredPosition() - engine::Vector2(0, kLossDrop));
    }
    if (m_Time >= lerpTime) {
        Stop();
        return;
    }
    m_Time += dt;
    if (icon) icon->SetAnchoredPosition(icon->anchoredPosition() - engine::Vector2(0, kLossSpeed * dt));
}

void UICurrencyAnimation::SubstractAnimation::Stop() {
    SetShown(item.get(), false);
    running = false;
}

// ---- The component ----

bool UICurrencyAnimation::Show(TopBarButtonType currencyType, AnimationType animType, const engine::Vector3& target,
                               std::function<void()> callback, int amount) {
    if (!gameObject()->activeInHierarchy()) return false;
    if (animType == AnimationType::add) {
        waitingRoutines[currencyType] = StartRoutine(ShowWhenAvailable(currencyType, target, std::move(callback)));
        return true;
    }
    // A loss gets no callback, and the result is true even when an open popup keeps it from being
    // shown.
    if (!MenuPopupShowing()) ShowInternal(animType, currencyType, target, nullptr, amount);
    return true;
}

// The target and the callback are taken by value because the routine can outlive the call to Show
// that supplied them.
engine::Routine UICurrencyAnimation::ShowWhenAvailable(TopBarButtonType currencyType, engine::Vector3 target,
                                                       std::function<void()> callback) {
    while (MenuPopupShowing()) co_await engine::RealSeconds(kPopupPoll);
    // The waiting entry goes first; from here Stop reaches the gain through `animations`.
    waitingRoutines.erase(currencyType);
    ShowInternal(AnimationType::add, currencyType, target, std::move(callback), 0);
}

void UICurrencyAnimation::ShowInternal(AnimationType animType, TopBarButtonType currencyType,
                                       const engine::Vector3& target, std::function<void()> callback, int amount) {
    AnimationBase* animation = nullptr;
    // An animation is built on first use and then reused, so its timings and radius stay as they
    // were at creation.
    for (const auto& made : animations)
        if (made->currencyType == currencyType && made->animType == animType) animation = made.get();
    if (!animation) {
        if (animType == AnimationType::add) {
            auto gain = std::make_unique<AddAnimation>(currencyType, lerpTime, showTime, spawnRadius);
            for (auto& icon : gain->items) icon = MakeIcon(currencyType, false);
            animation = gain.get();
            animations.push_back(std::move(gain));
        } else {
            auto loss = std::make_unique<SubstractAnimation>(currencyType, lerpTime);
            loss->item = MakeIcon(currencyType, true);
            if (loss->item) loss->text = loss->item->GetComponentInChildren<engine::Text>(true);
            animation = loss.get();
            animations.push_back(std::move(loss));
        }
    }
    animation->Show(target, std::move(callback), amount);
}

engine::RectTransform* UICurrencyAnimation::MakeIcon(TopBarButtonType currencyType, bool withText) {
    engine::GameObject* root = engine::Instantiate(imagePrefab, transform());
    if (!root) return nullptr;
    // Hidden until an animation's Show, so a new icon does not appear before it has been placed.
    root->SetActive(false);
    const AssetManager* assets = &AssetStore::Get();
    // Without both tables the icon keeps the prefab's look, as it does for Level.
    if (auto* image = root->GetComponent<engine::Image>(); image && assets && assets->sprites && assets->colors) {
        switch (currencyType) {
            case TopBarButtonType::Energy:
                image->SetSprite({assets->sprites->energyIcon});
                image->SetColor(assets->colors->iconEnergy);
                break;
            case TopBarButtonType::SC:
                image->SetSprite({assets->sprites->scIcon});
                image->SetColor(assets->colors->iconSC);
                break;
            case TopBarButtonType::HC:
                image->SetSprite({assets->sprites->hcIcon});
                image->SetColor(assets->colors->iconHC);
                break;
            case TopBarButtonType::Level: break;
        }
    }
    if (auto* label = root->GetComponentInChildren<engine::Text>(true)) label->gameObject()->SetActive(withText);
    return engine::RectTransform::Of(root);
}

void UICurrencyAnimation::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    for (const auto& animation : animations) animation->Animate(dt);
}

void UICurrencyAnimation::Stop(TopBarButtonType type) {
    for (const auto& animation : animations)
        if (animation->currencyType == type) animation->Stop();
    auto waiting = waitingRoutines.find(type);
    if (waiting == waitingRoutines.end()) return;
    // A handle whose routine has already finished is just dropped from the map.
    if (waiting->second.running()) StopRoutine(waiting->second);
    waitingRoutines.erase(waiting);
}

void UICurrencyAnimation::StopAll() {
    for (const auto& animation : animations) animation->Stop();
    for (auto& [type, routine] : waitingRoutines)
        if (routine.running()) StopRoutine(routine);
    waitingRoutines.clear();
}

}  // namespace drennvale
