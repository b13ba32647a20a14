#pragma once
// A connection monitor for tests of other services that need it present: its pages answer through a
// scripted transport, so it stays connected and never holds the game.
#include <memory>

#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"
#include "engine/world/GameObject.h"
#include "game/services/ConnectionStatus.h"

namespace drennvale::testing {

inline ConnectionStatus* AddOnlineMonitor() {
    auto pages = std::make_shared<engine::ScriptedHttpTransport>();
    pages->Answer("/status.html", 200, "ok");
    pages->Answer("/version2.html", 200, R"({"android": 1, "ios": 1})");
    engine::Http::SetTransport(pages);
    auto* monitor = engine::GameObject::Create("ConnectionStatus")->AddComponent<ConnectionStatus>();
    monitor->hosts = {"http://pages.test/"};
    return monitor;
}

}  // namespace drennvale::testing
