/*
 * Tests loading JSON assets by name from a resources folder. The fixture writes a small tree into
 * a temporary folder and makes it the root, and the static Resources calls then find files by
 * their path without the extension. Typed loads pass the parsed document on to the record's
 * JsonFields table, and sprite, clip and model handles are looked up in manifest.json. Failures
 * give an empty result and a log entry, which LogCapture collects. Loaded assets stay cached, so a
 * test that rewrites a file must drop the cached copy before it can see the change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// GameData.json has no name key, so a load shows whether this default or the caller's own value is
// kept.
struct Tuning {
    int stagesPerLevel = 1;
    float xpDrop = 0;
    std::string name = "default";
    static auto JsonFields() {
        return std::tuple{Field("stagesPerLevel", &Tuning::stagesPerLevel), Field("xpDrop", &Tuning::xpDrop),
                          Field("name", &Tuning::name)};
    }
};

// A resources folder of the test's own, made fresh and removed afterwards.
struct ResourcesTest : ::testing::Test {
    fs::path root;

    void SetUp() override {
        // mkdtemp replaces the six X characters in the buffer it is given, so the pattern must be
        // a writable string. Afterwards it holds the real folder name, which becomes the root.
        std::string pattern = (fs::temp_directory_path() / "drenn-res-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Write("GameData.json", R"({"stagesPerLevel":10,"xpDrop":100})");
        Write("Broken.json", R"({"stagesPerLevel":)");
        // Written before stage02 on purpose of the sorting test: a listing in order of creation
        // would put stage10 first.
        Write("Stages/chapter01/stage10.json", R"({"name":"ten"})");
        Write("Stages/chapter01/stage02.json", R"({"name":"two"})");
        Write("Stages/chapter01/stage02b.json", R"({"name":"two b"})");
        Write("Stages/chapter01/bad.json", R"([)");
        // This is well-formed JSON with the wrong type for Tuning, so it loads as plain JSON and
        // fails as a typed record.
        Write("Stages/chapter01/wrong.json", R"({"stagesPerLevel":"x"})");
        Write("Stages/chapter01/notes.txt", "not an asset");
        Write("Stages/chapter01/nested/stage99.json", R"({"name":"deeper"})");
        Write("manifest.json", R"({"sprites":["icon_sc","icon_hc"],"clips":[{"name":"Shot","length":0.5}],
                                  "models":["rifle"]})");
        // Comes last, and also drops what an earlier test left in the cache under the same asset
        // names.
        Resources::SetRoot(root);
    }
    // The root is reset first, so the static state does not go on pointing at a deleted folder.
    // The error code overload reports a failed removal through ec instead of throwing.
    void TearDown() override {
        Resources::ResetRoot();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Creates missing parent folders and replaces a file that exists. It does not touch the cache,
    // so an asset that was already loaded keeps its old contents.
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(ResourcesTest, LoadJsonByPathWithoutExtension) {
    LogCapture capture;
    auto json = Resources::LoadJson("GameData");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["stagesPerLevel"], 10);
    auto stage = Resources::LoadJson("Stages/chapter01/stage02");
    ASSERT_TRUE(stage);
    EXPECT_EQ((*stage)["name"], "two");
    // The path is normalized: the leading "./" and the doubled slash lead to the same asset.
    EXPECT_TRUE(Resources::LoadJson("./Stages//chapter01/stage02"));
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(ResourcesTest, MissingMalformedAndEscapingPathsAreLoggedAndGiveNothing) {
    struct Case {
        const char* path;
        const char* error;
    };
    // An asset must be a file, so a folder name counts as missing. "Stages/../../x" begins inside
    // the root, but the first ".." only returns to it and the second one leaves it.
    const Case cases[] = {
        {"NoSuchAsset", "Missing resource \"NoSuchAsset\" ("},
        {"Stages/chapter01", "Missing resource \"Stages/chapter01\" ("},
        {"Broken", "Malformed resource \"Broken\" ("},
        {"../outside", "Resource path \"../outside\" is outside the resources folder"},
        {"Stages/../../x", "Resource path \"Stages/../../x\" is outside the resources folder"},
        {"/etc/passwd", "Resource path \"/etc/passwd\" is outside the resources folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture capture;
        EXPECT_FALSE(Resources::LoadJson(c.path));
        ASSERT_EQ(capture.Errors().size(), 1u);
        // rfind with position 0 can match at the start and nowhere else, so this tests the
        // beginning of the message and leaves the details after the bracket open.
        EXPECT_EQ(capture.Errors()[0].rfind(c.error, 0), 0u) << capture.Errors()[0];
    }
    LogCapture capture;
    Resources::LoadJson("Broken");
    EXPECT_TRUE(capture.ContainsError((root / "Broken.json").string()));
}

TEST_F(ResourcesTest, LoadAllListsOneFolderSortedByNameSkippingMalformedFiles) {
    LogCapture capture;
    auto assets = Resources::LoadAll("Stages/chapter01");
    std::vector<std::string> names;
    for (const auto& a : assets) names.push_back(a.name);
    // wrong is listed because it parses. The broken file, the text file and the nested folder's
    // stage99 are not.
    EXPECT_EQ(names, (std::vector<std::string>{"stage02", "stage02b", "stage10", "wrong"}));
    EXPECT_EQ(assets[1].json["name"], "two b");
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.ContainsError("Malformed resource \"Stages/chapter01/bad\" ("));

    // Typed: the one that does not fit its record is logged with its key and skipped.
    capture.Clear();
    auto typed = Resources::LoadAllAs<Tuning>("Stages/chapter01");
    // Of the four assets that parse, wrong does not fit Tuning, so three remain and stage10 is the
    // last.
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[2].name, "stage10");
    EXPECT_EQ(typed[2].value.name, "ten");
    EXPECT_TRUE(capture.ContainsError(
        "Resource \"Stages/chapter01/wrong\" does not fit its record at \"stagesPerLevel\": expected an integer, got a string"));
}

TEST_F(ResourcesTest, MissingFolderGivesEmptyListWithWarning) {
    LogCapture capture;
    EXPECT_FALSE(Resources::FolderExists("Stages/chapter02"));
    EXPECT_TRUE(Resources::FolderExists("Stages/chapter01"));
    EXPECT_TRUE(Resources::LoadAll("Stages/chapter02").empty());
    EXPECT_TRUE(capture.Contains("Missing resource folder \"Stages/chapter02\""));
    EXPECT_TRUE(capture.Errors().empty());
    // An absent folder is worth a warning, but a path that leads out of the root is logged as an
    // error.
    EXPECT_TRUE(Resources::LoadAll("../").empty());
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(ResourcesTest, TypedLoadDecodesThroughTheFieldTable) {
    auto tuning = Resources::Load<Tuning>("GameData");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->stagesPerLevel, 10);
    EXPECT_EQ(tuning->xpDrop, 100.0f);
    EXPECT_EQ(tuning->name, "default");

    Tuning kept;
    kept.name = "mine";
    ASSERT_TRUE(Resources::LoadInto("GameData", kept));
    // LoadInto writes over the caller's record, so a key missing from the asset keeps "mine",
    // where Load above gave "default".
    EXPECT_EQ(kept.name, "mine");
    EXPECT_EQ(kept.stagesPerLevel, 10);

    LogCapture capture;
    EXPECT_FALSE(Resources::Load<Tuning>("Stages/chapter01/wrong"));
    EXPECT_FALSE(Resources::LoadInto("Stages/chapter01/wrong", kept));
    // The failed load leaves the 10 from the earlier one in place.
    EXPECT_EQ(kept.stagesPerLevel, 10);
    EXPECT_EQ(capture.Errors().size(), 2u);
    // The root itself has the wrong type here, so the message has no "at" part with a key.
    EXPECT_FALSE(Resources::Load<std::vector<int>>("GameData"));
    EXPECT_TRUE(
        capture.ContainsError("Resource \"GameData\" does not fit its record: expected an array, got an object"));
}

TEST_F(ResourcesTest, AssetsAreCachedUntilTheRootChanges) {
    ASSERT_EQ((*Resources::LoadJson("GameData"))["xpDrop"], 100);
    Write("GameData.json", R"({"xpDrop":5})");
    // The file now says 5, but the cached document still answers with 100.
    EXPECT_EQ((*Resources::LoadJson("GameData"))["xpDrop"], 100);
    // Setting the same folder again is enough to empty the cache; the path need not differ.
    Resources::SetRoot(root);
    EXPECT_EQ((*Resources::LoadJson("GameData"))["xpDrop"], 5);
    Write("GameData.json", R"({"xpDrop":6})");
    Resources::ClearCache();
    EXPECT_EQ((*Resources::LoadJson("GameData"))["xpDrop"], 6);
}

TEST_F(ResourcesTest, ForgetRereadsOneAssetAndKeepsTheOthersCached) {
    ASSERT_EQ((*Resources::LoadJson("GameData"))["xpDrop"], 100);
    ASSERT_EQ((*Resources::LoadJson("Stages/chapter01/stage02"))["name"], "two");
    Write("GameData.json", R"({"xpDrop":7})");
    Write("Stages/chapter01/stage02.json", R"({"name":"changed"})");
    // The name is normalized as it is for loading, so "./GameData" finds the entry cached as
    // "GameData".
    Resources::Forget("./GameData");
    EXPECT_EQ((*Resources::LoadJson("GameData"))["xpDrop"], 7);
    // This file was rewritten as well, but its cached copy was not forgotten.
    EXPECT_EQ((*Resources::LoadJson("Stages/chapter01/stage02"))["name"], "two");
    Resources::Forget("../outside");  // not an asset path: nothing to forget
}

TEST_F(ResourcesTest, RootComesFromSetRootEnvironmentOrContent) {
    EXPECT_EQ(Resources::Root(), root);
    // Drops the root from SetUp, which would otherwise stay in force and hide the content folder
    // expected at the end.
    Resources::ResetRoot();
    const char* previous = std::getenv("DRENN_RESOURCES_DIR");
    // Copied before the variable is changed, since the pointer from getenv may not outlast that.
    std::optional<std::string> keep = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("DRENN_RESOURCES_DIR", root.c_str(), 1);
    EXPECT_EQ(Resources::Root(), root);
    ::unsetenv("DRENN_RESOURCES_DIR");
    EXPECT_EQ(Resources::Root(), fs::path(DRENN_CONTENT_DIR) / "resources");
    if (keep) ::setenv("DRENN_RESOURCES_DIR", keep->c_str(), 1);
}

TEST_F(ResourcesTest, HandlesAreCheckedAgainstTheManifest) {
    LogCapture capture;
    auto sprite = Resources::Sprite("icon_hc");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "icon_hc");
    auto clip = Resources::Clip("Shot");
    ASSERT_TRUE(clip);
    // The length comes from the manifest entry, so a clip handle carries more than the name that
    // was asked for.
    EXPECT_EQ(*clip, (ClipHandle{"Shot", 0.5f}));
    EXPECT_TRUE(Resources::Model("rifle"));
    EXPECT_TRUE(capture.Errors().empty());

    EXPECT_FALSE(Resources::Sprite("icon_gem"));
    EXPECT_FALSE(Resources::Clip("icon_hc"));  // a sprite is not a clip
    EXPECT_FALSE(Resources::Model("tank"));
    // A failed lookup logs one error that names the kind of asset, and the entries stand in the
    // order of the calls.
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Unknown sprite \"icon_gem\"",
                                                          "Unknown audio clip \"icon_hc\"", "Unknown model \"tank\""}));
}

TEST_F(ResourcesTest, BrokenManifestIsLoggedAndKnowsNothing) {
    // The sprite "a" is listed correctly, but the clip's length is a string. One bad entry makes
    // the whole manifest unusable, so the sprite is unknown too.
    Write("manifest.json", R"({"sprites":["a"],"clips":[{"name":"c","length":"long"}]})");
    Resources::ClearCache();
    LogCapture capture;
    EXPECT_FALSE(Resources::Sprite("a"));
    EXPECT_TRUE(capture.ContainsError(
        "Resource \"manifest\" does not fit its record at \"clips[0].length\": expected a number, got a string"));
}

TEST_F(ResourcesTest, AnAssetNestedTooDeeplyIsRefusedWhenRead) {
    // Far beyond the 256 levels the parser accepts, so the file is refused as malformed although
    // its brackets match.
    const int depth = 20000;
    Write("Deep/deep.json", std::string(depth, '[') + std::string(depth, ']'));
    Write("Deep/fine.json", R"({"name":"fine"})");
    LogCapture capture;
    EXPECT_FALSE(Resources::LoadJson("Deep/deep"));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(capture.Errors()[0].rfind("Malformed resource \"Deep/deep\" (", 0), 0u) << capture.Errors()[0];
    EXPECT_TRUE(capture.ContainsError("nested deeper than 256 levels"));
    const auto all = Resources::LoadAll("Deep");
    // The refused file is skipped and does not stop the listing of its neighbor.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].json["name"], "fine");
}
