/*
 * Walks a table's rows, loading the document first if the sequence owns one. begin() resets the
 * traversal state, so a second loop parses again; the end is reached when no current row is left,
 * and failed_ tells an error from a normal finish.
 */
#include "config/tables/ConfigRowSequence.h"

#include "config/tables/ConfigTable.h"
#include "engine/base/Log.h"

ConfigRowSequence::iterator ConfigRowSequence::begin() {
    failed_ = false;
    current_ = nullptr;
    count_ = 0;
    next_ = 0;
    if (bytes_) {
        std::string error;
        // The string's spare capacity is passed as room, which lets the parser read in place when
        // it covers the padding.
        switch (table_->Load(*bytes_, error, bytes_->capacity() - bytes_->size())) {
            case ConfigTable::LoadOutcome::Loaded:
                break;
            // The table has been replaced by now, but the traversal yields no rows and does not
            // count as failed.
            case ConfigTable::LoadOutcome::NoIdColumn:
                return iterator(this);
            case ConfigTable::LoadOutcome::NullDocument:
                engine::Log::Exception("[ConfigTableLoader.ReadRows]the document is null");
                failed_ = true;
                return iterator(this);
            case ConfigTable::LoadOutcome::Unreadable:
                engine::Log::Exception("[ConfigTableLoader.ReadRows]" + error);
                failed_ = true;
                return iterator(this);
        }
    }
    count_ = table_->RowCount();
    Advance();
    return iterator(this);
}

void ConfigRowSequence::Advance() {
    current_ = nullptr;
    if (next_ >= count_) return;
    current_ = table_->GetRowAt(next_++);
    if (!current_) failed_ = true;
}
