#include "platform/device/GameServicesClient.h"

namespace platform {
namespace {
bool s_Authenticated = false;
}  // namespace

bool GameServicesClient::IsAuthenticated() { return s_Authenticated; }
void GameServicesClient::SetAuthenticated(bool value) { s_Authenticated = value; }
void GameServicesClient::SignOut() { s_Authenticated = false; }
void GameServicesClient::Reset() { s_Authenticated = false; }

}  // namespace platform
