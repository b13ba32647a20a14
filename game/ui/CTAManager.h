#pragma once
#include <array>
#include <map>
#include <string>

#include "game/core/singletons/AutoSingleton.h"
#include "game/core/utilities/EnumExtensions.h"

namespace drennvale {

// The first-run call-to-action markers (bit flags; a marker may combine several).
enum class CTAType : int {
    upgrade = 1,
    silver_crate = 2,
    golden_crate = 4,
    battle = 8,
    bottom_bar = 16,
    inventory = 32,
};

constexpr auto EnumMembers(CTAType) {
    return std::array{CTAType::upgrade, CTAType::silver_crate, CTAType::golden_crate,
                      CTAType::battle,  CTAType::bottom_bar,   CTAType::inventory};
}

// The hub behind the first-run markers. A flag is off for good once its first-run key ("meta_" and the
// flag's name) is done. The marker widgets subscribe with the menus.
class CTAManager : public AutoSingleton<CTAManager> {
public:
    // The last computed state of each single flag.
    std::map<CTAType, bool> alertState;

    // With `setCompleted`, first marks the flags' first-run keys done; then recomputes the flags.
    void Publish(CTAType type, bool setCompleted);

    // The first-run key of a single flag.
    static std::string Key(CTAType flag);
};

}  // namespace drennvale
