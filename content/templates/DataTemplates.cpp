/*
 * Registers under "_AssetManager" a builder that creates an object of the same name and adds the
 * asset manager as its component.
 */
#include "content/templates/DataTemplates.h"

#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "game/data/AssetManager.h"

namespace content {

void RegisterDataTemplates() {
    engine::Templates::Register("_AssetManager", [] {
        engine::GameObject* go = engine::GameObject::Create("_AssetManager");
        go->AddComponent<drennvale::AssetManager>();
        return go;
    });
}

}  // namespace content
