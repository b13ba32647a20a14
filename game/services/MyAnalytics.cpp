#include "game/services/MyAnalytics.h"

#include "engine/core/Log.h"

namespace drennvale {
namespace {
std::vector<std::string>& Sent() {
    static std::vector<std::string> sent;
    return sent;
}
}  // namespace

void MyAnalytics::TrackAppStart() {
    Sent().emplace_back("AppStart");
    engine::Log::Debug("MyAnalytics> AppStart");
}

void MyAnalytics::TrackAdvertisingId() { Sent().emplace_back("advertising_id"); }

const std::vector<std::string>& MyAnalytics::sentEvents() { return Sent(); }
void MyAnalytics::Reset() {
    Sent().clear();
    userId.clear();
}

}  // namespace drennvale
