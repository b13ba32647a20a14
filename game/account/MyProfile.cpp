#include "game/account/MyProfile.h"

#include <cmath>

#include "engine/world/Time.h"
#include "game/data/SaturatingMath.h"

namespace drennvale {
namespace {
std::int64_t s_ServerTime = 0;
double s_SetAtRealtime = 0;  // realtimeSinceStartup when the server time was set
}  // namespace

std::int64_t MyProfile::backendTimestamp() {
    const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - s_SetAtRealtime;
    // A new engine (tests) restarts real time; the clock never runs backwards past the last server time.
    return AddSat<std::int64_t>(s_ServerTime, elapsed > 0 ? std::llround(elapsed * 1000.0) : 0);
}

void MyProfile::SetBackendTimestamp(std::int64_t serverTime) {
    s_ServerTime = serverTime;
    s_SetAtRealtime = engine::Time::realtimeSinceStartupAsDouble();
}

void MyProfile::Reset() {
    s_ServerTime = 0;
    s_SetAtRealtime = 0;
    creationTime = 0;
}

}  // namespace drennvale
