/*
 * Queues HTTP requests and performs them on worker threads, one transfer at a time per thread.
 * Send queues a job and wakes a worker; Work takes jobs in order, runs Transfer and passes its
 * result to the job's callback. One mutex guards the queue, the stop flag and the set of running
 * clients. Callbacks run with it released, so a callback may call Send.
 */
#include "engine/net/NetworkHttpTransport.h"

#include <httplib.h>

#include <chrono>

namespace engine {
namespace {

// Splits "http://host:port/path" into "http://host:port" and "/path"; false for anything else (https
// would need certificates we do not ship).
bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
    constexpr std::string_view kScheme = "http://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) return false;
    const std::size_t slash = url.find('/', kScheme.size());
    origin = url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return origin.size() > kScheme.size();
}

}  // namespace

NetworkHttpTransport::NetworkHttpTransport(int workers) {
    for (int i = 0; i < workers; ++i) m_Workers.emplace_back([this] { Work(); });
}

NetworkHttpTransport::~NetworkHttpTransport() {
    std::deque<Job> dropped;
    {
        // Setting the flag, emptying the queue and stopping the clients share one lock, so a job
        // is either taken by a worker or dropped here, and a client found in m_Active is still
        // alive when stop() is called.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        dropped.swap(m_Jobs);
        for (httplib::Client* client : m_Active) client->stop();
    }
    m_Wake.notify_all();
    for (std::thread& worker : m_Workers) worker.join();
    for (Job& job : dropped) job.done(HttpResponse{HttpFailure::Failed, 0, {}});
}

void NetworkHttpTransport::Send(HttpRequest request, Done done) {
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Stopping) {
            m_Jobs.push_back(Job{std::move(request), std::move(done)});
            m_Wake.notify_one();
            return;
        }
    }
    done(HttpResponse{HttpFailure::Failed, 0, {}});
}

void NetworkHttpTransport::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [&] { return m_Stopping || !m_Jobs.empty(); });
            // Stopping wins over waiting jobs; the destructor has already taken those out and
            // completes them itself.
            if (m_Stopping) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        job.done(Transfer(job.request));
    }
}

HttpResponse NetworkHttpTransport::Transfer(const HttpRequest& request) {
    std::string origin;
    std::string path;
    if (!SplitUrl(request.url, origin, path)) return {HttpFailure::Failed, 0, {}};
    httplib::Client client(origin);
    const auto timeout = std::chrono::milliseconds(std::max(1, request.timeoutMs));
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_keep_alive(false);
    {
        std::lock_guard lock(m_Mutex);
        // Checked under the same lock that adds the client: either the destructor finds it in
        // m_Active, or this transfer sees the flag and never starts.
        if (m_Stopping) return {HttpFailure::Failed, 0, {}};
        m_Active.insert(&client);
    }
    httplib::Headers headers;
    for (const auto& [name, value] : request.headers) headers.emplace(name, value);
    const auto started = std::chrono::steady_clock::now();
    httplib::Result result = request.method == "POST" ? client.Post(path, headers, request.body, request.contentType)
                                                      : client.Get(path, headers);
    {
        std::lock_guard lock(m_Mutex);
        m_Active.erase(&client);
    }
    // An error status such as 404 is still a completed transfer, so failure stays None.
    if (result) return {HttpFailure::None, result->status, result->body};
    switch (result.error()) {
        case httplib::Error::Connection: return {HttpFailure::Refused, 0, {}};
        case httplib::Error::ConnectionTimeout: return {HttpFailure::TimedOut, 0, {}};
        case httplib::Error::Read:
            // The library reports a read time-out as a read failure.
            if (std::chrono::steady_clock::now() - started >= timeout) return {HttpFailure::TimedOut, 0, {}};
            return {HttpFailure::Failed, 0, {}};
        default: return {HttpFailure::Failed, 0, {}};
    }
}

}  // namespace engine
