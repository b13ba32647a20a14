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
    // Vertical blanks per presented frame: 0 lets the target frame rate govern, 1 (the default) to 4 wait
    // for that many blanks. Recorded only: headless nothing is presented. A count outside 0..4 is logged
    // and ignored.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static void Reset();
};

}  // namespace engine
