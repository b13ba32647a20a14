/*
 * Runs the backend and its HTTP server inside the game's process and points the process-wide
 * backend client at it. Start builds the store first, then the server on it, and installs the
 * client last, once the address is known. Stop undoes this in reverse order.
 */
#include "app/EmbeddedBackend.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "platform/backend/HttpBackendService.h"
#include "server/Backend.h"
#include "server/BackendServer.h"

namespace app {

std::filesystem::path SeedFolder() { return std::filesystem::path(DRENN_CONTENT_DIR) / "backend"; }

// Defined here, where BackendServer is a complete type, as the unique_ptr member needs.
EmbeddedBackend::EmbeddedBackend() = default;

EmbeddedBackend::~EmbeddedBackend() { Stop(); }

bool EmbeddedBackend::Start(const std::filesystem::path& databaseFile) { return Start(databaseFile, {}); }

bool EmbeddedBackend::Start(const std::filesystem::path& databaseFile, const server::Settings& settings) {
    // The error code keeps create_directories from throwing; it is not examined.
    std::error_code ec;
    std::filesystem::create_directories(databaseFile.parent_path(), ec);
    try {
        m_Backend = std::make_shared<server::Backend>(databaseFile, SeedFolder(), settings);
    } catch (const std::exception& e) {
        engine::Log::Error("drennvale: the local backend cannot start: ", e.what());
        return false;
    }
    m_Server = std::make_unique<server::BackendServer>(m_Backend, false);
    // Port 0 lets the system choose. On failure both pointers are cleared, so address() is empty
    // and server() null.
    if (m_Server->Start("127.0.0.1", 0) < 0) {
        engine::Log::Error("drennvale: the local backend cannot listen on loopback");
        m_Server.reset();
        m_Backend.reset();
        return false;
    }
    platform::BackendService::Install(std::make_shared<platform::HttpBackendService>(m_Server->address()));
    return true;
}

void EmbeddedBackend::UseRemote(const std::string& baseUrl) {
    platform::BackendService::Install(std::make_shared<platform::HttpBackendService>(baseUrl));
}

std::string EmbeddedBackend::address() const { return m_Server ? m_Server->address() : std::string(); }

// Can be called again, as the destructor does. It also removes a client installed by UseRemote.
void EmbeddedBackend::Stop() {
    platform::BackendService::Install(nullptr);
    engine::Http::SetTransport(nullptr);  // ends transfers under way before the server goes
    if (m_Server) m_Server->Stop();
    m_Server.reset();
    m_Backend.reset();
}

}  // namespace app
