#include "game/stage/DropManager.h"

#include "game/data/PlayerProfile.h"
#include "game/stage/Game.h"

namespace drennvale {

void DropManager::OnStartSpawnXP(float /*xp*/, const engine::Vector3& position, float delay) {
    requests.push_back({DropKind::Xp, position, delay, xpDropCount});
}

void DropManager::OnSpawnBlueprint(const engine::Vector3& position, float delay) {
    if (PlayerProfile::loaded && PlayerProfile::items.empty()) return;
    requests.push_back({DropKind::Blueprint, position, delay, 1});
}

void DropManager::OnSpawnWeapon(const engine::Vector3& position, float delay) {
    requests.push_back({DropKind::Item, position, delay, 1});
}

void DropManager::OnSpawnHeart(const engine::Vector3& position, float delay, bool isBoss) {
    Game* game = Game::Current();
    const GameData tuning;
    const GameData& data = game ? game->Data() : tuning;
    const int count = isBoss ? data.heartDropCountBoss : data.heartDropCount;
    requests.push_back({DropKind::Heart, position, delay, count});
}

int DropManager::Count(DropKind kind) const {
    int n = 0;
    for (const Request& r : requests)
        if (r.kind == kind) ++n;
    return n;
}

}  // namespace drennvale
