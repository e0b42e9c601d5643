#pragma once
#include <iterator>
#include <optional>
#include <string>

class ConfigRow;
class ConfigTable;

// The data rows of a table in file order, one traversal per begin(): the count is fixed when a
// traversal starts, and each step refills the table's one row object. A sequence made by
// ConfigTableLoader::ReadRows parses its bytes into the shared table at the start of every
// traversal. A traversal that meets an error (logged) ends early and Failed() tells so.
class ConfigRowSequence {
  public:
    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ConfigRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const ConfigRow*;
        using reference = const ConfigRow&;

        iterator() = default;
        const ConfigRow& operator*() const { return *sequence_->current_; }
        const ConfigRow* operator->() const { return sequence_->current_; }
        iterator& operator++() {
            sequence_->Advance();
            return *this;
        }
        void operator++(int) { sequence_->Advance(); }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

      private:
        friend class ConfigRowSequence;
        explicit iterator(ConfigRowSequence* sequence) : sequence_(sequence) {}
        bool AtEnd() const { return !sequence_ || !sequence_->current_; }
        ConfigRowSequence* sequence_ = nullptr;
    };

    // Rows of a loaded table.
    explicit ConfigRowSequence(ConfigTable& table) : table_(&table) {}
    // Rows of a document that is read into `table` when a traversal starts.
    ConfigRowSequence(ConfigTable& table, std::string bytes) : table_(&table), bytes_(std::move(bytes)) {}

    iterator begin();
    std::default_sentinel_t end() const { return {}; }
    // Whether the last traversal ended on an error rather than after its last row.
    bool Failed() const { return failed_; }

  private:
    void Advance();

    ConfigTable* table_;
    std::optional<std::string> bytes_;
    const ConfigRow* current_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    bool failed_ = false;
};
