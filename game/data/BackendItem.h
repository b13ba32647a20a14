#pragma once
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"

namespace drennvale {

// What the backend's catalog entry says about an item besides its numbers.
struct BackendItemData {
    std::string ItemClass;  // the catalog class word ("weapon", "armor", ...)
    bool CanBecomeCharacter = false;
    bool IsStackable = false;
    bool IsTradable = false;
    std::string DisplayName;
    std::string Description;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("ItemClass", &BackendItemData::ItemClass),
            engine::Field("CanBecomeCharacter", &BackendItemData::CanBecomeCharacter),
            engine::Field("IsStackable", &BackendItemData::IsStackable),
            engine::Field("IsTradable", &BackendItemData::IsTradable),
            engine::Field("DisplayName", &BackendItemData::DisplayName),
            engine::Field("Description", &BackendItemData::Description),
        };
    }
};

// Base of every item definition. The catalog completes a built-in definition: its custom data (JSON keyed by
// field name) overwrites the numbers, and the entry's texts fill `backendData`.
class BackendItem {
public:
    virtual ~BackendItem() = default;

    std::string name;  // the asset name, which is the item id
    BackendItemData backendData;

    // Overwrites the fields the custom data names (never the ones kept out of it), then takes the entry's
    // texts. Malformed custom data or a value of the wrong type is logged and changes nothing; returns false.
    bool FromBackend(const BackendItemData& entry, std::string_view customData);
    // The custom-data JSON of this definition: every field but the ones kept out of the catalog.
    std::string GetCustomData() const;

    // The asset form: every field, including the ones kept out of the catalog.
    virtual engine::JsonResult ReadJson(const engine::Json& json) = 0;
    virtual engine::Json WriteJson() const = 0;

protected:
    // Fields that never travel in the catalog's custom data.
    virtual std::vector<std::string_view> JsonAvoidKeys() const { return {"backendData"}; }
};

}  // namespace drennvale
