#pragma once
#include <cstddef>

namespace engine {

// Advice for a large block of fresh memory that is about to be filled front to back once: where
// the system offers large pages, it is faulted in 2 MiB at a time instead of 4 KiB (the faults of
// filling a few tens of megabytes page by page cost more than the filling itself where this was
// measured). Advice only, and nothing below a few megabytes.
void AdviseLargePages(const void* block, size_t bytes);

// Gives the whole pages inside a block back to the system: memory that will not be read again
// while the block stays allocated (a page touched again reads as zeros).
void ReleasePages(void* block, size_t bytes);

}  // namespace engine
