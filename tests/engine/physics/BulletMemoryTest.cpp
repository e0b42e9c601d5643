#include "engine/physics/BulletMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace engine;

// Bullet's blocks: aligned as asked, whole (each filled to its size and read back), and a freed
// small block is what the next request of its size class gets, so a warm world takes no memory.
TEST(BulletMemory, BlocksAreAlignedWholeAndSmallOnesComeBack) {
    struct Case {
        std::size_t size;
        int alignment;
        bool reused;
    };
    const Case cases[] = {
        {1, 16, true},     {48, 16, true},      {200, 16, true}, {4096, 16, true},  // kept size classes
        {4097, 16, false}, {100000, 16, false},                                     // larger: the system's
        {48, 64, false},   {0, 16, true},       {24, 4, true},  // wider alignment; none; narrower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes aligned " << c.alignment);
        std::vector<void*> blocks;
        for (int i = 0; i < 3; ++i) {
            void* b = bullet_memory::Allocate(c.size, c.alignment);
            ASSERT_NE(b, nullptr);
            const auto align = std::uintptr_t(c.alignment < 16 ? 16 : c.alignment);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % align, 0u);
            std::memset(b, 0x5a + i, c.size);
            blocks.push_back(b);
        }
        for (int i = 0; i < 3; ++i)
            for (std::size_t k = 0; k < c.size; ++k)
                ASSERT_EQ(static_cast<unsigned char*>(blocks[size_t(i)])[k], 0x5a + i);
        void* last = blocks.back();
        for (void* b : blocks)
            bullet_memory::Free(b);
        void* again = bullet_memory::Allocate(c.size, c.alignment);
        if (c.reused) {
            EXPECT_EQ(again, last) << "the last freed block of its class";
        }
        bullet_memory::Free(again);
    }
    bullet_memory::Free(nullptr);
}
