/*
 * Builds the data an animator plays: parameters, layers, states with timed events, and transitions
 * with conditions. Names are turned into hashes as entries are added, and lookups compare only
 * those hashes, so two names with the same hash count as one entry. The adding methods return a
 * reference to the stored object or to the controller, which lets calls be chained. States belong
 * in the controller before the transitions or the default that name them, since those calls look
 * the names up at once. Animators share the result through a pointer to const, so it is built
 * first and then only read.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorState& AnimatorState::SetSpeedParameter(std::string_view parameter) {
    speedParameter = std::string(parameter);
    // Hash 0 stands for no speed parameter, so an empty name clears an earlier choice.
    speedParameterHash = parameter.empty() ? 0 : AnimatorHash(parameter);
    return *this;
}

AnimatorState& AnimatorState::AddEvent(AnimationEvent event) {
    // Sorted so that the events of one step fire in clip order; equal times keep the order added.
    auto at = std::upper_bound(events.begin(), events.end(), event.normalizedTime,
                               [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
    // With events at 0.2, 0.5 and 0.9, a new one at 0.5 goes in before 0.9, at index 2. The search
    // relies on the list already being sorted, so changing the time of a stored event would break
    // later insertions.
    events.insert(at, std::move(event));
    return *this;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName) {
    AnimationEvent event;
    event.normalizedTime = normalizedTime;
    event.functionName = std::move(functionName);
    return AddEvent(std::move(event));
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName, int parameter) {
    // The values follow the field order of AnimationEvent: time, function, kind, then the int,
    // float and string slots. Only the slot named by the kind carries the argument. The type of
    // the third argument picks the overload, so 1 is stored as an int and 1.0f as a float.
    AnimationEvent event{normalizedTime, std::move(functionName), MessageArgKind::Int, parameter, 0.0f, {}};
    return AddEvent(std::move(event));
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName, float parameter) {
    AnimationEvent event{normalizedTime, std::move(functionName), MessageArgKind::Float, 0, parameter, {}};
    return AddEvent(std::move(event));
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName, std::string parameter) {
    AnimationEvent event{normalizedTime, std::move(functionName), MessageArgKind::String, 0,
                         0.0f,           std::move(parameter)};
    return AddEvent(std::move(event));
}

AnimatorStateTransition& AnimatorStateTransition::When(AnimatorConditionMode mode, std::string_view parameter,
                                                       float threshold) {
    // The parameter is not looked up here, so it may be added to the controller before or after
    // the condition.
    conditions.push_back(AnimatorCondition{mode, std::string(parameter), AnimatorHash(parameter), threshold});
    return *this;
}

AnimatorController::AnimatorController(std::string name) : m_Name(std::move(name)) {
    // Layer 0 exists from the start, so the first AddLayer call creates layer 1.
    m_Layers.push_back(AnimatorControllerLayer{"Base Layer", 1.0f});
}

AnimatorController& AnimatorController::AddParameter(std::string_view name, AnimatorControllerParameterType type,
                                                     float f, int i, bool b) {
    const int hash = AnimatorHash(name);
    // The first definition wins: adding the name again changes neither its type nor its default.
    if (FindParameter(hash) >= 0) return *this;
    m_Parameters.push_back(AnimatorControllerParameter{std::string(name), hash, type, f, i, b});
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string_view name, float defaultValue) {
    return AddParameter(name, AnimatorControllerParameterType::Float, defaultValue, 0, false);
}
AnimatorController& AnimatorController::AddInt(std::string_view name, int defaultValue) {
    return AddParameter(name, AnimatorControllerParameterType::Int, 0.0f, defaultValue, false);
}
AnimatorController& AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    return AddParameter(name, AnimatorControllerParameterType::Bool, 0.0f, 0, defaultValue);
}
AnimatorController& AnimatorController::AddTrigger(std::string_view name) {
    return AddParameter(name, AnimatorControllerParameterType::Trigger, 0.0f, 0, false);
}

int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

AnimatorState& AnimatorController::AddState(std::string_view name, float lengthSeconds, bool loop) {
    const int hash = AnimatorHash(name);
    // A repeated name returns the existing state with its length and loop flag unchanged; the new
    // arguments are ignored.
    if (int existing = FindState(hash); existing >= 0) return m_States[static_cast<size_t>(existing)];
    AnimatorState state;
    state.name = std::string(name);
    state.nameHash = hash;
    // A zero length would make normalized time undefined; such a clip counts as one frame long.
    state.length = lengthSeconds > 0.0f ? lengthSeconds : 1.0f / 60.0f;
    state.loop = loop;
    m_States.push_back(std::move(state));
    // The first state added becomes the default until SetDefaultState picks another.
    if (m_DefaultState < 0) m_DefaultState = 0;
    return m_States.back();
}

int AnimatorController::FindState(int nameHash) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(AnimatorHash(name));
    // On an unknown name the previous default stays in place.
    if (index < 0) {
        Log::Error("AnimatorController \"", m_Name, "\": no state \"", name, "\" to make the default");
        return false;
    }
    m_DefaultState = index;
    return true;
}

bool AnimatorController::CheckState(std::string_view name) const {
    if (FindState(AnimatorHash(name)) >= 0) return true;
    Log::Error("AnimatorController \"", m_Name, "\": transition names the unknown state \"", name, "\"");
    return false;
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    // The checks only log. The transition is stored either way, and because it keeps hashes rather
    // than indices, a state added later under that name still matches it.
    CheckState(from);
    CheckState(to);
    AnimatorStateTransition transition;
    transition.fromHash = AnimatorHash(from);
    transition.toHash = AnimatorHash(to);
    m_Transitions.push_back(std::move(transition));
    return m_Transitions.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    CheckState(to);
    AnimatorStateTransition transition;
    // The flag takes the place of a source state, so fromHash is left at its initial value.
    transition.fromAnyState = true;
    transition.toHash = AnimatorHash(to);
    m_Transitions.push_back(std::move(transition));
    return m_Transitions.back();
}

AnimatorController& AnimatorController::AddLayer(std::string_view name, float defaultWeight) {
    m_Layers.push_back(AnimatorControllerLayer{std::string(name), defaultWeight});
    return *this;
}

}  // namespace engine
