/*
 * Keeps one process-wide table of 32 layer names, built on first use, and translates between
 * names, layer numbers and bit masks by scanning or indexing it.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kLayers = 32;

std::array<std::string, kLayers> BuiltInNames() {
    std::array<std::string, kLayers> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, kLayers>& Names() {
    static std::array<std::string, kLayers> names = BuiltInNames();
    return names;
}
}  // namespace

// Scans upwards, so the lowest layer wins when two share a name. Unnamed slots hold empty strings,
// so without the first check an empty name would match layer 3 of the built-in table.
int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayers; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayers) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // A -1 must not reach the shift, where a negative count is undefined. "Water" and "UI"
        // give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayers) {
        Log::Error("LayerMask: layer ", layer, " is out of range (0-31)");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace engine
