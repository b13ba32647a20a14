#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "game/combat/HealthManager.h"

namespace content {

// A practice damage receiver for the test arena: it keeps every hit it is given.
class DummyReceiver : public drennvale::HealthManager {
public:
    struct Hit {
        engine::Vector3 location;
        engine::Vector3 direction;
        float damage = 0;
        engine::Collider* bodyPart = nullptr;
        bool fromEnviroment = false;
    };
    std::vector<Hit> hits;

    void TakeDamage(const engine::Vector3& location, const engine::Vector3& direction, float damage,
                    engine::Collider* bodyPart, engine::Object* /*origin*/, bool fromEnviroment) override {
        hits.push_back({location, direction, damage, bodyPart, fromEnviroment});
    }
};

}  // namespace content
