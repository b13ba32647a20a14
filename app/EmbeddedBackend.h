#pragma once
// The game's own backend: the local backend server inside the game's process, on an ephemeral loopback
// port, with the HTTP client installed against it (or against a separate server's address).
#include <filesystem>
#include <memory>
#include <string>

namespace server {
class Backend;
class BackendServer;
struct Settings;
}  // namespace server

namespace app {

class EmbeddedBackend {
public:
    EmbeddedBackend();
    ~EmbeddedBackend();

    // Starts the server with its store in `databaseFile`; false (logged) when the store is refused or
    // nothing can bind. Installs the client pointed at it.
    bool Start(const std::filesystem::path& databaseFile);
    // The same with the server's own settings (seeded draws for scenarios).
    bool Start(const std::filesystem::path& databaseFile, const server::Settings& settings);
    // Installs the client pointed at a separate server.
    static void UseRemote(const std::string& baseUrl);
    // Stops the server and puts the offline client back.
    void Stop();

    server::Backend* backend() const { return m_Backend.get(); }
    // "http://127.0.0.1:PORT" while started, else empty.
    std::string address() const;
    // The running server (its address, its connection pages), or null.
    server::BackendServer* server() const { return m_Server.get(); }

private:
    std::shared_ptr<server::Backend> m_Backend;
    std::unique_ptr<server::BackendServer> m_Server;
};

// The seed folder the game ships.
std::filesystem::path SeedFolder();

}  // namespace app
