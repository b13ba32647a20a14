/*
 * Keeps what the game sets or requests in one process-wide record that the static accessors read
 * and write. Calls only store values for later reading, with two exceptions: SimulatePause also
 * notifies listeners, and Reset also reaches into Screen and QualitySettings.
 */
#include "engine/app/Application.h"

#include <algorithm>

#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/core/ListenerList.h"

namespace engine {
namespace {

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string productName = "Drennvale";
    std::string version = "1.0.0";
    std::string identifier = "com.drennvale.game";
    bool isPlaying = true;
    bool quitRequested = false;
    int exitCode = 0;
    bool paused = false;
    int targetFrameRate = -1;
    bool runInBackground = false;
    std::vector<std::string> openedURLs;
    ListenerList<bool> pauseListeners;
};

// The record is built on first use, so code running during static initialization elsewhere can
// call Application without depending on initialization order.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform value) { State().platform = value; }
bool Application::isEditor() { return State().platform == RuntimePlatform::Editor; }
bool Application::isMobilePlatform() {
    return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhonePlayer;
}

// The string getters return references into the record, so a later setter or Reset changes what a
// kept reference shows; copy the string to hold on to a value.
const std::string& Application::productName() { return State().productName; }
void Application::SetProductName(std::string_view value) { State().productName = value; }
const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string_view value) { State().version = value; }
const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string_view value) { State().identifier = value; }

bool Application::isPlaying() { return State().isPlaying; }
void Application::SetIsPlaying(bool value) { State().isPlaying = value; }

// A second call overwrites the exit code. Setting isPlaying back to true afterwards does not
// withdraw the request; only Reset clears it.
void Application::Quit(int exitCode) {
    auto& s = State();
    s.quitRequested = true;
    s.exitCode = exitCode;
    s.isPlaying = false;
}
bool Application::quitRequested() { return State().quitRequested; }
int Application::exitCode() { return State().exitCode; }

void Application::OpenURL(std::string_view url) { State().openedURLs.emplace_back(url); }
const std::vector<std::string>& Application::openedURLs() { return State().openedURLs; }

int Application::AddPauseListener(PauseListener listener) {
    return State().pauseListeners.AddListener(std::move(listener));
}

void Application::RemovePauseListener(int id) { State().pauseListeners.RemoveListener(id); }

// The flag is stored before the listeners run, so one that reads isPaused sees the new value.
// Repeating the same value notifies them again.
void Application::SimulatePause(bool paused) {
    State().paused = paused;
    State().pauseListeners.Invoke(paused);
}

bool Application::isPaused() { return State().paused; }

bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool value) { State().runInBackground = value; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int value) { State().targetFrameRate = value; }

void Application::Reset() {
    // Replacing the whole record means a field added to ApplicationState is reset without further
    // code, as long as its initializer holds the default.
    State() = ApplicationState{};
    Screen::Reset();
    QualitySettings::Reset();
}

}  // namespace engine
