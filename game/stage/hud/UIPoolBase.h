#pragma once
#include <type_traits>
#include <vector>

#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/stage/hud/UIPoolItem.h"

namespace drennvale {

// Base of the fixed marker pools: every marker below the pool object, inactive ones included, handed out
// from the front of the free list and given back at its end, so the one given back longest ago is reused
// first. A pool never grows.
template <class Item, class Self>
class UIPoolBase : public SceneInstance<Self> {
    static_assert(std::is_base_of_v<UIPoolItem, Item>, "pooled markers derive from UIPoolItem");

public:
    std::vector<engine::Ref<Item>> items;
    std::vector<engine::Ref<Item>> unassignedItems;

    void Awake() override {
        SceneInstance<Self>::Awake();
        items.clear();
        unassignedItems.clear();
        unassignedItems.reserve(24);
        for (Item* item : this->template GetComponentsInChildren<Item>(true)) {
            items.emplace_back(item);
            item->gameObject()->SetActive(false);
            unassignedItems.emplace_back(item);
        }
    }

    void DeactiveItem(Item* item) {
        if (!item) return;
        item->gameObject()->SetActive(false);
        unassignedItems.emplace_back(item);
    }

protected:
    // The first free marker, taken off the free list; none when the list is empty.
    Item* TakeFirst() {
        while (!unassignedItems.empty()) {
            Item* item = unassignedItems.front().get();
            unassignedItems.erase(unassignedItems.begin());
            if (item) return item;
        }
        return nullptr;
    }
};

}  // namespace drennvale
