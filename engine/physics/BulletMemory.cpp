#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

// Each block has 16 bytes before it: a mark with its size class, and where its memory starts.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kClasses = 8;  // 32 bytes to 4 KB, doubling
constexpr std::size_t kSmallest = 32;
constexpr std::uint64_t kMark = 0x6275'6c6c'6574'0000ull;  // the class in the low bits
constexpr std::uint64_t kSystem = kClasses;                // a block not kept

struct Header {
    std::uint64_t mark;
    void* start;
};

struct Pools {
    std::mutex lock;
    void* free[kClasses] = {};  // each free block holds the next
};

Pools& Kept() {
    static Pools* pools = new Pools;  // never destroyed: Bullet may free after static destruction
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0;
    for (std::size_t s = kSmallest; c < kClasses; ++c, s *= 2)
        if (size <= s) return c;
    return kSystem;
}

void* Mark(void* start, std::size_t offset, std::uint64_t cls) {
    char* user = static_cast<char*>(start) + offset;
    *reinterpret_cast<Header*>(user - kHeader) = Header{kMark | cls, start};
    return user;
}

}  // namespace

namespace bullet_memory {

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > 16 ? std::size_t(alignment) : 16;
    const std::size_t cls = align == 16 ? ClassOf(size) : kSystem;
    if (cls == kSystem) {
        // Room for the header before an aligned address.
        const std::size_t offset = align > kHeader ? align : kHeader;
        const std::size_t total = (offset + size + align - 1) / align * align;
        void* start = std::aligned_alloc(align, total);
        return start ? Mark(start, offset, kSystem) : nullptr;
    }
    Pools& p = Kept();
    {
        std::lock_guard<std::mutex> hold(p.lock);
        if (void* block = p.free[cls]) {
            p.free[cls] = *static_cast<void**>(block);
            return Mark(block, kHeader, cls);
        }
    }
    void* start = std::malloc(kHeader + (kSmallest << cls));  // malloc's blocks are 16-aligned
    return start ? Mark(start, kHeader, cls) : nullptr;
}

void Free(void* memory) {
    if (!memory) return;
    char* user = static_cast<char*>(memory);
    const Header h = *reinterpret_cast<const Header*>(user - kHeader);
    if ((h.mark & ~std::uint64_t(0xffff)) != kMark) {
        // Taken before this allocator was installed: Bullet's own keeps its start just before.
        std::free(reinterpret_cast<void**>(memory)[-1]);
        return;
    }
    const std::uint64_t cls = h.mark & 0xffff;
    if (cls >= kClasses) {
        std::free(h.start);
        return;
    }
    Pools& p = Kept();
    std::lock_guard<std::mutex> hold(p.lock);
    *static_cast<void**>(h.start) = p.free[cls];
    p.free[cls] = h.start;
}

}  // namespace bullet_memory

#if defined(__SANITIZE_ADDRESS__)
#define CLIENT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLIENT_ADDRESS_SANITIZER 1
#endif
#endif

bool InstallBulletMemory() {
#if defined(CLIENT_ADDRESS_SANITIZER)
    return false;
#else
    btAlignedAllocSetCustomAligned(&bullet_memory::Allocate, &bullet_memory::Free);
    return true;
#endif
}

}  // namespace engine
