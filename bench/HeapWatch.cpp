/*
 * Keeps a running total of heap bytes by routing the C++ allocation operators and SDL's memory
 * functions through one pair, added and removed. added also lists large blocks with their call
 * stacks, and copies that list when one of them sets a new highest mark. The totals are atomics,
 * while the lists and the snapshot mark are guarded by g_lock. After install, beginFrame restarts
 * the mark and reportFrame compares the copied list with the live one.
 */
#include "bench/HeapWatch.h"

#include <SDL_stdinc.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace bench::heap_watch {
namespace {

/// Blocks this large are told apart; smaller ones only count.
constexpr std::size_t kLarge = 256 * 1024;
constexpr int kMostBlocks = 4096;
constexpr int kDepth = 14;

struct Block {
    void* pointer = nullptr;
    std::size_t bytes = 0;
    void* callers[kDepth] = {};
    int depth = 0;
};

std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_highest{0};
std::mutex g_lock;
// Fixed storage, so recording a block never allocates from within an allocation. The first
// g_blockCount entries are in use, in no particular order.
Block g_blocks[kMostBlocks];
int g_blockCount = 0;
/// The large blocks alive when the frame's highest mark was set by one of them.
Block g_atHighest[kMostBlocks];
int g_atHighestCount = 0;
std::int64_t g_highestSnapshot = 0;
// Set while this thread is recording or reporting. A large block it allocates meanwhile is counted
// but not listed, which prevents endless recursion and a second lock of g_lock, which is not
// recursive.
thread_local bool t_inside = false;
/// Until `install`, allocations only go to malloc.
std::atomic<bool> g_installed{false};

void raiseHighest(std::int64_t now) {
    std::int64_t seen = g_highest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this value is stored or another thread
    // has stored one at least as high.
    while (now > seen && !g_highest.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void added(void* pointer) {
    if (!pointer || !g_installed.load(std::memory_order_relaxed))
        return;
    // The allocator's own size, which may exceed the request. removed asks the same question, so
    // both sides use the same number and no size needs storing for small blocks.
    const std::size_t bytes = malloc_usable_size(pointer);
    const std::int64_t now = g_current.fetch_add(static_cast<std::int64_t>(bytes)) + static_cast<std::int64_t>(bytes);
    raiseHighest(now);
    if (bytes < kLarge || t_inside)
        return;
    t_inside = true;
    Block block;
    block.pointer = pointer;
    block.bytes = bytes;
    block.depth = backtrace(block.callers, kDepth);
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        if (g_blockCount < kMostBlocks)
            g_blocks[g_blockCount++] = block;
        // Tested under the lock, because threads may arrive here in a different order than they
        // raised the total; a lower mark must not replace the list of a higher one.
        if (now > g_highestSnapshot) {
            g_highestSnapshot = now;
            std::copy(g_blocks, g_blocks + g_blockCount, g_atHighest);
            g_atHighestCount = g_blockCount;
        }
    }
    t_inside = false;
}

// Must run before the block is freed, since the size is read from the live block.
void removed(void* pointer) {
    if (!pointer || !g_installed.load(std::memory_order_relaxed))
        return;
    const std::size_t bytes = malloc_usable_size(pointer);
    g_current.fetch_sub(static_cast<std::int64_t>(bytes));
    if (bytes < kLarge)
        return;
    const std::lock_guard<std::mutex> hold(g_lock);
    for (int index = 0; index < g_blockCount; ++index) {
        if (g_blocks[index].pointer == pointer) {
            // The last entry fills the gap: with five blocks, removing index 1 moves index 4 there
            // and leaves four.
            g_blocks[index] = g_blocks[--g_blockCount];
            return;
        }
    }
}

void* counted(std::size_t bytes) {
    // malloc may answer a zero size with null, which operator new would take for failure.
    void* pointer = std::malloc(bytes == 0 ? 1 : bytes);
    added(pointer);
    return pointer;
}

void* sdlMalloc(size_t bytes) {
    return counted(bytes);
}
void* sdlCalloc(size_t count, size_t size) {
    void* pointer = std::calloc(count, size);
    added(pointer);
    return pointer;
}
void* sdlRealloc(void* old, size_t bytes) {
    // Taken off first, because realloc may free the old block and its size could then no longer be
    // read.
    removed(old);
    void* pointer = std::realloc(old, bytes);
    added(pointer ? pointer : old);
    return pointer;
}
void sdlFree(void* pointer) {
    removed(pointer);
    std::free(pointer);
}

/// Where in the program the first callers of its own that made a block are, innermost first, as addresses that
/// `addr2line -f -C -e startup_bench` names: the program is built with hidden symbols.
void describe(const Block& block, char* out, std::size_t room) {
    out[0] = '\0';
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&describe), &self))
        return;
    std::size_t used = 0;
    int named = 0;
    // Level 0 lies in the counting code that called backtrace. snprintf returns the full length
    // even when it cuts the text, so used reaching room ends the loop.
    for (int level = 1; level < block.depth && named < 8 && used < room; ++level) {
        Dl_info info{};
        if (!dladdr(block.callers[level], &info) || info.dli_fbase != self.dli_fbase)
            continue;
        // The return address lies just after the call.
        const auto offset = reinterpret_cast<std::uintptr_t>(block.callers[level]) -
                            reinterpret_cast<std::uintptr_t>(self.dli_fbase) - 1;
        // With the program loaded at 0x5000, a return address of 0x6a10 prints as 0x1a0f.
        used += static_cast<std::size_t>(std::snprintf(out + used, room - used, " %#zx", offset));
        ++named;
    }
}

} // namespace

