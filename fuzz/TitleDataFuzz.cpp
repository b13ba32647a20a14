// The title data as the sign-in hands it over: a JSON object of entry name to text. A value that is not
// a string stands for its JSON text (under a "stages" key: compressed, as the backend stores it), so the
// mutator reaches the numbers of nested tables. After an application the tables' readers run over them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/utilities/StringCompress.h"
#include "game/data/AssetStore.h"
#include "game/data/SkillType.h"
#include "game/data/TitleData.h"

namespace {

using namespace drennvale;

void ReadTables() {
    for (std::int64_t xp : {std::int64_t{0}, std::int64_t{1}, std::int64_t{1} << 40, std::int64_t{-1}})
        TitleData::GetLevel(xp);
    for (int chapter = -1; chapter < 12; ++chapter) {
        TitleData::GetXpPerChapter(chapter);
        const auto& rewards = TitleData::progressRewards;
        rewards.GetMaxStage(chapter);
        for (int stage : {-1, 0, 1, 10, 49, 50}) {
            rewards.GetNextStage(chapter, stage);
            if (auto reward = rewards.GetCurrentReward(chapter, stage)) rewards.Find(*reward);
        }
        for (int id = -1; id < 4; ++id) {
            if (auto reward = rewards.GetPrevReward(chapter, id)) rewards.Find(*reward);
            if (auto reward = rewards.GetNextReward(chapter, id)) rewards.Find(*reward);
        }
    }
    for (int kind = 0; kind < 9; ++kind) {
        const auto type = static_cast<SkillType>(kind);
        const int max = TitleData::skillsData.GetSkillMaxLevel(type);
        for (int level : {-1, 0, 1, max, max + 1}) TitleData::skillsData.GetSkillStat(type, level);
    }
    AssetManager& assets = AssetStore::Get();
    for (int chapter = -1; chapter <= static_cast<int>(assets.stages.size()); ++chapter) {
        assets.GetChapter(chapter);
        for (int stage = 0; stage < 3; ++stage) assets.GetStage(chapter, stage, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::EnsureEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::OrderedJson json;
    if (!engine::ParseJson(fuzz::AsText(data, size), json) || !json.is_object()) return 0;
    TitleData::TitleMap map;
    std::vector<std::string> segments;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (it.value().is_string())
            map[key] = it.value().get<std::string>();
        else if (key.rfind("stages", 0) == 0)
            map[key] = StringCompress::Compress(engine::DumpJson(it.value()));
        else
            map[key] = engine::DumpJson(it.value());
        segments.push_back(key);
    }
    fuzz::ResetDataModel();
    if (TitleData::SetTitleData(map)) {
        ReadTables();
        TitleData::SetABTest(segments);
        ReadTables();
    }
    // A second application over the first: a failing one must leave the tables readable.
    TitleData::SetTitleData(map);
    ReadTables();
    return 0;
}
