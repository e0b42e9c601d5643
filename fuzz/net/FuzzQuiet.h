#pragma once
#include "FuzzInput.h"

// The targets run silent: the decoders log every bad input they drop.
inline void FuzzQuiet() {
    fuzz::Quiet();
}