void install() {
    // Loads what the first backtrace needs before any allocation asks for one.
    void* warm[2];
    backtrace(warm, 2);
    SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree);
    // Set last, so that nothing allocated by the warm-up is counted.
    g_installed = true;
}

std::int64_t current() {
    return g_current.load();
}

std::int64_t highest() {
    return g_highest.load();
}

void beginFrame() {
    const std::lock_guard<std::mutex> hold(g_lock);
    // The mark starts at what is alive now, not at zero, and the list starts with the blocks
    // already there.
    g_highest = g_current.load();
    g_highestSnapshot = g_highest;
    std::copy(g_blocks, g_blocks + g_blockCount, g_atHighest);
    g_atHighestCount = g_blockCount;
}

void reportFrame(unsigned long long frame) {
    constexpr double kMiB = 1024.0 * 1024.0;
    constexpr std::int64_t kWorthTelling = 1024 * 1024;
    const bool wasInside = std::exchange(t_inside, true);
    const std::int64_t top = g_highest.load();
    const std::int64_t now = g_current.load();
    // A frame that starts at 10 MiB, takes 4 MiB and frees it has a top of 14 and ends at 10; the
    // difference of 4 MiB gets it reported.
    if (top - now >= kWorthTelling) {
        std::fprintf(stderr, "frame %llu heap highest %.1f MiB, %.1f MiB at its end; large blocks at the highest:\n",
                     frame, static_cast<double>(top) / kMiB, static_cast<double>(now) / kMiB);
        const std::lock_guard<std::mutex> hold(g_lock);
        for (int index = 0; index < g_atHighestCount; ++index) {
            const Block& block = g_atHighest[index];
            const bool alive = std::any_of(g_blocks, g_blocks + g_blockCount,
                                           [&](const Block& still) { return still.pointer == block.pointer; });
            char where[600];
            describe(block, where, sizeof where);
            std::fprintf(stderr, "  %5.1f MiB %s %s\n", static_cast<double>(block.bytes) / kMiB,
                         alive ? "kept" : "gone", where);
        }
    }
    t_inside = wasInside;
}

} // namespace bench::heap_watch

// The program's every C++ allocation goes through the count.
void* operator new(std::size_t bytes) {
    if (void* pointer = bench::heap_watch::counted(bytes))
        return pointer;
    throw std::bad_alloc();
}
// Forwards without counting, so that an array is counted once, in the single-object form.
void* operator new[](std::size_t bytes) {
    return operator new(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return bench::heap_watch::counted(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return bench::heap_watch::counted(bytes);
}
void operator delete(void* pointer) noexcept {
    bench::heap_watch::removed(pointer);
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
    operator delete(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
