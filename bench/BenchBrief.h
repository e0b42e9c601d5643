#pragma once
// The test build runs every benchmark once, briefly, so that a benchmark that cannot run fails the
// tests; its figures decide nothing there. CTest sets CLIENT_BENCH_BRIEF for those runs, and a
// case that takes long at the size it is measured at (many objects, many frames, fixed counts of
// iterations or repetitions) takes a small one instead: the same code runs, on less.
#include <cstdlib>

namespace bench_brief {

inline bool On() {
    static const bool on = std::getenv("CLIENT_BENCH_BRIEF") != nullptr;
    return on;
}

// The measured size, or the brief one in the test build's run.
template <class T>
T Size(T measured, T brief) {
    return On() ? brief : measured;
}

}  // namespace bench_brief
