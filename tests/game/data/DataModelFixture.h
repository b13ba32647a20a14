/*
 * Puts the static game records, the random generator and the resource root back to a known state,
 * then loads and installs an asset store for each test. The helpers read JSON fixtures from disk
 * and decode them into the types the game receives. A derived fixture that overrides SetUp or
 * TearDown has to call the base version, and must write its own static values after the base
 * SetUp.
 */
#pragma once
// Shared set-up of the data-model tests: a fresh engine, a temporary preferences store, the sample
// definitions, and every process-wide record back at its initial values.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/math/Random.h"
#include "engine/world/Engine.h"
#include "game/account/MyProfile.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "platform/backend/BackendService.h"

namespace drennvale::testing {

inline void ResetDataModel() {
    TitleData::Reset();
    Catalog::Reset();
    PlayerProfile::Reset();
    MyProfile::Reset();
    ConnectionStatus::Reset();
    AssetStore::Reset();
    platform::BackendService::Install(nullptr);
}

// A file that cannot be opened gives an empty string, so the mistake shows up later as a parse
// failure in the caller.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(DRENN_FIXTURES_DIR) + "/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The title-data fixture as the sign-in hands it over: key to text, in the file's order.
inline TitleData::TitleMap TitleFixture(const std::string& name = "titledata.json") {
    engine::OrderedJson json;
    EXPECT_TRUE(engine::ParseJson(ReadFixture(name), json));
    TitleData::TitleMap map;
    // Each top-level value has to be a string, even where it holds JSON text itself; get throws
    // for another type.
    for (auto it = json.begin(); it != json.end(); ++it) map[it.key()] = it.value().get<std::string>();
    return map;
}

// A failed decode is reported with the file, key and message but does not stop the test, so the
// returned value may be only partly filled.
template <class T>
T DecodeFixture(const std::string& name) {
    T out{};
    const engine::JsonResult result = engine::decode_text(ReadFixture(name), out);
    EXPECT_TRUE(result) << name << ": " << result.key << " " << result.message;
    return out;
}

class DataModelTest : public ::testing::Test {
protected:
    // The reset clears the installed store, so it has to come before Install. The resource root is
    // restored before Load so that the store reads the default assets.
    void SetUp() override {
        ResetDataModel();
        engine::Random::Reset();
        engine::Resources::ResetRoot();
        assets = std::make_shared<AssetManager>();
        assets->Load();
        AssetStore::Install(assets);
    }
    void TearDown() override { ResetDataModel(); }

    bool LoadProfile(const std::string& fixture) {
        return PlayerProfile::SetData(DecodeFixture<Json::PlayerProfile>(fixture));
    }

    // Members are built before SetUp and destroyed after TearDown in reverse order, so the engine
    // outlives the preferences and this reference to the store.
    engine::Engine engine;
    engine::ScopedTempPrefs prefs;
    std::shared_ptr<AssetManager> assets;
};

}  // namespace drennvale::testing
