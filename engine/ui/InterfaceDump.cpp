/*
 * Writes an object tree as indented text by walking it depth first. Dump builds one line per
 * object, lets Widgets append the state of the enabled components, and adds the line to the shared
 * output before visiting the children, so parents come before their descendants. Numbers go
 * through Amount, which gives them one short, stable form.
 */
#include "engine/ui/InterfaceDump.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace engine {
namespace {

// Two decimals at most, trailing zeros dropped, so float noise below a hundredth never shows.
std::string Amount(float value) {
    char buffer[32];
    // Rounds to hundredths before printing: 0.504 becomes 0.5, prints as "0.50" and is trimmed to
    // "0.5".
    std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100.0f) / 100.0f);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    // The zero loop stops at the point, so "100.00" becomes "100." and then "100", keeping its
    // whole-number zeros.
    if (text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 rounds to negative zero; its sign is dropped so that it reads
    // the same as 0.
    return text == "-0" ? "0" : text;
}

void Widgets(const GameObject& object, std::string& line) {
    for (const Text* text : object.GetComponents<Text>()) {
        if (!text->enabled()) continue;
        line += " text=\"" + text->visibleText() + "\"";
    }
    for (const Image* image : object.GetComponents<Image>()) {
        if (!image->enabled()) continue;
        if (!image->sprite().empty()) line += " sprite=" + image->sprite().name;
        if (image->type() == Image::Type::Filled) line += " fill=" + Amount(image->fillAmount());
    }
    // Toggles and sliders are reached through their Selectable base; a control of another kind
    // adds text only when it is not interactable.
    for (const Selectable* control : object.GetComponents<Selectable>()) {
        if (!control->enabled()) continue;
        if (const auto* toggle = dynamic_cast<const Toggle*>(control)) line += toggle->isOn() ? " on" : " off";
        if (const auto* slider = dynamic_cast<const Slider*>(control)) line += " value=" + Amount(slider->value());
        if (!control->IsInteractable()) line += " (not interactable)";
    }
    // Where a scroll view stands (0 bottom or left, 1 top or right) decides what part of it is seen.
    for (const ScrollRect* scroll : object.GetComponents<ScrollRect>()) {
        if (!scroll->enabled()) continue;
        if (scroll->horizontal()) line += " scrollX=" + Amount(scroll->horizontalNormalizedPosition());
        if (scroll->vertical()) line += " scrollY=" + Amount(scroll->verticalNormalizedPosition());
    }
}

void Dump(const GameObject& object, int depth, std::string& out) {
    // Tests the object's own flag only. Returning here cuts off the whole subtree, while an
    // inactive ancestor above the root has no effect.
    if (!object.activeSelf()) return;
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += object.name();
    Widgets(object, line);
    out += line;
    out += '\n';
    const Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        if (const Transform* child = transform->GetChild(i)) Dump(*child->gameObject(), depth + 1, out);
}

}  // namespace

std::string DumpInterfaceTree(const GameObject* root) {
    std::string out;
    // A null root gives an empty string.
    if (root) Dump(*root, 0, out);
    return out;
}

}  // namespace engine
