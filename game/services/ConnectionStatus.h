#pragma once
#include <tuple>

#include "engine/data/JsonField.h"
#include "engine/world/GameObject.h"
#include "game/core/singletons/EssentialSingleton.h"

namespace drennvale {

// The connection monitor of the start-up scene. For now it holds the version gate only; the status checks
// and the pause while offline come with the platform services.
class ConnectionStatus : public EssentialSingleton<ConnectionStatus> {
public:
    // The backend's lowest supported client version per platform ("forceUpdate").
    struct BackendVersion {
        int android = 0;
        int ios = 0;  // not used

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("android", &BackendVersion::android),
                              engine::Field("ios", &BackendVersion::ios)};
        }
    };

    static inline bool connected = true;
    static inline bool hasNewVersion = false;

    // The new-version screen, set in the scene; shown when the client is outdated.
    engine::Ref<engine::GameObject> newVersionScreen;

    // False when this client is recent enough; otherwise shows the new-version screen, marks the
    // connection lost and a new version available, stops the monitor's routines and returns true.
    bool CheckNewVersion(const BackendVersion& version);
    // Whether the gate refuses this client.
    static bool IsOutdated(const BackendVersion& version);

    // Starts the game over: clears the loaded flags of the profile, the title data and the catalog, marks
    // the profile service restarting and loads the start-up scene.
    void Restart();

    static void Reset();

protected:
    void DestroyBehaviour() override {}
};

}  // namespace drennvale
