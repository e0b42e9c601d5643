#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "config/tables/ConfigJson.h"

// The events dialogue actions raise and steps and stages handle.
enum class DialogueEvent : int32_t {
    ActionDone = 0,
    GotoStep = 1,
    EndStage = 2,
    AdvanceAndEndStage = 3,
    Unhandled = 4
};

// One row of "normal/DialogueBase": the stage id and its step entries in table order (none when
// the cell is no array). The load never fills do_not_operating.
struct DialogueStageConfig {
    int32_t id = 0;
    int32_t do_not_operating = 0;
    std::optional<std::vector<ConfigJson>> step_index;
};

// The identity of one step entry: the stage, the whole entry and its step number (the entry
// modulo 100, taking the entry's sign). Shared by the step and its action; scripts may change it.
struct DStepInfo {
    int32_t stage_id = 0;
    int32_t step_index = 0;
    int32_t step_id = 0;
};
