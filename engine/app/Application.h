#pragma once
// What the game asks of the running application: platform, identity, quit and links, pause
// notifications. Everything is settable so tests can play any device; `Reset` restores the defaults.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, Editor };

class Application {
public:
    using PauseListener = std::function<void(bool paused)>;

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform value);
    static bool isEditor();
    static bool isMobilePlatform();  // Android or IPhonePlayer

    static const std::string& productName();  // "Drennvale"
    static void SetProductName(std::string_view value);
    static const std::string& version();  // "1.0.0"
    static void SetVersion(std::string_view value);
    static const std::string& identifier();  // "com.drennvale.game"
    static void SetIdentifier(std::string_view value);

    static bool isPlaying();  // true until a quit request or SetIsPlaying(false)
    static void SetIsPlaying(bool value);

    // Records the request; the frame loop's owner ends the process. Quitting also stops `isPlaying`.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();

    // Recorded only: headless there is nothing to open a link with.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedURLs();

    // Returns an id for RemovePauseListener. Listeners run in the order added.
    static int AddPauseListener(PauseListener listener);
    static void RemovePauseListener(int id);
    // Tells every listener that the application was sent to the background (true) or came back (false).
    static void SimulatePause(bool paused);
    static bool isPaused();

    // Whether the game keeps running while in the background (recorded; the headless loop always runs).
    static bool runInBackground();
    static void SetRunInBackground(bool value);

    static int targetFrameRate();  // -1: the platform's default
    static void SetTargetFrameRate(int value);

    // Restores every default of Application, Screen and QualitySettings; drops the pause listeners.
    static void Reset();
};

}  // namespace engine
