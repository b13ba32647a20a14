#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Work handed to the main thread, run in phase 4 of the frame (after routines and delayed calls). Post
// is safe from any thread: a platform service that uses a thread internally hands its callbacks back
// here. Everything else of the engine and the game runs on the main thread only.
class MainThreadQueue {
public:
    static void Post(std::function<void()> action);
    // A task continuation (main thread).
    static void PostResume(std::coroutine_handle<> continuation);
    // Work asked for in frame `frame` that must not run in it: it runs at the first drain of a later
    // frame, before what Post queued, the items ripe together by `order`. Transfer completions come back
    // this way, so which frame an answer reaches the game in, and after which other answer, follows from
    // when the requests were sent and not from which answer the network brought first.
    static void PostAfterFrame(int frame, std::uint64_t order, std::function<void()> action);
    // Everything queued, also what waits for a later frame.
    static size_t pendingCount();

    // Runs what is queued, and what that queues in turn (bounded, so a self-reposting loop cannot
    // hang the frame). Main thread only.
    static void Drain();
    // Drops everything queued without running it (the engine is going away).
    static void Clear();
};

}  // namespace engine
