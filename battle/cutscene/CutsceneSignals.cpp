/*
 * Keeps two static handler lists and delivers the pause and stop-all signals to them in order of
 * registration. Adding drops a null pointer or an empty function, so delivery can call each entry
 * without a test.
 */
#include "battle/cutscene/CutsceneSignals.h"

#include <algorithm>

#include "resources/pools/BattlePause.h"

namespace {
// Erases the first match alone: a handler added twice needs two removals, and an absent one is
// ignored.
template <class H>
void RemoveFirst(std::vector<H>& list, const H& handler) {
    auto it = std::find(list.begin(), list.end(), handler);
    if (it != list.end()) list.erase(it);
}
}  // namespace

void CutsceneSignals::AddPauseHandler(PauseHandler handler) {
    if (handler && *handler) pauseHandlers_.push_back(std::move(handler));
}

void CutsceneSignals::RemovePauseHandler(const PauseHandler& handler) { RemoveFirst(pauseHandlers_, handler); }

void CutsceneSignals::AddStopAllHandler(StopAllHandler handler) {
    if (handler && *handler) stopAllHandlers_.push_back(std::move(handler));
}

void CutsceneSignals::RemoveStopAllHandler(const StopAllHandler& handler) { RemoveFirst(stopAllHandlers_, handler); }

void CutsceneSignals::Pause(bool pause) {
    BattlePause::Set(pause);
    // The copy shares ownership, so a handler removed during delivery still gets this call.
    const std::vector<PauseHandler> snapshot = pauseHandlers_;
    for (const PauseHandler& h : snapshot)
        (*h)(pause);
}

void CutsceneSignals::StopAllTimeLine() {
    const std::vector<StopAllHandler> snapshot = stopAllHandlers_;
    for (const StopAllHandler& h : snapshot)
        (*h)();
}

void CutsceneSignals::Clear() {
    pauseHandlers_.clear();
    stopAllHandlers_.clear();
}
