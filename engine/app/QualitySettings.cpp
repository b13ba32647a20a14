/*
 * Stores a preset level and a vertical sync count in process-wide variables. Both setters check
 * the range first and leave the old value in place on failure, so readers never see an
 * out-of-range number.
 */
#include "engine/app/QualitySettings.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kDefaultLevel = 2;
constexpr int kDefaultVSyncCount = 1;
constexpr int kMaxVSyncCount = 4;
int g_Level = kDefaultLevel;
int g_VSyncCount = kDefaultVSyncCount;

}  // namespace

int QualitySettings::GetQualityLevel() { return g_Level; }

void QualitySettings::SetQualityLevel(int level) {
    // The limit follows the name list: with three presets, 2 is accepted and 3 is refused. Adding
    // a name there is enough to allow another level.
    if (level < 0 || level >= static_cast<int>(names().size())) {
        Log::Error("Quality level ", level, " does not exist; keeping level ", g_Level);
        return;
    }
    g_Level = level;
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels{"Low", "Medium", "High"};
    return levels;
}

int QualitySettings::vSyncCount() { return g_VSyncCount; }

void QualitySettings::SetVSyncCount(int count) {
    if (count < 0 || count > kMaxVSyncCount) {
        Log::Error("Vertical sync count ", count, " is outside 0..", kMaxVSyncCount, "; keeping ", g_VSyncCount);
        return;
    }
    g_VSyncCount = count;
}

void QualitySettings::Reset() {
    g_Level = kDefaultLevel;
    g_VSyncCount = kDefaultVSyncCount;
}

}  // namespace engine
