#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/core/sound/Sfx.h"
#include "game/data/AssetHandles.h"

namespace drennvale {

// One sound-effect asset (folder "Sfx"). When `randomClip` has any clip, one of them is picked at random
// instead of `clip`; the pitch of each play is drawn from [1 - randomPitch, 1 + randomPitch].
class SoundData {
public:
    Sfx type = Sfx::None;
    ClipRef clip;
    std::vector<ClipRef> randomClip;
    float volume = 1;
    float randomPitch = 0.1f;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("type", &SoundData::type),
            engine::Field("clip", &SoundData::clip),
            engine::Field("randomClip", &SoundData::randomClip),
            engine::Field("volume", &SoundData::volume),
            engine::Field("randomPitch", &SoundData::randomPitch),
        };
    }
};

}  // namespace drennvale
