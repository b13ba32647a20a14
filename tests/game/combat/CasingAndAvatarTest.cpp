/*
 * Runs an ejected casing and an avatar's equipment inside a live engine. The casing test scripts
 * the random draws and steps frames to place one sound and the hiding in time. The avatar tests
 * build a small catalog from templates to item definitions to owned items. They then write item
 * ids into the profile's slots, call LoadEquipped and look at which models exist and are active.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/combat/AvatarCustomizationPart.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/combat/CasingScript.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/AssetManager.h"
#include "game/data/HelmetItemData.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {
namespace {

using engine::GameObject;
// Fifty frames make one second, so the frame counts below convert directly into times.
constexpr float kDt = 0.02f;

TEST(CasingScriptTest, HidesAfterItsTimeAndClinksOnceInItsWindow) {
    engine::Engine engine;
    engine::AudioLog::Recording recording;
    engine::Random::Reset();
    GameObject::Create("Sounds")->AddComponent<SoundFxManager>();
    GameObject* go = GameObject::Create("Casing");
    // Kept inactive while it is built, so that the casing starts only after its despawn time, the
    // random script and the captures are in place.
    go->SetActive(false);
    go->AddComponent<PoolItem>();
    go->AddComponent<engine::Rigidbody>();
    auto* casing = go->AddComponent<CasingScript>();
    casing->despawnTime = 1.0f;
    engine::LogCapture capture;
    // Starts the sound count from zero, since the lambda below counts every entry in this log.
    engine::AudioLog::Clear();
    // Rotation (3), spin (3), push (3), then the clink's delay: 0.5 of the way from 0.25 to 0.85 s.
    engine::Random::ScriptValues({0.1f, 0.2f, 0.3f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    go->SetActive(true);
    // Nothing else plays here: every sound is the clink (or its missing-sound report).
    auto clinks = [&] {
        // A clink is either a played sound or an error naming the missing one, so the test works
        // with or without the sound asset.
        int n = engine::AudioLog::Count();
        for (const auto& entry : capture.entries())
            if (entry.text.find("ImpactBulletCase") != std::string::npos) ++n;
        return n;
    };
    // The scripted delay is 0.25 + 0.5 * 0.6 = 0.55 s, so the checks at 0.52 s and 0.60 s stand on
    // either side of it.
    engine.StepFrames(26, kDt);  // 0.52 s
    EXPECT_EQ(clinks(), 0);
    engine.StepFrames(4, kDt);  // 0.60 s
    EXPECT_EQ(clinks(), 1);
    // 49 frames, or 0.98 s: just short of the despawn time of 1 s.
    engine.StepFrames(19, kDt);
    EXPECT_TRUE(go->activeSelf());
    // 52 frames, or 1.04 s. The margin keeps rounding in the summed time steps from deciding the
    // result.
    engine.StepFrames(3, kDt);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(clinks(), 1);
}

// Gives each test a character with an avatar and five owned items. The two full helmets share one
// template, one helmet has no models, and the tech item does have a model, so that its staying
// hidden can be put down to its type.
class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile is static, so items and slots of an earlier test would otherwise still be
        // there.
        PlayerProfile::Reset();
        PlayerProfile::loaded = true;
        // Registers a function that builds the object, so a model comes into being only when the
        // template is used.
        engine::Templates::Register("Test/Helmet", [] {
            GameObject* root = GameObject::Create("Helmet");
            auto* part = root->AddComponent<AvatarCustomizationPart>();
            part->localPosition = {0, 0.1f, 0};
            root->AddComponent<engine::BoxCollider>();
            return root;
        });
        engine::Templates::Register("Test/Rifle", [] {
            GameObject* root = GameObject::Create("Rifle");
            GameObject::Create("model", root->transform());
            GameObject::Create("muzzle", root->transform());
            // Added after the children, because the weapon looks for its model and muzzle as soon
            // as it wakes.
            auto* weapon = root->AddComponent<InteractiveWeapon>();
            // A long weapon, for which the avatar is expected to switch DualHandWeapon on.
            weapon->size = InteractiveWeapon::WeaponSlotSize::LONG;
            weapon->rightHandPosition = {0.1f, 0, 0.2f};
            return root;
        });
        Define("helmetA", EquipType::Helmet, {"Test/Helmet"});
        Define("helmetB", EquipType::Helmet, {"Test/Helmet"});
        Define("helmetBare", EquipType::Helmet, {});
        Define("rifle", EquipType::Weapon, {"Test/Rifle"});
        Define("chip", EquipType::Tech, {"Test/Helmet"});
        // Slots refer to the owned instance, "i-" plus the definition id, and not to the
        // definition. The first zero is the rarity, which selects the model.
        for (const char* id : {"helmetA", "helmetB", "helmetBare", "rifle", "chip"})
            PlayerProfile::items.push_back(
                {AssetManager::Instance()->items[id]->type, 0, 0, id, std::string("i-") + id, false});

        GameObject* character = GameObject::Create("Character");
        auto* animator = character->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>("Avatar");
        // The parameter has to be declared on the controller for the avatar to set it and the
        // tests to read it.
        controller->AddBool("DualHandWeapon");
        animator->SetController(controller);
        avatar = character->AddComponent<AvatarCustomizations>();
        avatar->rightHand = GameObject::Create("Hand", character->transform())->transform();
        avatar->headPivot = GameObject::Create("Head", character->transform())->transform();
        avatar->spine1Pivot = GameObject::Create("Spine1", character->transform())->transform();
        avatar->spine2Pivot = GameObject::Create("Spine2", character->transform())->transform();
    }

    // Models are listed by rarity, so a list of one serves rarity 0 only. Defining an id again
    // replaces the earlier definition.
    static void Define(const std::string& id, EquipType type, std::vector<std::string> models) {
        std::shared_ptr<GameItemData> item = GameItemData::Create(type);
        item->models = std::move(models);
        AssetManager::Instance()->items[id] = item;
    }
    // An empty id clears the slot. LoadEquipped then reads the slots from the profile, as the game
    // would after a change.
    void Equip(int slot, const std::string& id) {
        PlayerProfile::equippedItems[static_cast<size_t>(slot)] = id.empty() ? "" : "i-" + id;
        avatar->LoadEquipped();
    }
    // Counts models whose own active flag is set, passing over empty entries; hidden models stay
    // in the map.
    int Shown(EquipType kind) const {
        int n = 0;
        for (const auto& [key, model] : avatar->items.at(kind))
            if (model && model->activeSelf()) ++n;
        return n;
    }

    // Constructed before SetUp runs, so a world exists when the objects are created there.
    engine::Engine engine;
    AvatarCustomizations* avatar = nullptr;
};

TEST_F(AvatarTest, ModelsAreMadeOnceThenShownOrHidden) {
    Equip(2, "helmetA");
    ASSERT_EQ(avatar->items[EquipType::Helmet].size(), 1u);
    // Kept to prove identity: later checks through this pointer show that the model was reused and
    // not rebuilt.
    GameObject* helmet = avatar->items[EquipType::Helmet].begin()->second.get();
    EXPECT_EQ(helmet->transform()->parent(), avatar->headPivot.get());
    EXPECT_EQ(helmet->layer(), 11);
    EXPECT_FLOAT_EQ(helmet->transform()->localPosition().y, 0.1f);
    // Unequipping hides the model but does not destroy it, so the pointer stays valid for the next
    // equip.
    Equip(2, "");
    EXPECT_EQ(Shown(EquipType::Helmet), 0);
    Equip(2, "helmetB");  // a shared template gives the same model
    EXPECT_EQ(avatar->items[EquipType::Helmet].size(), 1u);
    EXPECT_TRUE(helmet->activeSelf());
    Equip(2, "helmetBare");  // no models: the slot keeps what it showed
    EXPECT_TRUE(helmet->activeSelf());
    Equip(4, "chip");  // tech shows nothing
    // The chip's definition names a model, so the empty map comes from its type and not from
    // missing data.
    EXPECT_TRUE(avatar->items[EquipType::Tech].empty());
}

TEST_F(AvatarTest, WeaponModelIsOnlyAModelAndUnequippingHidesIt) {
    Equip(0, "rifle");
    engine::Animator* animator = avatar->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool("DualHandWeapon"));
    GameObject* rifle = avatar->items[EquipType::Weapon].begin()->second.get();
    // Waking gave the weapon a script, a body and a collider. Left on, they would make the
    // hand-held model take part in physics and weapon logic.
    EXPECT_EQ(rifle->GetComponent<InteractiveWeapon>(), nullptr);
    EXPECT_EQ(rifle->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(rifle->GetComponentsInChildren<engine::Collider>(true).empty());
    // The offset is the weapon script's rightHandPosition, so it has to be read before that script
    // is removed.
    EXPECT_FLOAT_EQ(rifle->transform()->localPosition().z, 0.2f);
    Equip(0, "");
    EXPECT_FALSE(animator->GetBool("DualHandWeapon"));
    EXPECT_EQ(Shown(EquipType::Weapon), 0);
}

TEST_F(AvatarTest, SlotsThatCannotBeShownAreSkippedAndLogged) {
    Equip(2, "helmetA");
    engine::LogCapture capture;
    PlayerProfile::equippedItems[2] = "i-stranger";
    avatar->LoadEquipped();
    EXPECT_TRUE(capture.ContainsError("AvatarCustomizations: slot 2 holds 'i-stranger', which is not owned"));
    // A slot that fails to load leaves the earlier helmet on show instead of a bare head.
    EXPECT_EQ(Shown(EquipType::Helmet), 1);
    // The same definition owned at rarity 3. Its list has one model, at index 0, so the lookup at
    // 3 must be reported and skipped.
    PlayerProfile::items.push_back({EquipType::Helmet, 3, 0, "helmetA", "i-rare", false});
    PlayerProfile::equippedItems[2] = "i-rare";
    avatar->LoadEquipped();
    EXPECT_TRUE(capture.ContainsError("AvatarCustomizations: item 'helmetA' has no model template at rarity 3"));
    EXPECT_EQ(Shown(EquipType::Helmet), 1);
}

}  // namespace
}  // namespace drennvale
