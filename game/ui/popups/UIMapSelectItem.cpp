/*
 * Shows one chapter of the map carousel and animates its scale. Setup fills in art, length and
 * lock, and replaces a running resize with a new one that starts from the current scale, so a
 * selection changed midway does not jump. The resize advances once per frame on unscaled time.
 */
#include "game/ui/popups/UIMapSelectItem.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/world/Time.h"
#include "game/data/AssetStore.h"
#include "game/data/ChapterData.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/screens/UIScreenMaps.h"

namespace drennvale {

void UIMapSelectItem::Setup(int id, bool selected) {
    const AssetManager& assets = AssetStore::Get();
    if (id < 0 || static_cast<std::size_t>(id) >= assets.chapters.size()) {
        gameObject()->SetActive(false);
        return;
    }
    const ChapterData* chapter = assets.chapters[static_cast<std::size_t>(id)].get();
    // Without a preview the image keeps the sprite it already had.
    if (engine::Image* image = mapImage.get(); image && UIScreenMaps::HasPreview(chapter, id))
        image->SetSprite({chapter->art.chapterPreview});
    if (engine::Text* text = mapLengthText.get())
        text->SetText("Area Length: " + std::to_string(UIScreenMaps::ChapterLength(id)));
    if (resizeRoutine.running()) StopRoutine(resizeRoutine);
    resizeRoutine = StartRoutine(Resize(selected));
    // With the profile at chapter 2, ids 0 to 2 are open, while 3 and above show the lock and a
    // grey tint.
    const bool isLocked = PlayerProfile::chapter < id;
    if (engine::GameObject* lock = locked.get()) lock->SetActive(isLocked);
    if (engine::Image* image = mapImage.get())
        image->SetColor(isLocked ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color::white);
}

engine::Routine UIMapSelectItem::Resize(bool selected) {
    const engine::Vector3 target = engine::Vector3::one * (selected ? kSelectedScale : kNormalScale);
    engine::Transform* scaled = container.get();
    if (!scaled) co_return;
    const engine::Vector3 start = scaled->localScale();
    float progress = 0;
    while (progress < 1) {
        // Looked up again on each pass, because the container may have gone away during the wait
        // for the next frame.
        if (engine::Transform* t = container.get()) t->SetLocalScale(engine::Vector3::Lerp(start, target, progress));
        progress += kResizeRate * engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace drennvale
