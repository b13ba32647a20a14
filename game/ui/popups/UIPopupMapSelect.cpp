/*
 * Runs a snapping carousel. OnEnable selects the profile's current chapter and jumps the content
 * to it; from then on Update, whenever there is neither a drag nor fast coasting, pulls the
 * content towards the active item nearest the scroller's centre. Once that item is almost centred,
 * SelectMap refreshes the items, the texts and the button. A position in items doubles as the
 * chapter index, so the item order must match the chapters.
 */
#include "game/ui/popups/UIPopupMapSelect.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/data/AssetStore.h"
#include "game/data/ChapterData.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/screens/UIScreenMaps.h"

namespace drennvale {

void UIPopupMapSelect::Awake() {
    items.clear();
    for (UIMapSelectItem* item : GetComponentsInChildren<UIMapSelectItem>(true)) items.emplace_back(item);
    if (engine::ScrollRect* scroll = scroller.get()) dragDetect = scroll->GetComponent<UIDragDetect>();
}

float UIPopupMapSelect::CentringPosition(const UIMapSelectItem& item) const {
    const engine::RectTransform* view = engine::RectTransform::Of(scroller.get());
    const engine::RectTransform* rect = engine::RectTransform::Of(&item);
    if (!view || !rect) return 0;
    // In a view 600 wide, an item at x 500 needs the content at 300 - 500 = -200.
    return view->rect().width * 0.5f - rect->anchoredPosition().x;
}

void UIPopupMapSelect::OnEnable() {
    SelectMap(PlayerProfile::currentChapter());
    engine::ScrollRect* scroll = scroller.get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content || selected < 0 || static_cast<std::size_t>(selected) >= items.size()) return;
    const UIMapSelectItem* item = items[static_cast<std::size_t>(selected)].get();
    if (!item) return;
    // Runs even when SelectMap returned early, so reopening on the chapter already selected still
    // centres it, without an animated snap.
    content->SetAnchoredPosition({CentringPosition(*item), content->anchoredPosition().y});
}

void UIPopupMapSelect::Update() {
    engine::ScrollRect* scroll = scroller.get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    const UIDragDetect* drag = dragDetect.get();
    if ((drag && drag->dragging) || std::fabs(scroll->velocity().x) >= kCoastSpeed) return;

    const engine::Vector3 centre = scroll->transform()->position();
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UIMapSelectItem* item = items[i].get();
        if (!item || !item->gameObject()->activeSelf()) continue;
        const float distance = (item->transform()->position() - centre).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    // Ends what is left of the scroll velocity, which would otherwise keep moving the content
    // against the snap.
    scroll->StopMovement();
    if (nearest < 0) return;

    const float c = content->anchoredPosition().x;
    const float t = CentringPosition(*items[static_cast<std::size_t>(nearest)].get());
    const float y = content->anchoredPosition().y;
    // Covers deltaTime * snapSpeed of the remaining way: at 30 and a frame of 1/60 s that is half,
    // so 100 units become 50, then 25. The clamp keeps a long frame from overshooting.
    content->SetAnchoredPosition(
        engine::Vector2::Lerp({c, y}, {t, y}, engine::Mathf::Clamp01(engine::Time::deltaTime() * snapSpeed)));
    // Measured from the position before this frame's step.
    if (std::fabs(c - t) < kSelectDistance) SelectMap(nearest);
}

void UIPopupMapSelect::SelectMap(int index) {
    // Update calls this on every frame while the content rests on a chapter, so an unchanged index
    // must cost nothing.
    if (index == selected) return;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (UIMapSelectItem* item = items[i].get()) item->Setup(static_cast<int>(i), static_cast<int>(i) == index);
    selected = index;
    if (engine::Text* text = chapterText.get()) text->SetText(UIScreenMaps::ChapterTitle(index));
    if (engine::Text* text = mapName.get()) {
        const ChapterData* chapter = UIScreenMaps::Chapter(index);
        text->SetText(chapter ? chapter->chapterName : std::string());
    }
    const int playable = static_cast<int>(AssetStore::Get().stages.size());
    // With the profile at chapter 3 and three stages loaded, index 2 shows the button and index 3
    // does not, having no stage.
    if (engine::GameObject* button = enterButton.get())
        button->SetActive(PlayerProfile::chapter >= index && index < playable);
    if (engine::Text* text = topStage.get())
        text->SetText(UIScreenMaps::TopStageLine(index, index == PlayerProfile::chapter ? PlayerProfile::stage : 0));
}

void UIPopupMapSelect::OnClickSelect() {
    PlayerProfile::SetCurrentChapter(selected);
    if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(ScreenType::Maps);
    OnClickClose();
}

}  // namespace drennvale
