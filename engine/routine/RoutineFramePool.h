#pragma once
#include <cstddef>

namespace engine {

// Where routine frames come from. A routine started every frame (a casing's sound, a popup's fade) would
// otherwise allocate and free its frame each time: freed frames are kept by size class, per thread, and
// handed out again, so the pool stays at the most frames of a size alive at once.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    // `size` is the one given to Allocate.
    static void Release(void* frame, std::size_t size) noexcept;
    // Frames kept for reuse on this thread.
    static std::size_t freeFrames();
};

}  // namespace engine
