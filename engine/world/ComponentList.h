#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/world/Component.h"

namespace engine {

// Logs the exception being handled as escaping `what` of the component: its object's name, its
// type and the message.
void LogComponentFailure(const Component& c, const char* what);

// Calls call(*at(i)) for i in [0, end), skipping the indices where at(i) gives none. An exception
// from one call is logged with its component and the walk goes on with the next index; the guard
// is around the loop, not each call, so a walk that throws nothing pays for no handler.
template <class At, class Call>
void CallEachGuarded(size_t end, const char* what, At&& at, Call&& call) {
    size_t i = 0;
    for (;;) {
        Component* current = nullptr;
        try {
            for (; i < end; ++i) {
                auto* item = at(i);
                if (!item) continue;
                current = item;
                call(*item);
            }
            return;
        } catch (...) {
            LogComponentFailure(*current, what);
            ++i;
        }
    }
}

// The components a system of the world steps (the enabled animators, agents, bodies, effects;
// the sources that play), as one list with one set of rules:
// - Order: creation order (Component::Sequence), the order the frame hooks keep among components
//   of one execution order. A component disabled and enabled again takes its old place, so a step
//   does not depend on the history of toggles.
// - During a walk: an addition is walked from the next walk; a removal (of the current item, of
//   one still ahead, or a destroy) is not visited again. The walk reads the list in place and
//   allocates nothing once its room has grown: a removed entry is cleared and the list closes up
//   when the outermost walk ends; additions wait in a side list kept between walks.
// - A failing component: what one throws is logged with the component under the walk's name,
//   and the walk goes on with the next, as in the frame hook passes.
// Entries hold handles, so a component that dies without being removed reads as none.
template <class T>
class ComponentList {
    struct Entry {
        Handle<T> item;
        const T* key;  // cleared with the entry
        uint64_t sequence;
    };

  public:
    // Lists a component (once: a second addition does nothing).
    void Add(T& c) {
        if (Contains(c)) return;
        if (walking_ > 0) {
            pending_.push_back(Make(c));
            return;
        }
        entries_.insert(Place(c), Make(c));
    }

    // Unlists a component, and drops it from the additions still waiting.
    void Remove(const T& c) {
        std::erase_if(pending_, [&](const Entry& e) { return Is(e, c); });
        auto it = Place(c);
        if (it == entries_.begin() || !Is(*(it - 1), c)) return;
        --it;
        if (walking_ > 0)
            Clear(*it);
        else
            entries_.erase(it);
    }

    bool Contains(const T& c) const {
        for (const Entry& e : pending_)
            if (Is(e, c)) return true;
        auto it = Place(c);
        return it != entries_.begin() && Is(*(it - 1), c);
    }

    // The listed components, the ones still waiting included (one that died listed counts until a
    // walk passes it).
    size_t Size() const { return entries_.size() - cleared_ + pending_.size(); }

    // Calls call(T&) on every listed component alive, in order, under the rules above; `what`
    // names the step in the log.
    template <class Call>
    void ForEach(const char* what, Call&& call) {
        struct Walk {
            ComponentList& list;
            explicit Walk(ComponentList& l) : list(l) { ++list.walking_; }
            ~Walk() {
                if (--list.walking_ == 0) list.Settle();
            }
        } walk(*this);
        CallEachGuarded(
            entries_.size(), what, [this](size_t i) { return Visit(entries_[i]); }, call);
    }

    // Reading the list (a neighbour search from inside a step): handles in order, a removed or
    // dead one reading as none; additions still waiting are not among them.
    class Iterator {
      public:
        explicit Iterator(typename std::vector<Entry>::const_iterator at) : at_(at) {}
        const Handle<T>& operator*() const { return at_->item; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const = default;

      private:
        typename std::vector<Entry>::const_iterator at_;
    };
    Iterator begin() const { return Iterator(entries_.begin()); }
    Iterator end() const { return Iterator(entries_.end()); }

  private:
    static Entry Make(T& c) { return Entry{Handle<T>(&c), &c, c.Sequence()}; }
    // The address alone could be a dead component's reused.
    static bool Is(const Entry& e, const T& c) { return e.key == &c && e.sequence == c.Sequence(); }

    // The entry's component when it is listed and alive; one that died listed is cleared here.
    T* Visit(Entry& e) {
        if (!e.key) return nullptr;
        T* c = e.item.Get();
        if (!c) Clear(e);
        return c;
    }
    void Clear(Entry& e) {
        e.item.Reset();
        e.key = nullptr;
        ++cleared_;
    }

    // The first entry made after c (cleared entries keep their place in the order).
    typename std::vector<Entry>::iterator Place(const T& c) {
        return std::upper_bound(entries_.begin(), entries_.end(), c.Sequence(),
                                [](uint64_t s, const Entry& e) { return s < e.sequence; });
    }
    typename std::vector<Entry>::const_iterator Place(const T& c) const {
        return std::upper_bound(entries_.begin(), entries_.end(), c.Sequence(),
                                [](uint64_t s, const Entry& e) { return s < e.sequence; });
    }

    // After the outermost walk: the cleared entries go, the waiting additions take their places.
    void Settle() {
        if (cleared_ > 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.key == nullptr; });
            cleared_ = 0;
        }
        for (Entry& e : pending_) {
            if (!e.item) continue;
            T& c = *e.item;
            entries_.insert(Place(c), std::move(e));
        }
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    size_t cleared_ = 0;
    int walking_ = 0;
};

}  // namespace engine
