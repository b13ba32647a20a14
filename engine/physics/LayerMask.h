#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of physics layers as a bit mask (bit n = layer n). Negative values are ordinary masks: -1 is every
// layer, ~(1 << 9) every layer but 9. The layer name table is process-wide, like the project's settings.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // Names a layer (0-31); an empty name clears it. Out of range: logged, nothing changes.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void ResetLayerNames();
};

}  // namespace engine
