#pragma once
// Data assets: JSON files below the resources folder, addressed by a path without extension
// ("GameData", "Stages/chapter01/stage03"). An asset's name is its file name without ".json".
// Parsed assets are cached per path until the root changes or ClearCache.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Handles.h"
#include "engine/data/Json.h"

namespace engine {

struct ResourceAsset {
    std::string name;
    Json json;
};

template <class T>
struct LoadedAsset {
    std::string name;
    T value;
};

class Resources {
public:
    // $DRENN_RESOURCES_DIR, else the content folder's "resources", unless SetRoot chose another.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // Back to the default root.
    static void ResetRoot();
    static void ClearCache();
    // Drops one asset from the cache, so that the next load reads its file again.
    static void Forget(std::string_view path);

    // nullopt (logged with the path) when the asset is missing or malformed, or the path leaves the root.
    static std::optional<Json> LoadJson(std::string_view path);
    // Every asset of one folder (not its subfolders), sorted by name. A missing folder gives an empty list
    // (logged as a warning); malformed files are logged and skipped.
    static std::vector<ResourceAsset> LoadAll(std::string_view folder);
    static bool FolderExists(std::string_view folder);

    // Decoded through T's field table; a decode error is logged with the path and the key.
    template <class T>
    static std::optional<T> Load(std::string_view path) {
        auto json = LoadJson(path);
        if (!json) return std::nullopt;
        T out{};
        if (auto result = decode(*json, out); !result) {
            LogDecodeError(path, result);
            return std::nullopt;
        }
        return out;
    }
    // Overwrites `target` from the asset (keys it lacks keep their values); false when it fails.
    template <HasJsonFields T>
    static bool LoadInto(std::string_view path, T& target) {
        auto json = LoadJson(path);
        if (!json) return false;
        if (auto result = overwrite(*json, target); !result) {
            LogDecodeError(path, result);
            return false;
        }
        return true;
    }
    // The folder's assets decoded; the ones that do not decode are logged and skipped.
    template <class T>
    static std::vector<LoadedAsset<T>> LoadAllAs(std::string_view folder) {
        std::vector<LoadedAsset<T>> out;
        for (auto& asset : LoadAll(folder)) {
            T value{};
            if (auto result = decode(asset.json, value); !result) {
                LogDecodeError(JoinPath(folder, asset.name), result);
                continue;
            }
            out.push_back({std::move(asset.name), std::move(value)});
        }
        return out;
    }

    // Checked against "manifest.json" in the root: {"sprites": [name...], "clips": [{"name", "length"}...],
    // "models": [name...]}. An unknown name is logged and gives nullopt.
    static std::optional<SpriteHandle> Sprite(std::string_view name);
    static std::optional<ClipHandle> Clip(std::string_view name);
    static std::optional<ModelHandle> Model(std::string_view name);
    // Whether the project has a shader asset of that name (manifest "shaders": [name...]).
    static bool HasShader(std::string_view name);

private:
    static void LogDecodeError(std::string_view path, const JsonResult& result);
    static std::string JoinPath(std::string_view folder, std::string_view name);
};

}  // namespace engine
