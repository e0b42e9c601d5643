#pragma once
#include <string>
#include <string_view>

// A growable UTF-16 text buffer changed in place; its finished texts come from a process-wide pool,
// so equal contents give one shared string for the rest of the run.
class InternStringBuilder {
  public:
    InternStringBuilder() = default;
    explicit InternStringBuilder(std::u16string_view text) : buffer_(text) {}

    InternStringBuilder& Replace(char16_t from, char16_t to);
    InternStringBuilder& operator+=(std::u16string_view text) {
        buffer_.append(text);
        return *this;
    }
    // The pooled string of the current contents.
    const std::u16string& ToString() const;
    std::u16string_view View() const { return buffer_; }
    static size_t PoolSize();

  private:
    std::u16string buffer_;
};

inline InternStringBuilder& operator+(InternStringBuilder& builder, std::u16string_view text) {
    return builder += text;
}
