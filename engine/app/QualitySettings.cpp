#include "engine/app/QualitySettings.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kDefaultLevel = 2;
int g_Level = kDefaultLevel;

}  // namespace

int QualitySettings::GetQualityLevel() { return g_Level; }

void QualitySettings::SetQualityLevel(int level) {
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

void QualitySettings::Reset() { g_Level = kDefaultLevel; }

}  // namespace engine
