/*
 * Connects each equipment kind to its JSON fields and creates empty definitions by type. Calls
 * through the base reach the kind's own override, which casts to the concrete class so that its
 * full field table is used. A new kind needs both an instantiation and a case in Create.
 */
#include "game/data/GameItemData.h"

#include "engine/data/Json.h"
#include "game/data/ArmorItemData.h"
#include "game/data/BackpackItemData.h"
#include "game/data/HelmetItemData.h"
#include "game/data/TechItemData.h"
#include "game/data/WeaponItemData.h"

namespace drennvale {

engine::JsonResult GameItemData::ReadJson(const engine::Json& json) { return engine::overwrite(json, *this); }

engine::Json GameItemData::WriteJson() const { return engine::to_json(*this); }

template <class Self>
engine::JsonResult GameItemKind<Self>::ReadJson(const engine::Json& json) {
    // The cast is valid because Self derives from GameItemKind<Self>; without it only the common
    // fields would be read.
    return engine::overwrite(json, static_cast<Self&>(*this));
}

template <class Self>
engine::Json GameItemKind<Self>::WriteJson() const {
    return engine::to_json(static_cast<const Self&>(*this));
}

// The templates are defined in this source file, so a kind missing from this list fails to link.
template class GameItemKind<WeaponItemData>;
template class GameItemKind<ArmorItemData>;
template class GameItemKind<HelmetItemData>;
template class GameItemKind<BackpackItemData>;
template class GameItemKind<TechItemData>;

std::shared_ptr<GameItemData> GameItemData::Create(EquipType type) {
    switch (type) {
        case EquipType::Weapon: return std::make_shared<WeaponItemData>();
        case EquipType::Armor: return std::make_shared<ArmorItemData>();
        case EquipType::Helmet: return std::make_shared<HelmetItemData>();
        case EquipType::BackPack: return std::make_shared<BackpackItemData>();
        case EquipType::Tech: return std::make_shared<TechItemData>();
        case EquipType::None: break;
    }
    // Reached for None and for a number outside the enumeration, so callers must test for null.
    return nullptr;
}

}  // namespace drennvale
