#pragma once
#include <cstdint>

// How a cut-scene timeline starts: at once, or at the timeline module's next frame.
enum class PlayTimeLineMode : int32_t { IMMEDIATE = 0, DEFERRED = 1 };
// How a timeline's camera animation runs.
enum class CameraAnimMode : int32_t { PLAY = 0, RANDOM = 1, SKIP = 2 };
