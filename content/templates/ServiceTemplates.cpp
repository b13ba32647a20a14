/*
 * Builds the objects that carry the platform services' settings, copying the header's constants
 * into component fields. The attribution object goes through the template registry, while sign-in,
 * notifications and ads are created straight into the scene being built. The sign-in, ads and
 * button objects stay inactive while their fields are filled and are switched on at the end.
 */
#include "content/templates/ServiceTemplates.h"

#include <string>

#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "game/services/AttributionManager.h"
#include "game/services/GameServicesButton.h"
#include "game/services/GameServicesMgr.h"
#include "game/services/NotificationMgr.h"
#include "game/services/OrvelAdsManager.h"

namespace content {
namespace {

using drennvale::AttributionManager;

// One app id serves both the Android and the editor field, so a change to the constant reaches
// both.
engine::GameObject* BuildAttributionManager() {
    engine::GameObject* root = engine::GameObject::Create(std::string(AttributionManager::pathToResources));
    auto* manager = root->AddComponent<AttributionManager>();
    manager->appGUID_Android = std::string(kAttributionAppId);
    manager->appGUID_OrvelEditor = std::string(kAttributionAppId);
    manager->attributionPartnerName = std::string(kAttributionPartner);
    manager->appAdLimitTracking = false;
    manager->logLevel = 0;
    manager->requestAttributionCallback = true;
    return root;
}

}  // namespace

// Registers under the path that AttributionManager itself publishes, so the name is kept in one
// place.
void RegisterServiceTemplates() {
    engine::Templates::Register(std::string(AttributionManager::pathToResources), BuildAttributionManager);
}

void BuildPlatformServices() {
    // Each built inactive so that its settings are in place when it wakes; each a root, as it survives
    // scene loads.
    engine::GameObject* signIn = engine::GameObject::Create("GameServicesMgr");
    signIn->SetActive(false);
    signIn->AddComponent<drennvale::GameServicesMgr>()->debug = false;
    signIn->SetActive(true);

    // No field is set after AddComponent here, so the object can stay active throughout.
    engine::GameObject* notifications = engine::GameObject::Create("NotificationMgr");
    notifications->AddComponent<drennvale::NotificationMgr>();

    engine::GameObject* adsObject = engine::GameObject::Create("OrvelAdsManager");
    adsObject->SetActive(false);
    auto* ads = adsObject->AddComponent<drennvale::OrvelAdsManager>();
    ads->gameIdAndroid = std::string(kAdsGameIdAndroid);
    ads->gameIdiOS = std::string(kAdsGameIdIOS);
    ads->testMode = false;
    ads->rewardedVideoPlacementId = std::string(kRewardedVideoPlacement);
    adsObject->SetActive(true);
}

// A null `parent` is allowed and leaves the button as a root object.
engine::GameObject* BuildGameServicesButton(engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create("GameServicesButton");
    if (parent) object->transform()->SetParent(parent->transform());
    object->SetActive(false);
    auto* background = object->AddComponent<engine::Image>();
    auto* click = object->AddComponent<engine::Button>();
    auto* button = object->AddComponent<drennvale::GameServicesButton>();
    // The listener holds a Ref instead of a raw pointer, so a click that arrives after the
    // component is gone does nothing.
    engine::Ref<drennvale::GameServicesButton> target = button;
    click->onClick.AddListener([target] {
        if (drennvale::GameServicesButton* live = target.get()) live->OnClickGameServices();
    });
    button->buttonBackground = background;
    button->connectedColor = engine::Color::green;
    button->disconnectedColor = engine::Color::white;
    object->SetActive(true);
    return object;
}

}  // namespace content
