/*
 * Each frame the vehicle's share of top speed sets the audio source's volume and pitch, blended
 * from each range's x at rest to its y at full speed; without either component nothing changes.
 */
#include "game/enemies/CEnemyVehicleEngineSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/world/GameObject.h"
#include "game/enemies/CEnemyVehicle.h"

namespace drennvale {

void CEnemyVehicleEngineSound::Awake() {
    vehicle = GetComponent<CEnemyVehicle>();
    source = GetComponent<engine::AudioSource>();
}

void CEnemyVehicleEngineSound::Update() {
    const CEnemyVehicle* owner = vehicle.get();
    engine::AudioSource* audio = source.get();
    if (!owner || !audio) return;
    const float share = owner->SpeedPercent();
    audio->volume = engine::Mathf::Lerp(volumeRange.x, volumeRange.y, share);
    audio->SetPitch(engine::Mathf::Lerp(pitchRange.x, pitchRange.y, share));
}

}  // namespace drennvale
