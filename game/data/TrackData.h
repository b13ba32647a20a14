/*
 * Holds one music track: the clip, its use and its playback settings, with the JSON names under
 * which the fields are listed.
 */
#pragma once
#include <tuple>

#include "engine/data/JsonField.h"
#include "game/data/AssetHandles.h"

namespace drennvale {

// The music tracks by use.
enum class TrackType : int { None = 0, Home = 1, Game = 2, GameOver = 3, Boss = 4 };

// One music track asset.
class TrackData {
public:
    TrackType type = TrackType::None;
    ClipRef clip;
    bool loop = true;
    float volume = 1;

    // As a template, the body is instantiated only where it is used.
    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("type", &TrackData::type),
            engine::Field("clip", &TrackData::clip),
            engine::Field("loop", &TrackData::loop),
            engine::Field("volume", &TrackData::volume),
        };
    }
};

}  // namespace drennvale
