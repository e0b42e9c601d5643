#pragma once
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// A growable array of plain values kept with malloc and realloc: a large block grows and shrinks
// where the system can remap its pages instead of copying them, so a store filled without knowing
// its final size costs no second copy and ends at its own size. Throws std::bad_alloc when memory
// runs out.
template <typename T>
class PodBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    PodBuffer() = default;
    PodBuffer(const PodBuffer&) = delete;
    PodBuffer& operator=(const PodBuffer&) = delete;
    PodBuffer(PodBuffer&& other) noexcept { *this = std::move(other); }
    PodBuffer& operator=(PodBuffer&& other) noexcept {
        if (this != &other) {
            std::free(data_);
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
        }
        return *this;
    }
    ~PodBuffer() { std::free(data_); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    const T* data() const { return data_; }
    T* data() { return data_; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& operator[](size_t i) { return data_[i]; }
    const T& back() const { return data_[size_ - 1]; }

    void push_back(T value) {
        if (size_ == capacity_) Grow(size_ + 1);
        data_[size_++] = value;
    }
    // Appends n values and returns where they start.
    size_t append(const T* values, size_t n) {
        if (size_ + n > capacity_) Grow(size_ + n);
        const size_t at = size_;
        if (n) std::memcpy(data_ + at, values, n * sizeof(T));
        size_ += n;
        return at;
    }
    // Makes the size n (the values beyond the old size are left for the caller to write) and
    // returns the values.
    T* resize_for_overwrite(size_t n) {
        if (n > capacity_) Grow(n);
        size_ = n;
        return data_;
    }
    void reserve(size_t n) {
        if (n > capacity_) Resize(n);
    }
    // Gives back the room beyond the size.
    void shrink_to_fit() {
        if (capacity_ > size_) Resize(size_);
    }

  private:
    void Grow(size_t needed) {
        size_t next = capacity_ < 16 ? 16 : capacity_ * 2;
        Resize(next < needed ? needed : next);
    }
    void Resize(size_t n) {
        if (n == 0) {
            std::free(data_);
            data_ = nullptr;
            capacity_ = 0;
            return;
        }
        void* block = std::realloc(data_, n * sizeof(T));
        if (!block) throw std::bad_alloc();
        data_ = static_cast<T*>(block);
        capacity_ = n;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
