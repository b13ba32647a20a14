/*
 * Runs a state machine over a shared controller and keeps this object's own parameter values,
 * layer weights, bones and IK goals. Update advances the current state, fires the events it
 * passed, takes at most one transition, puts the mapped bones back to rest and then lets scripts
 * pose them in OnAnimatorIK. States exist on layer 0 alone. Event handlers and callbacks may
 * switch states or destroy the animator, so the stepping code checks destroyed() and the state
 * serial after calling out. m_Values runs parallel to the controller's parameter list, which is
 * why a new controller goes through Rebind.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/animation/AnimationEventDispatch.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;

// These two are returned by reference when there is no controller or the bone is invalid, so they
// must outlive the call.
const std::vector<AnimatorControllerParameter> kNoParameters;
const Quaternion kIdentity = Quaternion::identity;

// A step that crosses more loops than this fires each event this many times at most: a huge frame
// must not flood the game with calls.
constexpr int kMaxLoopsPerStep = 16;

const char* TypeName(Type type) {
    switch (type) {
        case Type::Float: return "a float";
        case Type::Int: return "an int";
        case Type::Bool: return "a bool";
        case Type::Trigger: return "a trigger";
    }
    return "?";
}

size_t BoneIndex(HumanBodyBones bone) { return static_cast<size_t>(bone); }
// LastBone is the end marker, not a bone. The test guards the array against values cast from other
// integers.
bool ValidBone(HumanBodyBones bone) { return static_cast<int>(bone) >= 0 && bone < HumanBodyBones::LastBone; }
bool ValidGoal(AvatarIKGoal goal) { return static_cast<int>(goal) >= 0 && goal < AvatarIKGoal::Count; }
}  // namespace

Animator::Animator() { Engine::Current().System<AnimatorSystem>().Add(this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    // The keys belong to mistakes made with the old controller; the same hash may deserve a new
    // warning with this one.
    m_Warned.clear();
    // Must follow the assignment, since it sizes the values and weights by the new controller.
    Rebind();
}

// ------------------------------------------------------------------------------------------ parameters

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    return m_Controller ? m_Controller->parameters() : kNoParameters;
}

// The message is built only for the first warning of its key, so a repeated mistake costs nothing.
bool Animator::FirstWarning(int key) const {
    // A linear search will do, as the list grows only with distinct mistakes.
    if (std::find(m_Warned.begin(), m_Warned.end(), key) != m_Warned.end()) return false;
    m_Warned.push_back(key);
    return true;
}

void Animator::Warn(std::string_view what) const {
    Log::Warning("Animator on \"", gameObject() ? gameObject()->name() : std::string("?"), "\": ", what);
}

std::string Animator::Label(int hash, std::string_view name) {
    // Callers that know only the hash pass an empty name, and the message then shows the number.
    return name.empty() ? "with hash " + std::to_string(hash) : "\"" + std::string(name) + "\"";
}

// Finds a parameter that has type a or b and returns its index, good for both parameters() and
// m_Values, or -1 after a warning. Type a is the one named in the message: WriteBool on an int
// parameter says "is an int, not a bool".
int Animator::Parameter(int hash, std::string_view name, Type a, Type b) const {
    if (!m_Controller) {
        if (FirstWarning(0)) Warn("no controller to hold parameters");
        return -1;
    }
    const int index = m_Controller->FindParameter(hash);
    if (index < 0) {
        if (FirstWarning(hash)) Warn("parameter " + Label(hash, name) + " does not exist");
        return -1;
    }
    const Type type = m_Controller->parameters()[static_cast<size_t>(index)].type;
    if (type != a && type != b) {
        // Keyed apart from "does not exist" so that each mistake is reported once.
        if (FirstWarning(hash ^ 0x5bd1e995))
            Warn("parameter " + Label(hash, name) + " is " + TypeName(type) + ", not " + TypeName(a));
        return -1;
    }
    return index;
}

void Animator::WriteFloat(int hash, float value, std::string_view name) {
    const int index = Parameter(hash, name, Type::Float, Type::Float);
    if (index < 0) return;
    auto& slot = m_Values[static_cast<size_t>(index)];
    slot.f = value;
    // A direct write ends any damping under way; otherwise the next damped call would start with
    // the old speed.
    slot.velocity = 0.0f;
}

void Animator::SetFloatDamped(int hash, float value, float dampTime, float deltaTime, std::string_view name) {
    const int index = Parameter(hash, name, Type::Float, Type::Float);
    if (index < 0) return;
    auto& slot = m_Values[static_cast<size_t>(index)];
    // Tested before the time step, so an undamped write takes effect even when deltaTime is 0.
    if (dampTime <= 0.0f) {
        slot.f = value;
        slot.velocity = 0.0f;
        return;
    }
    if (deltaTime <= 0.0f) return;
    // The slot keeps the velocity between calls, so the value nears its target smoothly only if
    // this is called again each step.
    slot.f = Mathf::SmoothDamp(slot.f, value, slot.velocity, dampTime, deltaTime);
}

float Animator::ReadFloat(int hash, std::string_view name) const {
    const int index = Parameter(hash, name, Type::Float, Type::Float);
    return index < 0 ? 0.0f : m_Values[static_cast<size_t>(index)].f;
}

void Animator::WriteInt(int hash, int value, std::string_view name) {
    const int index = Parameter(hash, name, Type::Int, Type::Int);
    if (index >= 0) m_Values[static_cast<size_t>(index)].i = value;
}

int Animator::ReadInt(int hash, std::string_view name) const {
    const int index = Parameter(hash, name, Type::Int, Type::Int);
    return index < 0 ? 0 : m_Values[static_cast<size_t>(index)].i;
}

void Animator::WriteBool(int hash, bool value, std::string_view name) {
    // Triggers share the bool slot: setting one writes true, and it stays true until a transition
    // that tests it is taken or it is written or reset.
    const int index = Parameter(hash, name, Type::Bool, Type::Trigger);
    if (index >= 0) m_Values[static_cast<size_t>(index)].b = value;
}

bool Animator::ReadBool(int hash, std::string_view name) const {
    const int index = Parameter(hash, name, Type::Bool, Type::Trigger);
    return index >= 0 && m_Values[static_cast<size_t>(index)].b;
}

// Speed multipliers and conditions read parameters silently: a missing one is the builder's fault and
// counts as its neutral value.
float Animator::ParameterAsFloat(int hash) const {
    const int index = m_Controller ? m_Controller->FindParameter(hash) : -1;
    if (index < 0) return 1.0f;
    const auto& value = m_Values[static_cast<size_t>(index)];
    switch (m_Controller->parameters()[static_cast<size_t>(index)].type) {
        case Type::Float: return value.f;
        case Type::Int: return static_cast<float>(value.i);
        // Bools and triggers: a false one used as a speed multiplier gives 0 and holds the state
        // still.
        default: return value.b ? 1.0f : 0.0f;
    }
}

// ------------------------------------------------------------------------------------------- playback

void Animator::PlayState(int hash, int layer, float normalizedTime, std::string_view name) {
    // Only layers above 0 are refused; a negative layer, such as -1, goes on to the base layer.
    if (layer > 0) {
        if (FirstWarning(hash ^ 0x27d4eb2d))
            Warn("layer " + std::to_string(layer) + " has no states to play " + Label(hash, name));
        return;
    }
    const int index = m_Controller ? m_Controller->FindState(hash) : -1;
    if (index < 0) {
        if (FirstWarning(hash ^ 0x165667b1)) Warn("state " + Label(hash, name) + " could not be found");
        return;
    }
    // Negative infinity stands for "no time given": the current state runs on undisturbed and
    // another one starts at 0. A finite time restarts even the current state.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (index == m_State) return;
        normalizedTime = 0.0f;
    }
    EnterState(index, normalizedTime);
}

void Animator::EnterState(int index, float normalizedTime) {
    m_State = index;
    const AnimatorState& state = m_Controller->states()[static_cast<size_t>(index)];
    // Kept in seconds: entering a 2 s state at 0.5 sets 1 s. Negative times start at 0.
    m_StateTime = std::max(0.0f, normalizedTime) * state.length;
    // Tells the next step to include its starting point, so that an event at the very beginning
    // isn't missed.
    m_FreshState = true;
    // Counts entries rather than comparing indices, because re-entering the same state must be
    // noticed too.
    ++m_StateSerial;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // With no state playing, or on another layer, the caller gets a default info.
    if (layer != 0 || !m_Controller || m_State < 0) return info;
    const AnimatorState& state = m_Controller->states()[static_cast<size_t>(m_State)];
    info.shortNameHash = state.nameHash;
    // The hash is carried on over the layer name, a dot and the state name, without joining them
    // into one string first.
    info.fullPathHash = static_cast<int>(AnimatorHashAppend(
        AnimatorHashAppend(AnimatorHashAppend(kAnimatorHashSeed, m_Controller->layers()[0].name), "."), state.name));
    // Counts loops in its whole part: 5 s into a 2 s state gives 2.5.
    info.normalizedTime = m_StateTime / state.length;
    info.length = state.length;
    info.speed = state.speed;
    // A hash of 0 means that the state has no speed parameter.
    info.speedMultiplier = state.speedParameterHash != 0 ? ParameterAsFloat(state.speedParameterHash) : 1.0f;
    info.loop = state.loop;
    return info;
}

bool Animator::HasState(int layer, int stateHash) const {
    return layer == 0 && m_Controller && m_Controller->FindState(stateHash) >= 0;
}

int Animator::layerCount() const { return m_Controller ? static_cast<int>(m_Controller->layers().size()) : 0; }

float Animator::GetLayerWeight(int layer) const {
    // The base layer has full weight whatever is set; SetLayerWeight ignores layer 0 without a
    // warning.
    if (layer == 0) return 1.0f;
    if (layer < 0 || layer >= static_cast<int>(m_LayerWeights.size())) return 0.0f;
    return m_LayerWeights[static_cast<size_t>(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= static_cast<int>(m_LayerWeights.size())) {
        if (layer != 0 && FirstWarning(layer ^ 0x7feb352d)) Warn("no layer " + std::to_string(layer) + " to weigh");
        return;
    }
    m_LayerWeights[static_cast<size_t>(layer)] = weight;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!m_Controller) return -1;
    const auto& layers = m_Controller->layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// Puts values, weights and state back to the controller's defaults and the bones to rest. The bone
// mapping and the IK goals are kept.
void Animator::Rebind() {
    m_Values.assign(parameters().size(), ParameterValue{});
    for (size_t i = 0; i < m_Values.size(); ++i) {
        const auto& definition = parameters()[i];
        m_Values[i].f = definition.defaultFloat;
        m_Values[i].i = definition.defaultInt;
        // A trigger starts unset, whatever its default says.
        m_Values[i].b = definition.type == Type::Bool && definition.defaultBool;
    }
    m_LayerWeights.clear();
    if (m_Controller)
        for (const auto& layer : m_Controller->layers()) m_LayerWeights.push_back(layer.defaultWeight);
    // Cleared first, so a controller without a default state leaves nothing playing until
    // PlayState is called.
    m_State = -1;
    m_StateTime = 0.0f;
    m_FreshState = false;
    if (m_Controller && m_Controller->defaultState() >= 0) EnterState(m_Controller->defaultState(), 0.0f);
    RestoreRestPose();
}

void Animator::OnEnable() {
    // The first enabling resets nothing, so parameters set before it survive. Later ones start
    // afresh unless the state is to be kept.
    if (m_WasDisabled && !m_KeepStateOnDisable) Rebind();
    m_WasDisabled = false;
}

void Animator::OnDisable() { m_WasDisabled = true; }

// -------------------------------------------------------------------------------------------- stepping

void Animator::Update(float deltaTime) {
    ++m_StepCount;
    if (!m_Controller) return;
    // Held for the step: an event handler may swap the controller while its states are in use.
    const std::shared_ptr<const AnimatorController> keep = m_Controller;
    // Negative time counts as none. With a step of 0 the state stands still, but the pose part
    // below still runs.
    const float step = std::max(0.0f, deltaTime) * m_Speed;
    if (step > 0.0f && m_State >= 0) {
        AdvanceState(step);
        // An event handler may have destroyed this animator; its bones and scripts must not be
        // touched then.
        if (destroyed()) return;
    }
    // Rest comes before the callbacks so that each step poses from the same start; otherwise a
    // script that turns a bone relative to its current rotation would add to last step's turn.
    RestoreRestPose();
    RunPoseCallbacks();
}

void Animator::AdvanceState(float deltaTime) {
    // This reference stays good through the handlers because Update holds the controller for the
    // step.
    const AnimatorState& state = m_Controller->states()[static_cast<size_t>(m_State)];
    const float multiplier = state.speedParameterHash != 0 ? ParameterAsFloat(state.speedParameterHash) : 1.0f;
    // For example, 0.1 s at speed 2 with a multiplier of 0.5 advances the state by 0.1 s.
    const float advance = deltaTime * state.speed * multiplier;
    // Playing backwards is not modelled: a state with a non-positive speed stands still.
    if (advance <= 0.0f) return;

    // Read before the flag is cleared, and the flag is cleared before events fire: a handler that
    // enters a state sets it again for that state.
    const bool includeFrom = m_FreshState;
    const float from = m_StateTime / state.length;
    m_StateTime += advance;
    m_FreshState = false;
    const float to = m_StateTime / state.length;
    // Taken before the events so that any state entered by a handler shows as a changed number.
    const uint32_t serial = m_StateSerial;

    if (m_FireEvents && !FireEvents(state, from, to, includeFrom)) return;
    if (m_StateSerial != serial) return;  // an event handler switched states

    // Any State transitions first, then those of the current state, each in the order added.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorStateTransition& transition : m_Controller->transitions()) {
            const bool anyState = pass == 0;
            if (transition.fromAnyState != anyState) continue;
            if (!anyState && transition.fromHash != state.nameHash) continue;
            const int destination = m_Controller->FindState(transition.toHash);
            // A transition to an unknown state is passed over, and later ones still get their
            // chance.
            if (destination < 0) continue;
            // Without this, an Any State transition whose condition stays true would restart its
            // own target on each step.
            if (anyState && destination == m_State && !transition.canTransitionToSelf) continue;
            if (transition.hasExitTime && !ExitTimeReached(transition, state, from, to, includeFrom)) continue;
            if (!ConditionsHold(transition)) continue;
            // Ends the step, so there is one transition at most. Time left over isn't carried
            // along: the new state starts at the transition's offset.
            TakeTransition(transition, destination);
            return;
        }
    }
}

// Fires the events whose point lies in (from, to] ([from, to] for a state just entered), once per loop.
// Returns false when a handler destroyed the animator.
bool Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeFrom) {
    if (state.events.empty()) return true;
    const uint32_t serial = m_StateSerial;
    // Wide loop counters: a tiny clip length takes normalized time past the int range.
    const std::int64_t firstLoop = state.loop ? Mathf::FloorToInt(from) : 0;
    // A state that doesn't loop has loop 0 alone, so its events fire no more once its time has run
    // past them.
    const std::int64_t lastLoop =
        state.loop ? std::min<std::int64_t>(Mathf::FloorToInt(to), firstLoop + kMaxLoopsPerStep) : 0;
    for (std::int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
        for (size_t i = 0; i < state.events.size(); ++i) {
            const AnimationEvent& event = state.events[i];
            // Event points repeat per loop: going from 0.9 to 1.3, an event at 0.25 is already
            // past in loop 0 and fires in loop 1, at 1.25.
            const float at = event.normalizedTime + static_cast<float>(loop);
            // An event exactly at the end of a step fires now and, as the open start of the next
            // step, not again.
            const bool after = includeFrom ? at >= from : at > from;
            if (!after || at > to) continue;
            DispatchAnimationEvent(gameObject(), event);
            if (destroyed()) return false;
            // The animator still lives, so this is true; the old state's remaining events are
            // dropped, and the caller sees the switch by the serial.
            if (m_StateSerial != serial) return true;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& transition, const AnimatorState& state, float from,
                               float to, bool includeFrom) const {
    const float exit = transition.exitTime;
    // A looping state offers an exit below 1 once per loop; otherwise the exit stays open once reached.
    if (!state.loop || exit >= 1.0f) return to >= exit;
    // Finds the latest crossing up to the end of the step; if that one isn't inside the step, no
    // earlier one is. With an exit at 0.75, going from 1.6 to 1.8 gives the crossing 1.75 and
    // passes. The next step, from 1.8 to 2.0, finds 1.75 again and fails, so conditions that
    // weren't met must wait for the next loop.
    const float loops = std::floor(to - exit);
    if (loops < 0.0f) return false;
    const float crossing = exit + loops;
    return includeFrom ? crossing >= from : crossing > from;
}

// All conditions must hold, and an empty list holds. Triggers are only looked at here; one that is
// set while the exit time isn't reached stays set and waits.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = m_Controller->FindParameter(condition.parameterHash);
        // Unlike a missing speed parameter, a missing condition parameter blocks the transition.
        if (index < 0) return false;
        const auto& value = m_Values[static_cast<size_t>(index)];
        const Type type = m_Controller->parameters()[static_cast<size_t>(index)].type;
        // Ints are compared as floats, which hold whole numbers exactly up to 16777216.
        const float number = type == Type::Float ? value.f : static_cast<float>(value.i);
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If: holds = value.b; break;
            case AnimatorConditionMode::IfNot: holds = !value.b; break;
            case AnimatorConditionMode::Greater: holds = number > condition.threshold; break;
            case AnimatorConditionMode::Less: holds = number < condition.threshold; break;
            case AnimatorConditionMode::Equals: holds = number == condition.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = number != condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransition(const AnimatorStateTransition& transition, int destination) {
    // The triggers a transition tests are used up by it.
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = m_Controller->FindParameter(condition.parameterHash);
        if (index >= 0 && m_Controller->parameters()[static_cast<size_t>(index)].type == Type::Trigger)
            m_Values[static_cast<size_t>(index)].b = false;
    }
    // The offset is in normalized time: 0.25 starts a 2 s state at 0.5 s.
    EnterState(destination, transition.offset);
}

void Animator::RestoreRestPose() {
    for (const Bone& bone : m_Bones)
        if (Transform* t = bone.transform.get()) t->SetLocalRotation(bone.rest);
}

// Caches the object's scripts so that the components aren't searched on each step. The version is
// asked for without naming an object, so a change elsewhere may also cause a rebuild, which then
// gives the same list.
void Animator::RefreshScripts(const GameObject& owner) {
    m_Scripts.clear();
    for (Component* c : owner.components())
        if (auto* script = dynamic_cast<Kestrane*>(c)) m_Scripts.push_back(script);
    m_ScriptsVersion = GameObject::structureVersion();
}

void Animator::RunPoseCallbacks() {
    GameObject* owner = gameObject();
    if (!owner) return;
    if (m_ScriptsVersion != GameObject::structureVersion()) RefreshScripts(*owner);
    // Signed, because the index may go to -1 below when the first script removes itself.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(m_Scripts.size()); ++i) {
        Kestrane* script = m_Scripts[static_cast<size_t>(i)];
        // A disabled script stays in the list and is called again once it is enabled.
        if (script->destroyed() || !script->isActiveAndEnabled()) continue;
        script->OnAnimatorIK(0);
        // Must come before any member is used, as the callback may have destroyed this animator.
        if (destroyed()) return;
        if (m_ScriptsVersion == GameObject::structureVersion()) continue;
        // The callback changed the object's components: carry on after this script in the new list (from
        // the same place when the script itself has gone).
        RefreshScripts(*owner);
        const auto at = std::find(m_Scripts.begin(), m_Scripts.end(), script);
        const auto count = static_cast<std::ptrdiff_t>(m_Scripts.size());
        // The loop's own increment follows. A script at 2 that is now found at 1 continues at 2;
        // if it has gone, 2 becomes 1 and then 2 again, where its successor now stands. The
        // minimum keeps the index within a list that got shorter.
        i = at != m_Scripts.end() ? at - m_Scripts.begin() : std::min(i, count) - 1;
    }
}

// ---------------------------------------------------------------------------------------------- bones

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* transform) {
    if (!ValidBone(bone)) return;
    Bone& slot = m_Bones[BoneIndex(bone)];
    slot.transform = transform;
    // The rotation at this moment becomes the rest pose, so map bones while the model stands at
    // rest. A null transform empties the slot.
    slot.rest = transform ? transform->localRotation() : Quaternion::identity;
}

bool Animator::MapBone(HumanBodyBones bone, std::string_view childPath) {
    // The path is looked up from this object's own transform.
    Transform* found = transform() ? transform()->Find(childPath) : nullptr;
    if (!found) {
        Log::Error("Animator on \"", gameObject() ? gameObject()->name() : std::string("?"), "\": no bone at \"",
                   childPath, "\"");
        // An earlier mapping of the bone stays as it was.
        return false;
    }
    SetBoneTransform(bone, found);
    return true;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    return ValidBone(bone) ? m_Bones[BoneIndex(bone)].transform.get() : nullptr;
}

const Quaternion& Animator::GetBoneRestRotation(HumanBodyBones bone) const {
    return ValidBone(bone) ? m_Bones[BoneIndex(bone)].rest : kIdentity;
}

bool Animator::isHuman() const {
    // One mapped bone that still exists is enough.
    return std::any_of(m_Bones.begin(), m_Bones.end(), [](const Bone& b) { return b.transform.get() != nullptr; });
}

// Lasts until the next Update puts the bones back to rest, so a lasting pose is set again from
// OnAnimatorIK.
void Animator::SetBoneLocalRotation(HumanBodyBones bone, const Quaternion& rotation) {
    if (Transform* t = GetBoneTransform(bone)) t->SetLocalRotation(rotation);
}

// ------------------------------------------------------------------------------------------------- IK

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    // Stores the target only; no bone is turned here. An invalid goal is ignored.
    if (ValidGoal(goal)) m_IKGoals[static_cast<size_t>(goal)].position = position;
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return ValidGoal(goal) ? m_IKGoals[static_cast<size_t>(goal)].position : Vector3::zero;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // Weights are kept from 0 to 1, so 1.4 is stored as 1.
    if (ValidGoal(goal)) m_IKGoals[static_cast<size_t>(goal)].positionWeight = Mathf::Clamp01(weight);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    // An invalid goal reads as weight 0, which means no pull towards its position.
    return ValidGoal(goal) ? m_IKGoals[static_cast<size_t>(goal)].positionWeight : 0.0f;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    if (ValidGoal(goal)) m_IKGoals[static_cast<size_t>(goal)].rotation = rotation;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    return ValidGoal(goal) ? m_IKGoals[static_cast<size_t>(goal)].rotation : Quaternion::identity;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    // Independent of the position weight, so a goal can steer position, rotation or both.
    if (ValidGoal(goal)) m_IKGoals[static_cast<size_t>(goal)].rotationWeight = Mathf::Clamp01(weight);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return ValidGoal(goal) ? m_IKGoals[static_cast<size_t>(goal)].rotationWeight : 0.0f;
}

}  // namespace engine
