#include "solver/Task.h"

#include <array>
#include <cstdlib>
#include <new>
#include <utility>

namespace zembra::levelgen {

namespace {

// Sizes in steps of 64 bytes up to 4 KiB; larger frames go straight to the heap.
constexpr std::size_t GRAIN = 64;
constexpr std::size_t CLASSES = 64;

struct FreeBlock {
    FreeBlock* next;
};

// One set of lists a thread, so no locking; a frame freed on another thread than the one that
// made it simply joins that thread's lists.
struct FramePool {
    std::array<FreeBlock*, CLASSES> lists{};
    ~FramePool() {
        for (FreeBlock*& head : lists) {
            while (head) std::free(std::exchange(head, head->next));
        }
    }
};

thread_local FramePool pool;

std::size_t classOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN; }

}  // namespace

void* detail::allocateFrame(std::size_t size) {
    const std::size_t k = classOf(size);
    if (k < CLASSES) {
        if (FreeBlock* block = pool.lists[k]) {
            pool.lists[k] = block->next;
            return block;
        }
        if (void* fresh = std::malloc(k * GRAIN)) return fresh;
        throw std::bad_alloc();
    }
    if (void* big = std::malloc(size)) return big;
    throw std::bad_alloc();
}

void detail::freeFrame(void* frame, std::size_t size) noexcept {
    const std::size_t k = classOf(size);
    if (k < CLASSES) {
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = pool.lists[k];
        pool.lists[k] = block;
        return;
    }
    std::free(frame);
}

}  // namespace zembra::levelgen
