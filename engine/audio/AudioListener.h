#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

// Where the world is heard from. One listener hears: the first enabled one (a second enabled listener
// is reported, as two ears in the scene are always a mistake).
class AudioListener : public Behaviour {
public:
    static AudioListener* active();
    Vector3 position() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
