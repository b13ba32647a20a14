#pragma once
// The local backend on HTTP: one POST route per operation, served from its own threads. With control
// routes (loopback callers only) scenarios and out-of-process tests drive the backend's control
// interface; without them there are none.
#include <memory>
#include <string>
#include <thread>

#include "server/Backend.h"
#include "server/ConnectionPages.h"

namespace httplib {
class Server;
}

namespace server {

class BackendServer {
public:
    BackendServer(std::shared_ptr<Backend> backend, bool controlRoutes = false);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds (port 0: an ephemeral port) and serves; the port bound, or -1 when it cannot bind.
    int Start(const std::string& host, int port);
    // Lets held answers go, stops serving and joins the thread. Safe to call twice.
    void Stop();

    int port() const { return m_Port; }
    // "http://host:port"
    std::string address() const;
    Backend& backend() { return *m_Backend; }
    // The connection pages served beside the protocol (GET "/status.html", "/version2.html").
    ConnectionPages& pages() { return *m_Pages; }

private:
    void Route();

    std::shared_ptr<Backend> m_Backend;
    std::shared_ptr<ConnectionPages> m_Pages = std::make_shared<ConnectionPages>();
    bool m_Control;
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    std::string m_Host;
    int m_Port = -1;
};

}  // namespace server
