#pragma once
// The equipment screen of the shipped menu with the mid-game profile: its inventory buttons found by the
// item they show, tapped through the event system like any control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/screens/UIEquipSlot.h"
#include "game/ui/screens/UIScreenEquip.h"
#include "tests/content/MenuSupport.h"

namespace content {

class EquipFixture : public MenuFixture {
protected:
    void TearDown() override {
        drennvale::UIScreenEquip::sortMode = drennvale::UIScreenEquip::SortMode::rarity;
        MenuFixture::TearDown();
    }

    // Signed in with the mid-game profile, the menu loaded and the equipment screen shown by its bar button.
    void OpenEquip(const std::string& fixture = "profile_midgame.json") {
        SignedIn(fixture);
        LoadMenu();
        ShowEquip();
    }
    void ShowEquip() {
        ASSERT_TRUE(Tap("BottomBar/Equip"));
        Frames(2);
        screen = drennvale::UIScreenEquip::Instance();
        ASSERT_NE(screen, nullptr);
    }

    drennvale::UIEquipGearButton* Button(const std::string& instanceId) const {
        drennvale::UIEquipGearButton* button = screen->FindButton(instanceId);
        EXPECT_NE(button, nullptr) << "no button shows " << instanceId;
        return button;
    }
    // Taps the item's button wherever it sits (inventory or slot).
    bool TapItem(const std::string& instanceId) {
        drennvale::UIEquipGearButton* button = Button(instanceId);
        // The inventory buttons share one name: tapped by object rather than by path.
        return button && TapObject(button->gameObject());
    }
    // The instance ids of the inventory grid (buttons outside the slots), in order.
    std::vector<std::string> InventoryOrder() const {
        std::vector<std::string> ids;
        for (engine::Transform* child : screen->gearTransform->children())
            if (auto* button = child->gameObject()->GetComponent<drennvale::UIEquipGearButton>();
                button && child->gameObject()->activeSelf())
                ids.push_back(button->item.instanceId);
        return ids;
    }
    // The instance id the slot widget holds, empty when none.
    std::string Held(int slot) const {
        const drennvale::UIEquipGearButton* held = screen->equipSlots[static_cast<std::size_t>(slot)]->equipped();
        return held ? held->item.instanceId : std::string();
    }
    // The cloud-function requests of that name, in order.
    std::vector<engine::Json> Sent(const std::string& function) const {
        std::vector<engine::Json> sent;
        for (const auto& request : backend->executeCloudScript.requests)
            if (request.FunctionName == function) sent.push_back(request.FunctionParameter);
        return sent;
    }
    // Leaves the screen for the map.
    void Leave() {
        ASSERT_TRUE(Tap("BottomBar/Maps"));
        Frames(2);
    }

    drennvale::UIScreenEquip* screen = nullptr;
};

}  // namespace content
