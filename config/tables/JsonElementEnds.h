#pragma once
#include <cstddef>
#include <string_view>

// Cuts the content of a large JSON array (what stands between its brackets) into pieces of whole
// elements without parsing it, so that each piece can be parsed on its own into little memory.
//
// The end, just past its closing bracket, of the first array or object element of `content` that
// starts at `from` or later and ends at least `least` bytes after `from`; content.size() when
// none does. `from` must be where an element starts (outside texts, on the content's own level).
// Only texts (with their escapes) and brackets are followed, 64 bytes at a time: for valid JSON
// the end lies between two elements, and for any other input it may lie anywhere, so the caller
// parses the pieces and checks what separates them.
size_t JsonElementEnd(std::string_view content, size_t from, size_t least);
