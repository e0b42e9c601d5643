#pragma once
// The tick timers moved to the shell, where the UI widgets reach them too; kept for old includes.
#include "shell/timers/KTimerManager.h"
