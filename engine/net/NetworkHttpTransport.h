#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/net/Http.h"

namespace httplib {
class Client;
}

namespace engine {

// Plain HTTP over sockets (cpp-httplib), on a small pool of worker threads. Destroying it stops the
// transfers under way (they complete as failed) and joins its threads.
class NetworkHttpTransport final : public HttpTransport {
public:
    explicit NetworkHttpTransport(int workers = 4);
    ~NetworkHttpTransport() override;

    void Send(HttpRequest request, Done done) override;

private:
    struct Job {
        HttpRequest request;
        Done done;
    };
    void Work();
    HttpResponse Transfer(const HttpRequest& request);

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    std::set<httplib::Client*> m_Active;
    bool m_Stopping = false;
    std::vector<std::thread> m_Workers;
};

}  // namespace engine
