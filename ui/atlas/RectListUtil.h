#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// List operations of the packer: removals that never shift the list (the order changes they cause
// are part of the packer's choices).
struct RectListUtil {
    // Removes the last element and returns it; the list must not be empty.
    template <class T>
    static T PopLast(std::vector<T>& list) {
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
    // Removes element i in constant time: the old last element takes its place.
    template <class T>
    static void RemoveAtSwapBack(std::vector<T>& list, int i) {
        T last = PopLast(list);
        if (static_cast<size_t>(i) < list.size()) list[static_cast<size_t>(i)] = std::move(last);
    }
};
