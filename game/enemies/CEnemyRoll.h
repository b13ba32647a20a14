#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"

namespace engine {
class Animator;
}

namespace drennvale {

// Test aid: rolls the enemy to its side and back, one roll per press of the R key (developer builds only).
class CEnemyRoll : public engine::Kestrane {
public:
    static constexpr char kEndRoll[] = "EndRoll";
    static constexpr float kTurn = 90.0f;

    float rollTime = 0.5f;
    float rollDist = 2;

    static const engine::MethodTable<CEnemyRoll>& Methods();
    // Whether this build reads the roll key.
    static constexpr bool KeyEnabled() {
#if defined(DRENN_DEVELOPER_BUILD) && DRENN_DEVELOPER_BUILD
        return true;
#else
        return false;
#endif
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool isRolling() const { return m_IsRolling; }

    // Called by name.
    void DoRoll();
    void EndRoll();

private:
    engine::Ref<engine::Animator> _animator;
    engine::Vector3 origPos;
    engine::Vector3 targetPos;
    float timer = 0;
    bool m_IsRolling = false;
    bool rollRight = true;
};

}  // namespace drennvale
