#pragma once
#include <string_view>

namespace content {

// The full-screen input blocker of the network wait (a canvas above every menu and stage canvas, below
// the connection overlay), kept across scene loads once made.
inline constexpr std::string_view kCanvasBlockerTemplate = "Canvas_Blocker";
// One icon of the currency animations: an image with a child text label.
inline constexpr std::string_view kCurrencyIconTemplate = "UI_CurrencyIcon";
inline constexpr int kBlockerSortingOrder = 900;

// Registers both; safe to call more than once.
void RegisterMenuTemplates();

}  // namespace content
