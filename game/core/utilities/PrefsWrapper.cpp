/*
 * Forwards each call straight to the engine's PlayerPrefs, so callers depend on this class and not
 * on the engine's store. It holds no state and checks neither keys nor value types. Written values
 * therefore follow the store's own rules, and a caller that needs them on disk must follow its
 * writes with Save or RequestSave.
 */
#include "game/core/utilities/PrefsWrapper.h"

#include "engine/data/PlayerPrefs.h"

namespace drennvale {

using engine::PlayerPrefs;

bool PrefsWrapper::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }
void PrefsWrapper::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
void PrefsWrapper::SetString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }
void PrefsWrapper::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
void PrefsWrapper::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }
void PrefsWrapper::DeleteAll() { PlayerPrefs::DeleteAll(); }
int PrefsWrapper::GetInt(std::string_view key) { return PlayerPrefs::GetInt(key); }
std::string PrefsWrapper::GetString(std::string_view key) { return PlayerPrefs::GetString(key); }
// The default goes to the store, which decides when it applies.
std::string PrefsWrapper::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
float PrefsWrapper::GetFloat(std::string_view key) { return PlayerPrefs::GetFloat(key); }
bool PrefsWrapper::Save() { return PlayerPrefs::Save(); }
void PrefsWrapper::RequestSave() { PlayerPrefs::RequestSave(); }

}  // namespace drennvale
