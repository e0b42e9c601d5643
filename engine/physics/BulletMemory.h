#pragma once
#include <cstddef>

namespace engine {

// Gives Bullet an allocator that keeps freed blocks of small sizes for reuse: the broadphase
// remakes tree nodes as bodies move (one freed, another made, each step), and a warm world then
// asks the system for no memory. Installed once, before any Bullet memory is taken (PhysicsWorld's
// static initialisation calls it); the address sanitizer's builds keep Bullet's own allocator so
// that it sees every block. True when installed.
bool InstallBulletMemory();

// The allocator's two functions (a size and an alignment; a block of them or none).
namespace bullet_memory {
void* Allocate(std::size_t size, int alignment);
void Free(void* memory);
}  // namespace bullet_memory

}  // namespace engine
