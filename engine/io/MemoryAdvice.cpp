/*
 * Passes hints about a block of memory to the Linux kernel through madvise, and does nothing on
 * other systems.
 */
#include "engine/io/MemoryAdvice.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

void AdviseLargePages(const void* block, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t kLarge = size_t{2} << 20;
    // Blocks under 4 MiB are left alone.
    if (!block || bytes < 2 * kLarge) return;
    const auto page = static_cast<uintptr_t>(4096);
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

void ReleasePages(void* block, size_t bytes) {
#if defined(__linux__)
    const auto page = static_cast<uintptr_t>(4096);
    // Rounds inwards, since dropping a page shared with a neighbour would zero the neighbour's
    // bytes: 0x3000 bytes at 0x1001 release 0x2000 up to 0x4000.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    if (block && end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace engine
