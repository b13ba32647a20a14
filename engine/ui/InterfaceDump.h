#pragma once
#include <string>

namespace engine {

class GameObject;

// What a player would see of an interface, as text: one line per active object in sibling order,
// indented two spaces a level, with its widgets (visible text, sprite, fill, slider value, toggle state,
// whether a control is interactable, where a scroll view stands). Inactive subtrees are left out; nothing that differs between runs
// (ids, addresses, times) is written.
std::string DumpInterfaceTree(const GameObject* root);

}  // namespace engine
