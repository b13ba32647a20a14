#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/Catalog.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace drennvale {

// One soft-currency pack of the store: its amount, price and title; buying converts hard currency.
class UIStoreSCButton : public engine::Kestrane {
public:
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> itemAmountText;
    engine::Ref<engine::Text> itemPriceText;
    engine::Ref<engine::Image> itemIcon;

    // `timeAmount` is the hours of income the pack stands for.
    void Setup(const Catalog::CurrencyPack& pack, int timeAmount);
    // Starts the purchase without waiting for it.
    void OnClickBuyButton();

    const Catalog::CurrencyPack& pack() const { return packData; }

private:
    Catalog::CurrencyPack packData;
};

}  // namespace drennvale
