/*
 * Keeps the signed-in flag and the next authorisation code as two independent values, so signing
 * out leaves a waiting code in place while Reset clears both.
 */
#include "platform/device/GameServicesClient.h"

#include <utility>

namespace platform {
namespace {
bool s_Authenticated = false;
std::string s_NextAuthCode;
}  // namespace

bool GameServicesClient::IsAuthenticated() { return s_Authenticated; }
void GameServicesClient::SetAuthenticated(bool value) { s_Authenticated = value; }
void GameServicesClient::SignOut() { s_Authenticated = false; }
void GameServicesClient::Reset() {
    s_Authenticated = false;
    s_NextAuthCode.clear();
}

// Taking the code leaves an empty one behind, so a second request gets nothing until another is
// set.
std::string GameServicesClient::RequestServerAuthCode() { return std::exchange(s_NextAuthCode, std::string()); }
void GameServicesClient::SetNextServerAuthCode(std::string code) { s_NextAuthCode = std::move(code); }

}  // namespace platform
