#include "engine/routine/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled; larger ones are rare and plain

struct FreeFrame {
    FreeFrame* next;
};

struct Lists {
    std::array<FreeFrame*, kClasses> heads{};
    std::size_t count = 0;
    bool open = true;  // false once the thread's lists are gone: frames released later are freed plainly
    ~Lists() {
        open = false;
        for (FreeFrame*& head : heads)
            while (FreeFrame* frame = head) {
                head = frame->next;
                ::operator delete(frame);
            }
        count = 0;
    }
};

thread_local Lists t_Lists;

// The class of a size, or kClasses when it is not pooled.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || !t_Lists.open) return ::operator new(c < kClasses ? (c + 1) * kGranule : size);
    if (FreeFrame* frame = t_Lists.heads[c]) {
        t_Lists.heads[c] = frame->next;
        --t_Lists.count;
        return frame;
    }
    return ::operator new((c + 1) * kGranule);
}

void RoutineFramePool::Release(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || !t_Lists.open) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = t_Lists.heads[c];
    t_Lists.heads[c] = node;
    ++t_Lists.count;
}

std::size_t RoutineFramePool::freeFrames() { return t_Lists.count; }

}  // namespace engine
