#include "game/services/AttributionManager.h"

namespace drennvale {
namespace {
std::string& BackendId() {
    static std::string id;
    return id;
}
}  // namespace

void AttributionManager::Initialize(const std::string& backendId) { BackendId() = backendId; }
const std::string& AttributionManager::backendId() { return BackendId(); }
void AttributionManager::Reset() { BackendId().clear(); }

}  // namespace drennvale
