#pragma once
// The menu with the rewarded-video service (a scripted fake) and the store's paths and helpers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"
#include "platform/ads/AdsService.h"
#include "tests/content/MenuSupport.h"

namespace content {

class StoreFixture : public MenuFixture {
protected:
    static constexpr const char* kStore = "Screens/Store";
    static constexpr const char* kContent = "Screens/Store/ScrollView/Viewport/Content";
    static constexpr const char* kSilver = "Screens/Store/ScrollView/Viewport/Content/Crates/Silver";
    static constexpr const char* kGolden = "Screens/Store/ScrollView/Viewport/Content/Crates/Golden";
    static constexpr const char* kPacks = "Screens/Store/ScrollView/Viewport/Content/Packs";
    static constexpr const char* kCrate = "Popups/CrateReward";
    static constexpr std::int64_t kNow = 4102444800000;  // the server clock the tests set

    void SetUp() override {
        MenuFixture::SetUp();
        // An opening a previous test left in flight must not hold this test's openings back.
        drennvale::MyProfile::ResetServerActions();
        ads = std::make_shared<platform::FakeAds>();
        platform::AdsService::Install(ads);
    }

    // The menu (its ads access on the scripted fake), then the server clock at kNow, with the next energy
    // point still minutes away so that the profile service sends no energy request of its own.
    void LoadStoreMenu() {
        LoadMenu();
        drennvale::MyProfile::SetBackendTimestamp(kNow);
        drennvale::PlayerProfile::energyData.energyTime = kNow;
        // The crates' first-run markers already seen: an opening sends no first-run flag of its own.
        drennvale::PlayerProfile::ftueCheck["meta_silver_crate"] = true;
        drennvale::PlayerProfile::ftueCheck["meta_golden_crate"] = true;
    }
    void OpenStore() {
        ASSERT_TRUE(Tap("BottomBar/Store"));
        Frames(2);
    }
    // Scrolls the store to its bottom end (the packs) or its top (the crates).
    void ScrollStore(float normalized) {
        Get<engine::ScrollRect>("Screens/Store/ScrollView")->SetVerticalNormalizedPosition(normalized);
        Frames(1);
    }

    std::string Text(const std::string& path) const {
        auto* text = Get<engine::Text>(path);
        return text ? text->text() : std::string();
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    std::vector<std::string> CloudCalls() const {
        std::vector<std::string> names;
        for (const auto& request : backend->executeCloudScript.requests) names.push_back(request.FunctionName);
        return names;
    }
    // The request's own parameters, without the common ones.
    engine::Json Parameters(size_t index) const {
        engine::Json parameters = backend->executeCloudScript.requests.at(index).FunctionParameter;
        for (const char* common : {"sessionTicket", "version", "analytics"}) parameters.erase(common);
        return parameters;
    }
    static std::string Sprite(const std::string& path, const StoreFixture& self) {
        auto* image = self.Get<engine::Image>(path);
        return image ? image->sprite().name : std::string();
    }

    std::shared_ptr<platform::FakeAds> ads;
};

}  // namespace content
