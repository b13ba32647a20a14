#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/combat/CPlayerShield.h"
#include "game/data/ArmorItemData.h"
#include "game/data/Enums.h"

namespace engine {
class Transform;
}

namespace drennvale {

// The player's hit points, the one way enemies hurt the player (DoDamage), death and revive, the
// temporary shield (after a revive and from the invincibility ability) and the heal effect.
class CPlayerHealth : public engine::Kestrane {
public:
    // Raised on death; subscribers keep the id to unsubscribe.
    class DieEvent {
    public:
        int Subscribe(std::function<void()> listener) {
            m_Listeners.emplace_back(++m_NextId, std::move(listener));
            return m_NextId;
        }
        void Unsubscribe(int id) {
            std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
        }
        bool empty() const { return m_Listeners.empty(); }
        void Raise() const {
            const auto snapshot = m_Listeners;  // a listener may unsubscribe while raised
            for (const auto& [id, listener] : snapshot) listener();
        }

    private:
        std::vector<std::pair<int, std::function<void()>>> m_Listeners;
        int m_NextId = 0;
    };

    static constexpr float kReviveShieldTime = 5.0f;
    static constexpr float kPopupDelay = 2.0f;
    static constexpr float kBlinkTime = 0.1f;

    int _hp = 0;
    int _maxHp = 0;  // base maximum from the profile
    bool shieldEnabled = false;
    engine::Ref<CPlayerShield> shieldGO;
    engine::Ref<engine::GameObject> vfxHealGO;
    float invincibleWaitTime;  // countdown to the next ability shield
    std::shared_ptr<ArmorItemData> armorData;
    bool _isDead = false;
    DieEvent OnPlayerDieListeners;
    engine::Ref<engine::GameObject> _deathParticles;

    CPlayerHealth();

    static CPlayerHealth* Instance() { return s_Instance.get(); }
    static const engine::MethodTable<CPlayerHealth>& Methods();

    // The base maximum scaled by the run's maximum-health ability.
    int maxHp() const;
    void SetMaxHp(int value) { _maxHp = value; }
    int hp() const { return _hp; }
    // Clamped to [0, maxHp]; refreshes the health display.
    void SetHp(int value);
    bool IsDead() const { return _isDead; }

    void Awake() override;
    void Update() override;

    void DoDamage(float aDamage, engine::Transform* dTransform, bool explosion, EnemyType enemyType);
    void Die();
    void Revive();
    void EquipShield(float shieldTime);
    void ShowHealVfx();
    void UpdateHealthUI();
    void DoCameraShake();

    // Called by name.
    void ShowRevivePopup();
    void ShowReachedStagePopup();
    void DisableShield();
    void ResetShieldColor();

private:
    void ReadDebugKeys();
    static inline engine::Ref<CPlayerHealth> s_Instance;
};

}  // namespace drennvale
