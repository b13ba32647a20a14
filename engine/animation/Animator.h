#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {

class Transform;

// Normal: stepped by the world with the scaled frame time; UnscaledTime: with the real frame time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What the current state of a layer looks like.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;          // hash of "<layer name>.<state name>"
    float normalizedTime = 0.0f;   // keeps growing past 1 (a looping state's whole part counts the loops)
    float length = 0.0f;           // clip length in seconds
    float speed = 1.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // value of its speed parameter (1 without one)
    bool loop = false;

    bool IsName(std::string_view name) const {
        const int hash = AnimatorHash(name);
        return hash != 0 && (hash == shortNameHash || hash == fullPathHash);
    }
};

// Plays an AnimatorController: parameters, the base layer's state machine with clip events, humanoid
// bones and the pose callback (OnAnimatorIK of every scripted component on the object).
//
// The world steps enabled animators on active objects in frame phase 5, in creation order. A manual
// animator is stepped only by its owner through Update(dt).
class Animator : public Behaviour {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    Animator();

    // Sharing a controller between animators is fine; setting one resets the animator (as Rebind).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return m_Controller.get(); }

    // Parameters, by name or by hash. Unknown names and type mismatches log one warning per name.
    void SetFloat(std::string_view name, float value) { WriteFloat(StringToHash(name), value, name); }
    void SetFloat(int hash, float value) { WriteFloat(hash, value, {}); }
    // Moves towards `value` as a damped spring with about `dampTime` seconds of lag, over `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloatDamped(StringToHash(name), value, dampTime, deltaTime, name);
    }
    void SetFloat(int hash, float value, float dampTime, float deltaTime) {
        SetFloatDamped(hash, value, dampTime, deltaTime, {});
    }
    float GetFloat(std::string_view name) const { return ReadFloat(StringToHash(name), name); }
    float GetFloat(int hash) const { return ReadFloat(hash, {}); }
    void SetInt(std::string_view name, int value) { WriteInt(StringToHash(name), value, name); }
    void SetInt(int hash, int value) { WriteInt(hash, value, {}); }
    int GetInt(std::string_view name) const { return ReadInt(StringToHash(name), name); }
    int GetInt(int hash) const { return ReadInt(hash, {}); }
    void SetInteger(std::string_view name, int value) { SetInt(name, value); }
    void SetInteger(int hash, int value) { SetInt(hash, value); }
    int GetInteger(std::string_view name) const { return GetInt(name); }
    int GetInteger(int hash) const { return GetInt(hash); }
    // Bools; a trigger reads and writes as a bool too.
    void SetBool(std::string_view name, bool value) { WriteBool(StringToHash(name), value, name); }
    void SetBool(int hash, bool value) { WriteBool(hash, value, {}); }
    bool GetBool(std::string_view name) const { return ReadBool(StringToHash(name), name); }
    bool GetBool(int hash) const { return ReadBool(hash, {}); }
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void SetTrigger(int hash) { SetBool(hash, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    void ResetTrigger(int hash) { SetBool(hash, false); }
    // The controller's parameters (empty without a controller).
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // Switches the base layer to a state at once. With normalizedTime -infinity, the current state keeps
    // its time and another state starts at 0. An unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity) {
        PlayState(StringToHash(stateName), layer, normalizedTime, stateName);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = Mathf::NegativeInfinity) {
        PlayState(stateHash, layer, normalizedTime, {});
    }
    // Transitions are instant headless, so a cross-fade is a Play.
    void CrossFade(std::string_view stateName, float /*duration*/, int layer = -1,
                   float normalizedTime = Mathf::NegativeInfinity) {
        Play(stateName, layer, normalizedTime);
    }
    void CrossFade(int stateHash, float /*duration*/, int layer = -1, float normalizedTime = Mathf::NegativeInfinity) {
        Play(stateHash, layer, normalizedTime);
    }
    // Layer 0 is the state machine; other layers report an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;
    bool IsInTransition(int /*layer*/) const { return false; }

    // Playback speed of the whole animator; 0 halts its states, transitions and events.
    float speed() const { return m_Speed; }
    void SetSpeed(float value) { m_Speed = value; }
    bool fireEvents() const { return m_FireEvents; }
    void SetFireEvents(bool value) { m_FireEvents = value; }

    // Layers above the base layer hold a recorded weight; the base layer's weight is always 1.
    int layerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    int GetLayerIndex(std::string_view layerName) const;

    AnimatorUpdateMode updateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }
    // A manual animator is never stepped by the world.
    bool manual() const { return m_Manual; }
    void SetManual(bool value) { m_Manual = value; }
    // Re-enabling an animator resets it (as Rebind) unless this is set.
    bool keepAnimatorStateOnDisable() const { return m_KeepStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool value) { m_KeepStateOnDisable = value; }

    // One step of `deltaTime` seconds (no time scale applied): state machine and events, then the bones
    // back to their rest pose and the pose callback.
    void Update(float deltaTime);
    // Parameters to their defaults, the default state from its start, layer weights and bones at rest.
    void Rebind();

    // Humanoid bones, given by the builder; the bone's local rotation at that moment is its rest pose.
    void SetBoneTransform(HumanBodyBones bone, Transform* transform);
    // The bone by a path of child names under the animator's transform; logs an error when missing.
    bool MapBone(HumanBodyBones bone, std::string_view childPath);
    // nullptr for a role the skeleton does not have.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    const Quaternion& GetBoneRestRotation(HumanBodyBones bone) const;
    bool isHuman() const;
    // Sets the bone's local rotation (meant for the pose callback; the next step returns it to rest).
    void SetBoneLocalRotation(HumanBodyBones bone, const Quaternion& rotation);

    // Inverse-kinematics goals and look-at, kept as state.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& position) { m_LookAtPosition = position; }
    const Vector3& lookAtPosition() const { return m_LookAtPosition; }
    void SetLookAtWeight(float weight) { m_LookAtWeight = Mathf::Clamp01(weight); }
    float lookAtWeight() const { return m_LookAtWeight; }

    // Steps taken by the world or by hand since the animator was made (for tests and tools).
    int stepCount() const { return m_StepCount; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;  // of the damped float
    };
    struct Bone {
        Ref<Transform> transform;
        Quaternion rest = Quaternion::identity;
    };
    struct IKGoal {
        Vector3 position = Vector3::zero;
        Quaternion rotation = Quaternion::identity;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    void WriteFloat(int hash, float value, std::string_view name);
    void SetFloatDamped(int hash, float value, float dampTime, float deltaTime, std::string_view name);
    float ReadFloat(int hash, std::string_view name) const;
    void WriteInt(int hash, int value, std::string_view name);
    int ReadInt(int hash, std::string_view name) const;
    void WriteBool(int hash, bool value, std::string_view name);
    bool ReadBool(int hash, std::string_view name) const;
    void PlayState(int hash, int layer, float normalizedTime, std::string_view name);

    // Index of the parameter of that hash and one of the types, or -1 after a warning (once per hash).
    int Parameter(int hash, std::string_view name, AnimatorControllerParameterType a,
                  AnimatorControllerParameterType b) const;
    bool FirstWarning(int key) const;
    void Warn(std::string_view what) const;
    static std::string Label(int hash, std::string_view name);
    float ParameterAsFloat(int hash) const;

    void EnterState(int index, float normalizedTime);
    void AdvanceState(float deltaTime);
    bool FireEvents(const AnimatorState& state, float from, float to, bool includeFrom);
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    bool ExitTimeReached(const AnimatorStateTransition& transition, const AnimatorState& state, float from, float to,
                         bool includeFrom) const;
    void TakeTransition(const AnimatorStateTransition& transition, int destination);
    void RestoreRestPose();
    void RunPoseCallbacks();
    void RefreshScripts(const GameObject& owner);

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<ParameterValue> m_Values;
    std::vector<float> m_LayerWeights;
    int m_State = -1;
    float m_StateTime = 0.0f;    // seconds of clip time (scaled by the speeds)
    bool m_FreshState = false;   // the next step includes the state's start point (events at 0)
    uint32_t m_StateSerial = 0;  // moves on at every state entry, so a callback's Play is noticed
    float m_Speed = 1.0f;
    bool m_FireEvents = true;
    bool m_Manual = false;
    bool m_KeepStateOnDisable = false;
    bool m_WasDisabled = false;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    std::array<Bone, static_cast<size_t>(HumanBodyBones::LastBone)> m_Bones{};
    std::array<IKGoal, static_cast<size_t>(AvatarIKGoal::Count)> m_IKGoals{};
    Vector3 m_LookAtPosition = Vector3::zero;
    float m_LookAtWeight = 0.0f;
    int m_StepCount = 0;
    mutable std::vector<int> m_Warned;
    // The scripts of the object, in component order, as of GameObject::structureVersion: the pose
    // callbacks run every step without a type search.
    std::vector<Kestrane*> m_Scripts;
    uint64_t m_ScriptsVersion = 0;
};

}  // namespace engine
