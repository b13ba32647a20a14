/*
 * Manages material slots, each marked as shared or own. Reading through material() or materials()
 * turns a shared slot into a private copy; the shared setters replace slots and clear the mark, so
 * the next such read copies again.
 */
#include "engine/graphics/Renderer.h"

namespace engine {

MaterialPtr Renderer::Own(Slot& slot) {
    // An own material is returned as it is, so repeated reads neither copy nor raise the count.
    if (!slot.material || slot.own) return slot.material;
    auto copy = Material::Copy(*slot.material);
    copy->SetName(slot.material->name() + " (Instance)");
    slot.material = std::move(copy);
    slot.own = true;
    ++m_InstanceCount;
    return slot.material;
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (m_Materials.empty()) m_Materials.emplace_back();
    m_Materials[0] = Slot{std::move(material), false};
}

MaterialPtr Renderer::material() {
    if (m_Materials.empty()) return nullptr;
    return Own(m_Materials[0]);
}

void Renderer::SetMaterial(MaterialPtr material) {
    if (m_Materials.empty()) m_Materials.emplace_back();
    // Marked as own so that material() returns this very object.
    m_Materials[0] = Slot{std::move(material), true};
}

std::vector<MaterialPtr> Renderer::sharedMaterials() const {
    std::vector<MaterialPtr> out;
    out.reserve(m_Materials.size());
    for (const auto& slot : m_Materials) out.push_back(slot.material);
    return out;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    // Drops own copies too, and the slot count becomes that of the new list.
    m_Materials.clear();
    for (auto& m : materials) m_Materials.push_back(Slot{std::move(m), false});
}

std::vector<MaterialPtr> Renderer::materials() {
    std::vector<MaterialPtr> out;
    out.reserve(m_Materials.size());
    for (auto& slot : m_Materials) out.push_back(Own(slot));
    return out;
}

}  // namespace engine
