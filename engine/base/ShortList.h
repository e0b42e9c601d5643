#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// A list of a few values on the stack that spills to the heap past N: what a loop over one
// object's components or children collects (or copies, to be safe from changes while it calls
// out), without an allocation in the usual case.
template <class T, size_t N = 8>
class ShortList {
  public:
    ShortList() = default;
    template <class It>
    ShortList(It first, It last) {
        for (; first != last; ++first)
            push_back(*first);
    }
    void push_back(T value) {
        if (size_ < N)
            few_[size_] = value;
        else
            more_.push_back(value);
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T operator[](size_t i) const { return i < N ? few_[i] : more_[i - N]; }

  private:
    std::array<T, N> few_{};
    std::vector<T> more_;
    size_t size_ = 0;
};

}  // namespace engine
