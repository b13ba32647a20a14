/*
 * Draws a growing line from an origin toward a destination whose aimed point wobbles. OnShow
 * stores both ends, fixes the full length and restarts the growth before it activates the object;
 * Update then redraws the line, and OnDisable collapses it onto the origin.
 */
#include "game/enemies/DrawLine.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"

namespace drennvale {

using engine::Vector3;

void DrawLine::Awake() {
    _lineRenderer = GetComponent<engine::LineRenderer>();
    // Points 0 and 1 are written later, so both must exist.
    if (engine::LineRenderer* line = _lineRenderer.get(); line && line->positionCount() < 2) line->SetPositionCount(2);
}

void DrawLine::OnShow(engine::Transform* orig, engine::Transform* dest) {
    origin = orig;
    destination = dest;
    timer = 0;
    // Separate offsets into the noise keep lines shown together from wobbling alike.
    randomSeedX = engine::Random::value();
    randomSeedY = engine::Random::value();
    // Ends 10 apart give 15; the length stays fixed if they move afterwards.
    dist = (orig && dest) ? Vector3::Distance(orig->position(), dest->position()) + kOvershoot : kOvershoot;
    gameObject()->SetActive(true);
}

void DrawLine::OnDisable() {
    timer = 0;
    engine::LineRenderer* line = _lineRenderer.get();
    engine::Transform* from = origin.get();
    if (!line || !from) return;
    line->SetPosition(0, from->position());
    line->SetPosition(1, from->position());
}

void DrawLine::Update() {
    engine::Transform* from = origin.get();
    engine::Transform* to = destination.get();
    if (!from || !to) return;
    const float time = engine::Time::time();
    const Vector3 noise(engine::Mathf::PerlinNoise(time + randomSeedX, 0.0f) * noiseFactor,
                        engine::Mathf::PerlinNoise(0.0f, time + randomSeedY) * noiseFactor, 0.0f);
    const Vector3 aimed = to->position() + noise;
    timer += engine::Time::deltaTime();
    // A zero grow time (remote data) shows the full line at once instead of dividing by zero.
    const float grown = growDuration > 0 ? engine::Mathf::Clamp01(timer / growDuration) : 1.0f;
    // Halfway through the growth, a full length of 15 gives 7.55.
    const float length = engine::Mathf::Lerp(kStartLength, dist, grown);
    const Vector3 start = from->position();
    if (engine::LineRenderer* line = _lineRenderer.get()) {
        line->SetPosition(0, start);
        // Normalizing lets the noise bend the direction without changing the length.
        line->SetPosition(1, start + (aimed - start).normalized() * length);
    }
}

float DrawLine::Length() const {
    const engine::LineRenderer* line = _lineRenderer.get();
    if (!line || line->positionCount() < 2) return 0;
    return Vector3::Distance(line->GetPosition(0), line->GetPosition(1));
}

}  // namespace drennvale
