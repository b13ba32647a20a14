#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/data/AssetHandles.h"
#include "game/data/BackendItem.h"
#include "game/data/Enums.h"

namespace drennvale {

// The common equipment definition. Rarity (0..5) indexes the per-rarity arrays; a level multiplies
// `stat_per_level`. The main stat's meaning depends on the kind.
class GameItemData : public BackendItem {
public:
    EquipType type = EquipType::Weapon;
    std::vector<float> stat_base;
    std::vector<float> stat_per_level;
    std::vector<int> max_level;
    std::vector<ModelRef> models;  // avatar models by rarity; not in custom data
    std::vector<SpriteRef> icon;   // by rarity, as the models; not in custom data
    bool gameOnly = false;

    const std::string& Name() const { return backendData.DisplayName; }
    const std::string& Description() const { return backendData.Description; }

    // A copy of the same kind.
    virtual std::shared_ptr<GameItemData> Clone() const { return std::make_shared<GameItemData>(*this); }
    engine::JsonResult ReadJson(const engine::Json& json) override;
    engine::Json WriteJson() const override;

    // A new definition of the kind an asset's "type" names (Weapon when absent); null for a type that has
    // no kind.
    static std::shared_ptr<GameItemData> Create(EquipType type);

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("backendData", &GameItemData::backendData),
            engine::Field("type", &GameItemData::type),
            engine::Field("stat_base", &GameItemData::stat_base),
            engine::Field("stat_per_level", &GameItemData::stat_per_level),
            engine::Field("max_level", &GameItemData::max_level),
            engine::Field("models", &GameItemData::models),
            engine::Field("icon", &GameItemData::icon),
            engine::Field("gameOnly", &GameItemData::gameOnly),
        };
    }

protected:
    std::vector<std::string_view> JsonAvoidKeys() const override { return {"backendData", "models", "icon"}; }
};

// Gives a kind its copy and JSON operations from its own field table. The JSON operations are instantiated
// once, for every kind, in GameItemData.cpp, so that the files naming a kind do not compile its reader.
template <class Self>
class GameItemKind : public GameItemData {
public:
    std::shared_ptr<GameItemData> Clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
    engine::JsonResult ReadJson(const engine::Json& json) override;
    engine::Json WriteJson() const override;
};

}  // namespace drennvale
