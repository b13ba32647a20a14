/*
 * Puts a Backend and the connection pages on HTTP with cpp-httplib. The constructor registers the
 * routes, Start binds the port and runs the accept loop on a thread of its own, and the handlers
 * turn a request into a call on the backend or the pages and copy the result into the response.
 * httplib tries the handlers of one method in the order they were registered, so specific patterns
 * come before the catch-alls. A held request blocks its handler, so Stop shuts down the backend
 * and the pages before it stops and joins the server.
 */
#include "server/BackendServer.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/Log.h"
#include "platform/backend/HttpBackendService.h"
#include "platform/gameservices/DesktopGameServices.h"

namespace server {
namespace {

// The last form is IPv4 loopback as a dual-stack IPv6 socket reports it; without it a local caller
// on such a socket would get 403.
bool FromLoopback(const httplib::Request& request) {
    return request.remote_addr == "127.0.0.1" || request.remote_addr == "::1" ||
           request.remote_addr == "::ffff:127.0.0.1";
}

void Answer(httplib::Response& response, const Reply& reply) {
    if (reply.status == Reply::kDrop) {
        // Headers go out, the body never does: the client sees the connection break off.
        response.set_content_provider(1024, "application/json",
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        // kDrop is a marker and not an HTTP status, so it must not reach the assignment below.
        return;
    }
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

void AnswerPage(httplib::Response& response, const ConnectionPages::Page& page) {
    // A dropped page carries status 0 and no text, so it has to leave before those are copied into
    // the response.
    if (page.drop) {
        response.set_content_provider(1024, "text/plain",
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    response.status = page.status;
    response.set_content(page.body, page.contentType);
}

void ControlAnswer(httplib::Response& response, int status, const engine::Json& body) {
    response.status = status;
    response.set_content(engine::DumpJson(body), "application/json");
}

}  // namespace

BackendServer::BackendServer(std::shared_ptr<Backend> backend, bool controlRoutes)
    : m_Backend(std::move(backend)), m_Control(controlRoutes), m_Server(std::make_unique<httplib::Server>()) {
    // 1 << 20 is 1,048,576 bytes; httplib refuses a longer body itself, before a handler sees it.
    m_Server->set_payload_max_length(1 << 20);  // no call of the protocol comes near it
    Route();
}

// Destroying a std::thread that is still joinable ends the process, so the destructor goes through
// Stop; after an explicit Stop there is nothing left to join.
BackendServer::~BackendServer() { Stop(); }

void BackendServer::Route() {
    if (m_Control) {
        // The captured word is the command. Without control routes this handler is not registered,
        // and the same path falls through to the catch-all POST below.
        m_Server->Post(R"(/control/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            if (!FromLoopback(request)) return ControlAnswer(response, 403, {{"error", "loopback only"}});
            engine::Json body;
            // An empty body counts as {}, so commands without required fields, such as release or
            // now, can be posted bare. Valid JSON that is not an object, such as [1], still gets
            // 400.
            if (!engine::ParseJson(request.body.empty() ? std::string("{}") : request.body, body) ||
                !body.is_object()) {
                return ControlAnswer(response, 400, {{"error", "the body is not a JSON object"}});
            }
            const std::string command = request.matches[1];
            Backend& backend = *m_Backend;
            if (command == "clock") {
                backend.SetClockOffset(body.value("offsetMs", std::int64_t{0}));
            } else if (command == "ban") {
                // "banned" defaults to true, so naming a player is enough to ban; {"banned":
                // false} has to be sent to pass false.
                if (!backend.Ban(body.value("playerId", std::string()), body.value("banned", true))) {
                    return ControlAnswer(response, 404, {{"error", "no such player"}});
                }
            } else if (command == "expire") {
                backend.ExpireTickets(body.value("playerId", std::string()));
            } else if (command == "fault") {
                const std::string kind = body.value("kind", std::string());
                Fault fault;
                if (kind == "fail")
                    fault = Fault::Fail;
                else if (kind == "noresult")
                    fault = Fault::NoResult;
                else if (kind == "hold")
                    fault = Fault::Hold;
                else if (kind == "drop")
                    fault = Fault::Drop;
                else
                    return ControlAnswer(response, 400, {{"error", "kind is fail, noresult, hold or drop"}});
                backend.InjectFault(body.value("name", std::string()), fault,
                                    body.value("code", codes::kCloudScriptFailed));
            } else if (command == "release") {
                backend.ReleaseHeld();
            } else if (command == "pages") {
                // {"status": text} | {"fail": httpStatus} | {"hold": true}, and/or {"requiredVersion": n}
                ConnectionPages& pages = *m_Pages;
                // Fields are tested one by one, and status, fail and requiredVersion are skipped
                // when their type is wrong. Status, fail and hold set the same mode in this order,
                // so the last one present wins: {"status": "ok", "hold": true} stores the text but
                // ends up holding.
                if (auto text = body.find("status"); text != body.end() && text->is_string())
                    pages.SetStatusText(text->get<std::string>());
                if (auto fail = body.find("fail"); fail != body.end() && fail->is_number_integer())
                    pages.FailStatus(fail->get<int>());
                if (body.value("hold", false)) pages.HoldStatus();
                if (auto version = body.find("requiredVersion"); version != body.end() && version->is_number_integer())
                    pages.SetRequiredVersion(version->get<int>());
            } else if (command == "now") {
                return ControlAnswer(response, 200, {{"now", backend.Now()}});
            } else {
                return ControlAnswer(response, 404, {{"error", "no such control"}});
            }
            ControlAnswer(response, 200, engine::Json::object());
        });
    }
    // Registered after the control route because its pattern matches those paths too.
    m_Server->Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, m_Backend->Handle(request.path, request.get_header_value(platform::kTicketHeader),
                                           request.body, request.remote_addr));
    });
    // The identity stand-in's token-information page; the query carries the token, so it is never logged.
    m_Server->Get(platform::identity_routes::kTokenInfo,
                  [this](const httplib::Request& request, httplib::Response& response) {
                      // A missing id_token reads as an empty string, which fails verification and
                      // is answered with 400.
                      Answer(response, m_Backend->TokenInfo(request.get_param_value("id_token")));
                  });
    // The connection pages; their query (a cache-buster) is ignored.
    m_Server->Get("/status.html", [this](const httplib::Request&, httplib::Response& response) {
        AnswerPage(response, m_Pages->Status());
    });
    m_Server->Get("/version2.html", [this](const httplib::Request&, httplib::Response& response) {
        AnswerPage(response, m_Pages->Version());
    });
    // Has to stay the last GET route, since its pattern also matches the pages above.
    m_Server->Get(R"(/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.status = 405;
        response.set_content(R"({"error":{"code":1000,"name":"InvalidParams","message":"POST only"}})",
                             "application/json");
    });
}

int BackendServer::Start(const std::string& host, int port) {
    // A second Start while the thread exists returns the port already bound and ignores its
    // arguments.
    if (m_Thread.joinable()) return m_Port;
    m_Host = host;
    // bind_to_any_port returns the chosen port, while bind_to_port returns a bool, so the latter
    // is mapped to the port or -1.
    m_Port = port == 0 ? m_Server->bind_to_any_port(host) : (m_Server->bind_to_port(host, port) ? port : -1);
    if (m_Port <= 0) {
        m_Port = -1;
        return -1;
    }
    // The bind is already done on the caller's thread, so a failure is returned before a thread
    // exists.
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // A stop before the accept loop runs would be lost: wait until it does.
    while (!m_Server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_Port;
}

void BackendServer::Stop() {
    // The order matters: a handler still blocked in a held request would keep the server's workers
    // from finishing, and the join below would wait for it.
    m_Backend->Shutdown();
    m_Pages->Shutdown();
    if (m_Server) m_Server->stop();
    if (m_Thread.joinable()) m_Thread.join();
}

std::string BackendServer::address() const { return "http://" + m_Host + ":" + std::to_string(m_Port); }

}  // namespace server
