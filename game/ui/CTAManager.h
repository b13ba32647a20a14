#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/world/Object.h"
#include "game/core/singletons/AutoSingleton.h"
#include "game/core/utilities/EnumExtensions.h"

namespace drennvale {

class UITutorialCTA;

// First-run call-to-action kinds (bit flags). Each has the first-run key "meta_" + its name.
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

constexpr CTAType operator|(CTAType a, CTAType b) {
    return static_cast<CTAType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAll(CTAType value, CTAType flags) {
    return (static_cast<int>(value) & static_cast<int>(flags)) == static_cast<int>(flags);
}

std::string ToString(CTAType type);

// The hub behind the first-run markers: as the badge hub, and a flag whose first-run key is done stays
// off for good.
class CTAManager : public AutoSingleton<CTAManager> {
public:
    std::vector<engine::Ref<UITutorialCTA>> items;
    std::map<CTAType, bool> alertState;

    // "meta_" followed by the flag's name.
    static std::string Key(CTAType flag);

    // With `setCompleted` the flag's first-run key is marked done (and saved) first.
    void Publish(CTAType type, bool setCompleted);
    void Subscribe(UITutorialCTA* item);
    void Unsubscribe(UITutorialCTA* item);

    bool GetCTA(CTAType flags) const;

private:
    void UpdateCTAState(CTAType flags);
    bool Compute(CTAType flag);
};

}  // namespace drennvale
