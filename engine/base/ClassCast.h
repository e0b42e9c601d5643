#pragma once
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace engine {

// dynamic_cast<To*>(object) for the hot loops over components. A cast to an interface, or down a
// long chain, walks the class graph comparing type names; the answer depends on the object's
// class alone, so each class's answer (where To lies in it, or none) is kept, per thread, and a
// repeated question costs a look-up among the few classes seen.
template <class To, class From>
To* ClassCast(From* object) {
    if (!object) return nullptr;
    struct Answer {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    thread_local std::vector<Answer> answers;
    const std::type_info* type = &typeid(*object);
    for (const Answer& a : answers)
        if (a.type == type)
            return a.is ? reinterpret_cast<To*>(reinterpret_cast<char*>(object) + a.offset) : nullptr;
    To* to = dynamic_cast<To*>(object);
    answers.push_back(
        {type, to ? reinterpret_cast<char*>(to) - reinterpret_cast<char*>(object) : 0, to != nullptr});
    return to;
}

}  // namespace engine
