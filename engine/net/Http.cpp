#include "engine/net/Http.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/net/NetworkHttpTransport.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/TaskScheduler.h"
#include "engine/world/Time.h"

namespace engine {
namespace {

struct Tracking {
    std::mutex mutex;
    std::condition_variable idle;
    int inFlight = 0;
    std::uint64_t sent = 0;        // numbers the requests: answers ripe together reach the game in this order
    std::uint64_t generation = 0;  // of the installed transport: a replaced one's requests no longer count
};
Tracking& Track() {
    static Tracking tracking;
    return tracking;
}

std::shared_ptr<HttpTransport>& Slot() {
    static std::shared_ptr<HttpTransport> installed;
    return installed;
}

}  // namespace

void Http::Send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
    // The scheduler clears the queue when it is first made: it must exist before anything is posted.
    TaskScheduler::Current();
    std::shared_ptr<HttpTransport> transport = Transport();
    std::uint64_t generation = 0;
    std::uint64_t order = 0;
    const int frame = Time::frameCount();
    {
        std::lock_guard lock(Track().mutex);
        ++Track().inFlight;
        generation = Track().generation;
        order = ++Track().sent;
    }
    auto called = std::make_shared<std::atomic<bool>>(false);
    auto done = [called, generation, order, frame, onDone = std::move(onDone)](HttpResponse response) {
        if (called->exchange(true)) return;  // a transport answers once
        // Never in the frame that sent it, even when the answer is quick: when a harness waits for the
        // answers before each frame, every run sees them in the same frames and order.
        MainThreadQueue::PostAfterFrame(frame, order, [onDone, response = std::move(response)] {
            if (onDone) onDone(response);
        });
        Tracking& t = Track();
        std::lock_guard lock(t.mutex);
        if (t.generation != generation) return;
        --t.inFlight;
        t.idle.notify_all();
    };
    transport->Send(std::move(request), std::move(done));
}

Task<HttpResponse> Http::SendAsync(HttpRequest request) {
    TaskCompletionSource<HttpResponse> source;
    Send(std::move(request), [source](HttpResponse response) mutable { source.TrySetResult(std::move(response)); });
    return source.task();
}

std::shared_ptr<HttpTransport> Http::Transport() {
    std::shared_ptr<HttpTransport>& slot = Slot();
    if (!slot) slot = std::make_shared<NetworkHttpTransport>();
    return slot;
}

void Http::SetTransport(std::shared_ptr<HttpTransport> transport) {
    {
        Tracking& t = Track();
        std::lock_guard lock(t.mutex);
        ++t.generation;
        t.inFlight = 0;
        t.idle.notify_all();
    }
    Slot() = std::move(transport);
}

int Http::inFlight() {
    std::lock_guard lock(Track().mutex);
    return Track().inFlight;
}

bool Http::WaitIdle(std::chrono::milliseconds bound) {
    Tracking& t = Track();
    std::unique_lock lock(t.mutex);
    return t.idle.wait_for(lock, bound, [&] { return t.inFlight == 0; });
}

std::string UrlPath(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const std::size_t slash = url.find('/', start);
    return slash == std::string::npos ? "/" : url.substr(slash);
}

}  // namespace engine
