// Loads the built-in definitions, a title-data file, a full-profile answer and a catalog answer, and
// prints the player's derived stats: a headless check of the data model end to end.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/world/Engine.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/DefinitionJson.h"
#include "game/data/Enums.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "platform/backend/BackendService.h"

namespace fs = std::filesystem;
using namespace drennvale;

namespace {

// The input paths, preset to the resource root and to fixture files in a directory fixed at build
// time, so the tool runs without arguments; main overwrites just the paths named on the command
// line.
struct Options {
    fs::path resources = engine::Resources::Root();
    fs::path titleData = fs::path(DRENN_DATA_FIXTURES_DIR) / "titledata.json";
    fs::path profile = fs::path(DRENN_DATA_FIXTURES_DIR) / "profile_midgame.json";
    fs::path catalog = fs::path(DRENN_DATA_FIXTURES_DIR) / "catalog.json";
};

void PrintHelp() {
    std::cout << "usage: drenn-stats [options]\n"
                 "  --resources DIR    the resource folder of the built-in definitions\n"
                 "  --title-data FILE  title data: a JSON object of key to text\n"
                 "  --profile FILE     a full-profile answer\n"
                 "  --catalog FILE     a catalog answer {\"Catalog\": [...]}\n";
}

bool ReadJson(const fs::path& path, engine::OrderedJson& out) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    // The iterators read through the stream buffer and leave the stream's own state alone, so !in
    // means the file did not open. error is then still empty or holds the parser's reason, and the
    // message ends after the path when it is empty.
    if (!in || !engine::ParseJson(text, out, &error)) {
        std::cerr << "drenn-stats: cannot read " << path << (error.empty() ? "" : ": " + error) << "\n";
        return false;
    }
    return true;
}

// Goes from file to typed value in two steps, text to JSON and JSON to T. Each step prints its own
// message, so callers only have to stop on false.
template <class T>
bool Decode(const fs::path& path, T& out) {
    engine::OrderedJson json;
    if (!ReadJson(path, json)) return false;
    if (auto result = engine::decode(json, out); !result) {
        std::cerr << "drenn-stats: cannot read " << path << ": " << DescribeJsonError(result) << "\n";
        return false;
    }
    return true;
}

// Formats with three decimals, so 0.15 becomes 0.150. The buffer holds a sign and 26 digits before
// the point; snprintf cuts anything longer instead of writing past the end.
std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

// Fills static stores in the order assets, title data, profile, catalog, then queries them through
// PlayerProfile. An unusable input returns 1 before anything reaches standard output.
int Run(const Options& options) {
    engine::Engine engine;
    engine::ScopedTempPrefs prefs;  // the selected chapter is saved; never into the player's store

    engine::Resources::SetRoot(options.resources);
    auto assets = std::make_shared<AssetManager>();
    assets->Load();
    AssetStore::Install(assets);

    engine::OrderedJson titleJson;
    if (!ReadJson(options.titleData, titleJson) || !titleJson.is_object()) return 1;
    TitleData::TitleMap titleData;
    for (auto it = titleJson.begin(); it != titleJson.end(); ++it) {
        // One entry that is not a string ends the run, since the map passed on holds text only: a
        // value of 1 is refused, "1" is taken.
        if (!it.value().is_string()) {
            std::cerr << "drenn-stats: title-data entry \"" << it.key() << "\" is not a text\n";
            return 1;
        }
        titleData[it.key()] = it.value().get<std::string>();
    }
    if (!TitleData::SetTitleData(titleData)) {
        std::cerr << "drenn-stats: the title data was not applied\n";
        return 1;
    }

    Json::PlayerProfile profile;
    // Json::PlayerProfile is the decoded answer; SetData hands it to the static profile that the
    // getters below read. The short circuit keeps a record that failed to decode out of SetData.
    if (!Decode(options.profile, profile) || !PlayerProfile::SetData(profile)) return 1;

    platform::GetCatalogItemsResult catalog;
    std::string error;
    if (!Decode(options.catalog, catalog)) return 1;
    if (!Catalog::Apply(catalog, &error)) {
        std::cerr << "drenn-stats: the catalog was not applied: " << error << "\n";
        return 1;
    }
    // The caller records the success here; a failed Apply has already returned, so the flag is not
    // set for it.
    Catalog::loaded = true;

    using Bonus = TechItemData::AttackTypeBonus;
    const auto tech = PlayerProfile::GetTechDamageBonus();
    std::ostringstream out;
    // The text is collected first and written in one go. The level is shown one above the stored
    // number, so a stored 0 prints as 1.
    out << "player: " << PlayerProfile::name << "\n"
        << "level: " << PlayerProfile::level() + 1 << "\n"
        << "hit points: " << PlayerProfile::GetPlayerHP() << "\n"
        << "weapon: " << ToString(PlayerProfile::GetEquipedWeapon()) << "\n"
        << "damage: " << PlayerProfile::GetPlayerDamage(WeaponType::None, false) << "\n"
        << "damage with multiplier: " << PlayerProfile::GetPlayerDamage(WeaponType::None, true) << "\n"
        << "magazine bonus: " << Fixed(PlayerProfile::GetPlayerMagazineBonus()) << "\n"
        << "fire-rate bonus: " << Fixed(PlayerProfile::GetPlayerFirerateBonus()) << "\n"
        << "tech bonus: melee " << Fixed(tech.at(Bonus::melee)) << ", range " << Fixed(tech.at(Bonus::range))
        << ", air " << Fixed(tech.at(Bonus::air)) << ", ground " << Fixed(tech.at(Bonus::ground)) << "\n"
        << "can upgrade: " << (PlayerProfile::CanUpgrade() ? "yes" : "no") << "\n"
        << "can fuse: " << (PlayerProfile::CanFuseItems() ? "yes" : "no") << "\n"
        << "can buy skill: " << (PlayerProfile::CanBuySkill() ? "yes" : "no") << "\n";
    std::cout << out.str();

    AssetStore::Reset();
    engine::Resources::ResetRoot();
    return 0;
}

}  // namespace

// Exit codes: 0 for help or printed stats, 1 for input that could not be used, 2 for a bad command
// line.
int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the following argument as the option's value and moves the loop's i past it: with
        // --profile at 1 and its file at 2, i becomes 2 and the loop goes on at 3. An option that
        // is the last argument has no value and gives false.
        auto value = [&](fs::path& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--resources") {
            ok = value(options.resources);
        } else if (arg == "--title-data") {
            ok = value(options.titleData);
        } else if (arg == "--profile") {
            ok = value(options.profile);
        } else if (arg == "--catalog") {
            ok = value(options.catalog);
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "drenn-stats: bad option " << arg << " (see --help)\n";
            return 2;
        }
    }
    // Only errors on the console: the printed stats are the tool's output.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    return Run(options);
}
