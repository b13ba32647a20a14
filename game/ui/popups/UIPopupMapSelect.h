#pragma once
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/ui/UIDragDetect.h"
#include "game/ui/UIPopup.h"
#include "game/ui/popups/UIMapSelectItem.h"

namespace drennvale {

// The chapter carousel: one item per chapter, snapping to the chapter nearest its centre once the
// player lets go and it has slowed down; the select button makes that chapter the map's.
class UIPopupMapSelect : public UIPopup {
public:
    // Below this horizontal speed (units per second) the carousel stops coasting and snaps.
    static constexpr float kCoastSpeed = 400;
    // Within this distance of its centring position the nearest chapter becomes the selected one.
    static constexpr float kSelectDistance = 2;

    engine::Ref<engine::Text> chapterText;
    engine::Ref<engine::Text> mapName;
    engine::Ref<engine::Text> topStage;
    float snapSpeed = 30;
    engine::Ref<engine::GameObject> enterButton;
    engine::Ref<engine::ScrollRect> scroller;

    UIPopupMapSelect() { popupType = PopupType::MapSelect; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SelectMap(int index);
    void OnClickSelect();

    int selectedChapter() const { return selected; }

private:
    // The content's horizontal position that centres the item in the scroller.
    float CentringPosition(const UIMapSelectItem& item) const;

    std::vector<engine::Ref<UIMapSelectItem>> items;
    engine::Ref<UIDragDetect> dragDetect;
    int selected = -1;
};

}  // namespace drennvale
