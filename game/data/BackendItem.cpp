/*
 * Moves item fields to and from the catalog's custom data, dropping the avoided keys in both
 * directions. Reading checks everything first and takes the catalog entry last, so a failure
 * leaves `backendData` as it was.
 */
#include "game/data/BackendItem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/DefinitionJson.h"

namespace drennvale {

using engine::Log;

bool BackendItem::FromBackend(const BackendItemData& entry, std::string_view customData) {
    engine::Json json = engine::Json::object();
    std::string error;
    const bool hasCustomData = customData.find_first_not_of(" \t\r\n") != std::string_view::npos;
    if (hasCustomData && !engine::ParseJson(customData, json, &error)) {
        Log::Error("BackendItem> custom data of \"", name, "\" does not parse: ", error);
        return false;
    }
    // A literal null counts as blank custom data: no field is overwritten, but the entry is still
    // taken.
    if (json.is_null()) json = engine::Json::object();
    if (!json.is_object()) {
        Log::Error("BackendItem> custom data of \"", name, "\" is not an object");
        return false;
    }
    // Erased before reading, so custom data that names "backendData" cannot overwrite it.
    for (std::string_view key : JsonAvoidKeys()) json.erase(std::string(key));
    const engine::JsonResult result = ReadJson(json);
    if (!result) {
        Log::Error("BackendItem> custom data of \"", name, "\" does not read: ", DescribeJsonError(result));
        return false;
    }
    backendData = entry;
    return true;
}

std::string BackendItem::GetCustomData() const {
    engine::Json json = WriteJson();
    for (std::string_view key : JsonAvoidKeys()) json.erase(std::string(key));
    return engine::DumpJson(json);
}

}  // namespace drennvale
