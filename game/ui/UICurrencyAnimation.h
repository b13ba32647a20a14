#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/template/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/ui/TopBarButtonType.h"

namespace drennvale {

// The top bar's gain and loss effects: a gain scatters eight currency icons that drift down and then fly
// onto the counter's icon, after which the counter counts up; a loss shows the amount lost under the
// counter, sinking away. Real time throughout, so it plays while the game is held at time scale 0.
class UICurrencyAnimation : public SceneInstance<UICurrencyAnimation> {
public:
    enum class AnimationType { add = 0, substract = 1 };
    static constexpr int kAddIcons = 8;
    static constexpr float kPopupPoll = 0.2f;  // seconds of real time between checks for open popups
    static constexpr float kDriftSpeed = 10;   // canvas units per second
    static constexpr float kLossDrop = 20;
    static constexpr float kLossSpeed = 50;

    class AnimationBase {
    public:
        AnimationBase(AnimationType type, TopBarButtonType currency) : animType(type), currencyType(currency) {}
        virtual ~AnimationBase() = default;
        virtual void Show(const engine::Vector3& target, std::function<void()> callback, int amount) = 0;
        virtual void Stop() = 0;
        // One step of the running sequence, `dt` seconds of real time after the last.
        void Animate(float dt) {
            if (running) Step(dt);
        }

        AnimationType animType;
        TopBarButtonType currencyType;
        bool running = false;

    protected:
        virtual void Step(float dt) = 0;
    };

    class AddAnimation final : public AnimationBase {
    public:
        AddAnimation(TopBarButtonType currency, float lerp, float show, float radius)
            : AnimationBase(AnimationType::add, currency), lerpTime(lerp), showTime(show), spawnRadius(radius) {}
        void Show(const engine::Vector3& target, std::function<void()> callback, int amount) override;
        void Stop() override;

        std::array<engine::Ref<engine::RectTransform>, kAddIcons> items;
        engine::Vector3 target;
        float lerpTime, showTime, spawnRadius;
        std::function<void()> callback;

    protected:
        void Step(float dt) override;

    private:
        bool m_Flying = false;
        float m_Time = 0;
        std::array<engine::Vector3, kAddIcons> m_Start{};
    };

    class SubstractAnimation final : public AnimationBase {
    public:
        SubstractAnimation(TopBarButtonType currency, float lerp)
            : AnimationBase(AnimationType::substract, currency), lerpTime(lerp) {}
        void Show(const engine::Vector3& target, std::function<void()> callback, int amount) override;
        void Stop() override;

        engine::Ref<engine::RectTransform> item;
        engine::Ref<engine::Text> text;
        float lerpTime;

    protected:
        void Step(float dt) override;

    private:
        bool m_Started = false;
        float m_Time = 0;
    };

    float spawnRadius = 100;
    float lerpTime = 2;
    float showTime = 1;
    std::vector<std::unique_ptr<AnimationBase>> animations;
    std::map<TopBarButtonType, engine::RoutineHandle> waitingRoutines;
    engine::TemplateHandle imagePrefab;

    // Starts a change of a counter. A gain waits until no menu popup is open; a loss with a popup open is
    // not shown. False when nothing can be shown because this object is inactive (the callback never
    // runs), so the caller writes its value itself.
    bool Show(TopBarButtonType currencyType, AnimationType animType, const engine::Vector3& target,
              std::function<void()> callback, int amount);
    // Ends every animation of that currency at once and cancels its waiting gain; no callback runs.
    void Stop(TopBarButtonType type);
    void StopAll();

    void Update() override;
    void OnDisable() override { StopAll(); }

private:
    engine::Routine ShowWhenAvailable(TopBarButtonType currencyType, engine::Vector3 target,
                                      std::function<void()> callback);
    void ShowInternal(AnimationType animType, TopBarButtonType currencyType, const engine::Vector3& target,
                      std::function<void()> callback, int amount);
    engine::RectTransform* MakeIcon(TopBarButtonType currencyType, bool withText);
};

}  // namespace drennvale
