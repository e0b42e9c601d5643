#pragma once
#include "engine/base/Log.h"

// The targets run silent: the decoders log every bad input they drop.
inline void FuzzQuiet() {
    static const bool once = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}
