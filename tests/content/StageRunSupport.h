/*
 * Extends the enemy stage fixture with barrels, targets, XP levels and small builders for
 * abilities and skills. SetUp clears the gains that live in static members, and TearDown resets
 * the process-wide tables that tests fill. StepUntil drives the engine for tests that wait for
 * something to happen.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/templates/StageRunTemplates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/data/AssetManager.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/AbilityData.h"
#include "game/stage/BarrelsPool.h"
#include "game/stage/Drop.h"
#include "game/stage/GameProgress.h"
#include "tests/content/EnemyStageSupport.h"

namespace content {

// The enemy stage with the run's barrels and targets; gains and process-wide tables start empty.
class RunExtrasTest : public EnemyStageTest {
protected:
    // The base must run first, because the lines below use the game it provides. XPLevels has to
    // be filled before SetupXpDrop is called.
    void SetUp() override {
        EnemyStageTest::SetUp();
        drennvale::GameProgress::BP.fill(0);
        drennvale::GameProgress::hearts = 0;
        // A time before the start of the clock, so that no health drop from an earlier test counts
        // as recent.
        drennvale::Drop::lastHealthTime = -10;
        barrels = engine::Instantiate(kBarrelsPoolTemplate)->GetComponent<drennvale::BarrelsPool>();
        targets = engine::Instantiate(kTargetsPoolTemplate)->GetComponent<drennvale::TargetsPool>();
        game->data->XPLevels = drennvale::AssetManager::Instance()->gameData->XPLevels;
        game->SetupXpDrop(10);
    }
    void TearDown() override {
        drennvale::Catalog::Reset();
        drennvale::TitleData::Reset();
        drennvale::PlayerProfile::Reset();
        EnemyStageTest::TearDown();
    }

    static std::shared_ptr<drennvale::AbilityData> Ability(const std::string& name, float weight = 100) {
        auto ability = std::make_shared<drennvale::AbilityData>();
        ability->name = name;
        ability->abilityName = name;
        ability->description = name + " description";
        ability->weight = weight;
        return ability;
    }

    // A loaded profile whose only skill is `skill` at its first level, worth `value`.
    static void GiveSkill(drennvale::SkillType skill, int value) {
        constexpr size_t kSkills = 9;
        drennvale::PlayerProfile::loaded = true;
        // -1 marks a skill the player does not have, 0 its first level. Both lists need an entry
        // for each skill, as they are indexed by the enum value.
        drennvale::PlayerProfile::skills.assign(kSkills, -1);
        drennvale::PlayerProfile::skills[static_cast<size_t>(skill)] = 0;
        drennvale::TitleData::skillsData.stats.assign(kSkills, {});
        drennvale::TitleData::skillsData.stats[static_cast<size_t>(skill)] = {value};
    }

    // Steps until `done` holds or `seconds` of game time have passed; whether it holds.
    template <class Pred>
    bool StepUntil(Pred&& done, float seconds, float dt = kDt) {
        // The condition is checked before the first step and once more on return, so it must bear
        // repeated calls. The limit counts game time and is reached only while that clock
        // advances.
        const float end = engine::Time::time() + seconds;
        while (!done() && engine::Time::time() < end) engine.Step(dt);
        return done();
    }

    // Set by SetUp, null before it.
    drennvale::BarrelsPool* barrels = nullptr;
    drennvale::TargetsPool* targets = nullptr;
};

}  // namespace content
