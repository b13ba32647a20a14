#pragma once
// The music track kinds live with the track asset that carries them.
#include "game/data/TrackData.h"
