/*
 * Turns slash-separated asset paths into JSON documents read below one root folder, and resolves
 * sprite, clip, model and shader names against a manifest that is itself such a document. Loads
 * normalize the path, then answer from a process-wide cache or read and parse the file; failures
 * are logged and not cached, so a later call tries the file again. The manifest is built from its
 * cached document on first use, and changing the root drops both.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/TextFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct ManifestClip {
    std::string name;
    float length = 0;
    static auto JsonFields() {
        return std::tuple{Field("name", &ManifestClip::name), Field("length", &ManifestClip::length)};
    }
};

// The manifest as it lies on disk, in plain arrays; GetManifest turns it into the lookup form
// below.
struct ManifestRecord {
    std::vector<std::string> sprites;
    std::vector<ManifestClip> clips;
    std::vector<std::string> models;
    std::vector<std::string> shaders;
    static auto JsonFields() {
        return std::tuple{Field("sprites", &ManifestRecord::sprites), Field("clips", &ManifestRecord::clips),
                          Field("models", &ManifestRecord::models), Field("shaders", &ManifestRecord::shaders)};
    }
};

// Sets and a map drop duplicate names, and std::less<> lets them be searched by string_view
// without a copy.
struct Manifest {
    std::set<std::string, std::less<>> sprites;
    std::map<std::string, float, std::less<>> clips;
    std::set<std::string, std::less<>> models;
    std::set<std::string, std::less<>> shaders;
};

// Cache keys are normalized paths without ".json". An empty manifest optional means not built yet,
// which differs from a built one that lists nothing.
struct State {
    std::optional<fs::path> root;
    std::map<std::string, Json, std::less<>> cache;
    std::optional<Manifest> manifest;
};

State& GetState() {
    static State state;
    return state;
}

// "a//b/./c" -> "a/b/c"; nullopt for absolute paths and any ".." (assets never live outside the root).
std::optional<std::string> Normalize(std::string_view path) {
    // Joining an absolute path to the root would discard the root altogether.
    if (!path.empty() && path.front() == '/') return std::nullopt;
    // Parts are split at '/' alone, so a backslash would slip through inside a part.
    if (path.find('\\') != std::string_view::npos) return std::nullopt;
    std::string out;
    std::size_t start = 0;
    // For "a/b" the parts start at 0 and 2, then start becomes 4, past the size of 3, and the loop
    // ends. A trailing slash yields one empty part, which is skipped; an empty path gives "", the
    // root itself.
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view part = path.substr(start, end - start);
        // Compares the whole part, so "a..b" passes while "a/../b" is refused even though it would
        // stay inside.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

// The variant that logs; FolderExists and Forget call Normalize directly and stay silent.
std::optional<std::string> CheckedPath(std::string_view path) {
    auto normalized = Normalize(path);
    if (!normalized) Log::Error("Resource path \"", path, "\" is outside the resources folder");
    return normalized;
}

// Loads one asset by its normalized path, through the cache.
const Json* LoadCached(const std::string& path) {
    // The returned pointer refers to a map node: later insertions leave it valid, but Forget on
    // that path or ClearCache ends it.
    auto& state = GetState();
    if (auto it = state.cache.find(path); it != state.cache.end()) return &it->second;
    fs::path file = Resources::Root() / (path + ".json");
    std::string text;
    if (!ReadTextFile(file, text)) {
        Log::Error("Missing resource \"", path, "\" (", file.string(), ")");
        return nullptr;
    }
    Json json;
    std::string error;
    if (!ParseJson(text, json, &error)) {
        Log::Error("Malformed resource \"", path, "\" (", file.string(), "): ", error);
        return nullptr;
    }
    return &state.cache.emplace(path, std::move(json)).first->second;
}

void ReportDecodeError(std::string_view path, const JsonResult& result) {
    if (result.key.empty())
        Log::Error("Resource \"", path, "\" does not fit its record: ", result.message);
    else
        Log::Error("Resource \"", path, "\" does not fit its record at \"", result.key, "\": ", result.message);
}

// Built once. If the file is missing, an empty manifest is stored all the same, so names stay
// unknown until ClearCache, a root change or Forget("manifest").
const Manifest& GetManifest() {
    auto& state = GetState();
    if (state.manifest) return *state.manifest;
    Manifest manifest;
    ManifestRecord record;
    if (const Json* json = LoadCached("manifest")) {
        if (auto result = decode(*json, record); !result) ReportDecodeError("manifest", result);
    }
    manifest.sprites.insert(record.sprites.begin(), record.sprites.end());
    // With a clip listed twice, the later length wins: 0.5 then 0.8 keeps 0.8.
    for (const auto& clip : record.clips) manifest.clips.insert_or_assign(clip.name, clip.length);
    manifest.models.insert(record.models.begin(), record.models.end());
    manifest.shaders.insert(record.shaders.begin(), record.shaders.end());
    return state.manifest.emplace(std::move(manifest));
}

}  // namespace

// An explicit root wins, then a non-empty environment variable, then the built-in folder. The
// variable is read on each call, but changing it does not clear documents already cached.
fs::path Resources::Root() {
    const auto& state = GetState();
    if (state.root) return *state.root;
    if (const char* env = std::getenv("DRENN_RESOURCES_DIR"); env && *env) return env;
    return fs::path(DRENN_CONTENT_DIR) / "resources";
}

// Cached paths do not include the root, so without clearing, "a/b" would still return the old
// folder's document.
void Resources::SetRoot(fs::path root) {
    GetState().root = std::move(root);
    ClearCache();
}

void Resources::ResetRoot() {
    GetState().root.reset();
    ClearCache();
}

void Resources::ClearCache() {
    GetState().cache.clear();
    GetState().manifest.reset();
}

void Resources::Forget(std::string_view path) {
    auto normalized = Normalize(path);
    if (!normalized) return;
    // Normalizing first makes "a//b" drop the entry stored as "a/b". The built manifest is a
    // separate object, so it needs its own reset.
    GetState().cache.erase(*normalized);
    if (*normalized == "manifest") GetState().manifest.reset();
}

// Returns a copy, so the result outlives a later ClearCache.
std::optional<Json> Resources::LoadJson(std::string_view path) {
    auto normalized = CheckedPath(path);
    if (!normalized) return std::nullopt;
    const Json* json = LoadCached(*normalized);
    if (!json) return std::nullopt;
    return *json;
}

bool Resources::FolderExists(std::string_view folder) {
    auto normalized = Normalize(folder);
    std::error_code ec;
    return normalized && fs::is_directory(Root() / *normalized, ec);
}

std::vector<ResourceAsset> Resources::LoadAll(std::string_view folder) {
    std::vector<ResourceAsset> out;
    auto normalized = CheckedPath(folder);
    if (!normalized) return out;
    fs::path dir = Root() / *normalized;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("Missing resource folder \"", *normalized, "\" (", dir.string(), ")");
        return out;
    }
    std::vector<std::string> names;
    // Does not descend into subfolders. A listing error ends the loop, yet the names gathered so
    // far are still loaded.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code keeps one file's failed type check from ending the whole listing.
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError))
            names.push_back(it->path().stem().string());
    }
    if (ec) Log::Error("Could not list resource folder \"", *normalized, "\": ", ec.message());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    for (auto& name : names) {
        // Joining gives the same cache key as LoadJson on "folder/name". A file that fails to load
        // is logged and left out.
        if (const Json* json = LoadCached(JoinPath(*normalized, name))) out.push_back({std::move(name), *json});
    }
    return out;
}

// Checks the manifest only; no sprite file is opened.
std::optional<SpriteHandle> Resources::Sprite(std::string_view name) {
    if (GetManifest().sprites.contains(name)) return SpriteHandle{std::string(name)};
    Log::Error("Unknown sprite \"", name, "\"");
    return std::nullopt;
}

std::optional<ClipHandle> Resources::Clip(std::string_view name) {
    const auto& clips = GetManifest().clips;
    if (auto it = clips.find(name); it != clips.end()) return ClipHandle{it->first, it->second};
    Log::Error("Unknown audio clip \"", name, "\"");
    return std::nullopt;
}

std::optional<ModelHandle> Resources::Model(std::string_view name) {
    if (GetManifest().models.contains(name)) return ModelHandle{std::string(name)};
    Log::Error("Unknown model \"", name, "\"");
    return std::nullopt;
}

// Unlike the lookups above, an unknown name is not logged.
bool Resources::HasShader(std::string_view name) { return GetManifest().shaders.contains(name); }

void Resources::LogDecodeError(std::string_view path, const JsonResult& result) { ReportDecodeError(path, result); }

std::string Resources::JoinPath(std::string_view folder, std::string_view name) {
    // "a//b/" with "c" gives "a/b/c", and an empty folder gives "c", without a leading slash that
    // Normalize would refuse. A refused folder is kept as given, so a ".." in it is still caught
    // when the result is loaded.
    auto normalized = Normalize(folder).value_or(std::string(folder));
    return normalized.empty() ? std::string(name) : normalized + "/" + std::string(name);
}

}  // namespace engine
