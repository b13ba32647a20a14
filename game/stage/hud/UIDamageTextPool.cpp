#include "game/stage/hud/UIDamageTextPool.h"

#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"

namespace drennvale {

const engine::MethodTable<UIDamageText>& UIDamageText::Methods() {
    static const engine::MethodTable<UIDamageText> table{{"DeactivateText", &UIDamageText::DeactivateText}};
    return table;
}

void UIDamageText::DeactivateText() {
    if (UIDamageTextPool* pool = UIDamageTextPool::Instance()) pool->DeactiveItem(this);
}

void UIDamageTextPool::ShowDamageText(const engine::Vector3& damagePos, const std::string& damageText,
                                      const engine::Color& color) {
    UIDamageText* item = TakeFirst();
    if (!item) return;
    item->gameObject()->SetActive(true);
    item->damageWorldPos = damagePos;
    if (engine::Text* text = item->text.get()) {
        text->SetText(damageText);
        text->SetColor(color);
    }
    item->timer = 0;
    item->Invoke("DeactivateText", animDuration);
}

}  // namespace drennvale
