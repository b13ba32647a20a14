#pragma once
// The ray type lives with the math types; physics and cameras share it.
#include "engine/math/Ray.h"
