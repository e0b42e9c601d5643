#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// The memory of one diagram build. Every record of a build (half-edges, vertices, arc records,
// tree nodes) is made here and dies with the build at once: the records point at each other in
// cycles (a half-edge and its twin, the chain around a cell), so they are never freed one by one.
// Reset keeps the blocks, so a diagram rebuilt every frame reuses the same memory.
class VoronoiArena {
  public:
    VoronoiArena() = default;
    VoronoiArena(const VoronoiArena&) = delete;
    VoronoiArena& operator=(const VoronoiArena&) = delete;

    template <class T, class... Args>
    T* Make(Args&&... args) {
        static_assert(std::is_trivially_destructible_v<T>, "arena records are never destroyed one by one");
        void* memory = Allocate(sizeof(T), alignof(T));
        return new (memory) T(std::forward<Args>(args)...);
    }

    // Forgets every record; the blocks stay for the next build.
    void Reset() {
        block_ = 0;
        used_ = 0;
    }

    // Bytes held in blocks (what a build of the largest size so far needed, rounded up).
    std::size_t Capacity() const {
        std::size_t total = 0;
        for (const auto& b : blocks_)
            total += b.size;
        return total;
    }

  private:
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size;
    };
    static constexpr std::size_t kFirstBlock = 64 * 1024;

    void* Allocate(std::size_t size, std::size_t align) {
        while (block_ < blocks_.size()) {
            Block& b = blocks_[block_];
            std::size_t at = (used_ + align - 1) & ~(align - 1);
            if (at + size <= b.size) {
                used_ = at + size;
                return b.data.get() + at;
            }
            ++block_;
            used_ = 0;
        }
        std::size_t grow = blocks_.empty() ? kFirstBlock : blocks_.back().size * 2;
        if (grow < size + align) grow = size + align;
        blocks_.push_back({std::make_unique<std::byte[]>(grow), grow});
        block_ = blocks_.size() - 1;
        used_ = 0;
        return Allocate(size, align);
    }

    std::vector<Block> blocks_;
    std::size_t block_ = 0;
    std::size_t used_ = 0;
};
