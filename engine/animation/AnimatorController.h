#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/MethodTable.h"

namespace engine {

// Stable 32-bit FNV-1a hash of a parameter or state name; constexpr so game code can keep hashes as
// compile-time constants. `seed` continues an earlier hash (a path built piece by piece).
inline constexpr uint32_t kAnimatorHashSeed = 2166136261u;
constexpr uint32_t AnimatorHashAppend(uint32_t seed, std::string_view text) {
    for (char c : text) {
        seed ^= static_cast<uint8_t>(c);
        seed *= 16777619u;
    }
    return seed;
}
constexpr int AnimatorHash(std::string_view name) {
    return static_cast<int>(AnimatorHashAppend(kAnimatorHashSeed, name));
}

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A named call at a point of a clip, sent as a message to every component of the animator's object.
// `parameterKind` says which parameter goes with it; a receiver without that parameter still gets the
// call without one.
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string functionName;
    MessageArgKind parameterKind = MessageArgKind::None;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

// A state of the base layer: one clip of `length` seconds played at `speed` (times the float parameter
// `speedParameter`, when one is named).
struct AnimatorState {
    std::string name;
    int nameHash = 0;
    float length = 1.0f;
    float speed = 1.0f;
    std::string speedParameter;
    int speedParameterHash = 0;  // 0: no multiplier
    bool loop = false;
    std::vector<AnimationEvent> events;  // kept sorted by normalizedTime

    AnimatorState& SetSpeed(float value) {
        speed = value;
        return *this;
    }
    AnimatorState& SetSpeedParameter(std::string_view parameter);
    AnimatorState& SetLoop(bool value) {
        loop = value;
        return *this;
    }
    AnimatorState& AddEvent(AnimationEvent event);
    AnimatorState& AddEvent(float normalizedTime, std::string functionName);
    AnimatorState& AddEvent(float normalizedTime, std::string functionName, int parameter);
    AnimatorState& AddEvent(float normalizedTime, std::string functionName, float parameter);
    AnimatorState& AddEvent(float normalizedTime, std::string functionName, std::string parameter);
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterHash = 0;
    float threshold = 0.0f;
};

// A switch between states. Transitions are instant: blending has no meaning headless.
struct AnimatorStateTransition {
    bool fromAnyState = false;
    int fromHash = 0;
    int toHash = 0;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalized time of the source state
    float offset = 0.0f;              // normalized start time in the destination
    bool canTransitionToSelf = true;  // Any State transitions only
    std::vector<AnimatorCondition> conditions;

    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string_view parameter, float threshold = 0.0f);
    AnimatorStateTransition& If(std::string_view parameter) { return When(AnimatorConditionMode::If, parameter); }
    AnimatorStateTransition& IfNot(std::string_view parameter) { return When(AnimatorConditionMode::IfNot, parameter); }
    AnimatorStateTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& Offset(float normalizedTime) {
        offset = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& ToSelf(bool allowed) {
        canTransitionToSelf = allowed;
        return *this;
    }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 0.0f;
};

// The definition an Animator plays, built in code by content builders and shared between animators.
// References returned by the Add functions stay valid while the controller lives.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller");

    const std::string& name() const { return m_Name; }

    // Parameters with their defaults. A name added twice keeps the first.
    AnimatorController& AddFloat(std::string_view name, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string_view name, int defaultValue = 0);
    AnimatorController& AddBool(std::string_view name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string_view name);

    // States of the base layer; the first one added is the default state unless SetDefaultState says
    // otherwise. A name added twice returns the existing state.
    AnimatorState& AddState(std::string_view name, float lengthSeconds, bool loop = false);
    bool SetDefaultState(std::string_view name);
    // Transitions between states of the base layer, evaluated in the order added (Any State ones first).
    // An unknown state name logs an error; the transition is then kept but never taken.
    AnimatorStateTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorStateTransition& AddAnyStateTransition(std::string_view to);
    // Layers above the base layer hold a weight only.
    AnimatorController& AddLayer(std::string_view name, float defaultWeight = 0.0f);

    const std::vector<AnimatorControllerParameter>& parameters() const { return m_Parameters; }
    int FindParameter(int nameHash) const;  // index or -1
    const std::deque<AnimatorState>& states() const { return m_States; }
    int FindState(int nameHash) const;  // index or -1
    int defaultState() const { return m_DefaultState; }
    const std::deque<AnimatorStateTransition>& transitions() const { return m_Transitions; }
    // The base layer ("Base Layer") first, then the added ones.
    const std::vector<AnimatorControllerLayer>& layers() const { return m_Layers; }

private:
    AnimatorController& AddParameter(std::string_view name, AnimatorControllerParameterType type, float f, int i,
                                     bool b);
    bool CheckState(std::string_view name) const;

    std::string m_Name;
    std::vector<AnimatorControllerParameter> m_Parameters;
    std::deque<AnimatorState> m_States;
    std::deque<AnimatorStateTransition> m_Transitions;
    std::vector<AnimatorControllerLayer> m_Layers;
    int m_DefaultState = -1;
};

}  // namespace engine
