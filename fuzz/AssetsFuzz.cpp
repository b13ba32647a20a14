// The definition assets: the input replaces one built-in asset in a copy of the resources, and the whole
// definition store loads from it and is read. The input's first line names the asset ("GameData",
// "Stages/chapter01/stage01b"); an unknown name picks one by its hash. The rest is the asset's text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/data/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/AssetManager.h"
#include "game/data/Enums.h"

namespace fs = std::filesystem;
using namespace drennvale;

namespace {

fs::path s_Source;                  // the built-in resources, never written
fs::path s_Root;                    // the copy the inputs are written into
std::vector<std::string> s_Assets;  // paths below the root without ".json", sorted

void ReadStore(const AssetManager& assets) {
    for (int chapter = -1; chapter <= static_cast<int>(assets.stages.size()); ++chapter) {
        assets.GetChapter(chapter);
        for (int stage = -1; stage < 12; ++stage)
            for (int variant = 0; variant < 3; ++variant) assets.GetStage(chapter, stage, variant);
        assets.GetEnemyData(chapter, EnemyType::Soldier);
        assets.GetEnemyData(chapter, "soldier");
    }
    for (int weapon = 0; weapon <= 7; ++weapon) assets.GetItem(static_cast<WeaponType>(weapon));
    for (const auto& [id, item] : assets.items) assets.GetItem(id);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::EnsureEngine();
    s_Source = engine::Resources::Root();
    s_Root = fuzz::ScratchDir() / "resources";
    fs::copy(s_Source, s_Root, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(s_Root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            fs::path relative = fs::relative(entry.path(), s_Root);
            relative.replace_extension();
            s_Assets.push_back(relative.generic_string());
        }
    }
    std::sort(s_Assets.begin(), s_Assets.end());
    engine::Resources::SetRoot(s_Root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (s_Assets.empty()) return 0;
    const std::string_view input = fuzz::AsText(data, size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string name(input.substr(0, newline));
    auto found = std::lower_bound(s_Assets.begin(), s_Assets.end(), name);
    const std::string& asset =
        found != s_Assets.end() && *found == name ? *found : s_Assets[std::hash<std::string>{}(name) % s_Assets.size()];

    const fs::path file = s_Root / (asset + ".json");
    fuzz::WriteFile(file, input.substr(newline + 1));
    engine::Resources::Forget(asset);
    {
        auto assets = std::make_shared<AssetManager>();
        assets->Load();
        ReadStore(*assets);
        engine::Resources::LoadJson(asset);
        engine::Resources::LoadJson(asset);  // from the cache
    }
    fs::copy_file(s_Source / (asset + ".json"), file, fs::copy_options::overwrite_existing);
    engine::Resources::Forget(asset);
    return 0;
}
