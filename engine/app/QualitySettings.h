#pragma once
#include <string>
#include <vector>

namespace engine {

// The numbered quality presets; level 2 ("High") is the build's default.
class QualitySettings {
public:
    static int GetQualityLevel();
    // A level outside the presets is logged and ignored.
    static void SetQualityLevel(int level);
    static const std::vector<std::string>& names();
    static void Reset();
};

}  // namespace engine
