/*
 * Looks up the palette colour for the component's slot once, on waking, and applies it to the
 * graphic. Later changes to the slot or the palette don't repaint it.
 */
#include "game/ui/UIColor.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/data/AssetStore.h"

namespace drennvale {
namespace {

// The pointer leads into `colors` and is valid only while that object lives. Null means the slot
// has no colour.
const engine::Color* PaletteEntry(const ColorsData& colors, ColorType type) {
    switch (type) {
        case ColorType::IconHC: return &colors.iconHC;
        case ColorType::IconSC: return &colors.iconSC;
        case ColorType::IconEnergy: return &colors.iconEnergy;
        case ColorType::IconLvl: return &colors.iconLvl;
        case ColorType::ButtonBuy: return &colors.btnBuy;
        case ColorType::ButtonClose: return &colors.btnClose;
        case ColorType::ButtonEquip: return &colors.btnEquip;
        case ColorType::Bg: return &colors.bg;
        case ColorType::Popup: return &colors.popup;
        case ColorType::None: break;
    }
    return nullptr;
}

}  // namespace

void UIColor::Awake() {
    gfx = GetComponent<engine::Graphic>();
    const std::shared_ptr<ColorsData>& colors = AssetStore::Get().colors;
    // A missing palette and a slot without a colour end the same way: an error in the log and a
    // white graphic.
    const engine::Color* entry = colors ? PaletteEntry(*colors, colorType) : nullptr;
    if (!entry) engine::Log::Error("invalid colorType ", ToString(colorType));
    if (engine::Graphic* graphic = gfx.get()) graphic->SetColor(entry ? *entry : engine::Color::white);
}

}  // namespace drennvale
