/*
 * Types a dialogue line into the text component piece by piece, then calls a script function after
 * a wait. PlayDrama splits the line and arms the timer, OnUpdate turns frame time into ticks, and
 * each tick appends one character. The last tick, ShowAllText and a line without a positive speed
 * all end in StartFinishWait, which uses the line counter to keep one wait per line.
 */
#include "ui/text/DramaWordPlay.h"

#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "ui/text/TextPic.h"

namespace {
// The timer entries' margins: the delay test in double precision, intervals in single.
constexpr double kDelayMargin = 0.00001;
constexpr float kIntervalMargin = 0.0001f;
}  // namespace

TextPic* DramaWordPlay::Target() const {
    return Owner().Get<TextPic>();
}

std::vector<std::string> DramaWordPlay::SplitToCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, tested from the highest range down. A stray continuation
        // byte (0x80 to 0xBF) counts as 1. Bytes 61 C3 A9 give two pieces, of 1 and 2 bytes.
        size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A broken sequence goes out byte by byte rather than swallowing what follows.
        for (size_t k = 1; k < n; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                n = 1;
                break;
            }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

void DramaWordPlay::PlayDrama(const std::string& text, int32_t newSpeed) {
    if (text.empty()) return;
    fullText = text;
    speed = static_cast<float>(newSpeed);
    isShowingAll = false;
    // A new number lets this line start its own finish wait even while the previous line's is
    // still running.
    ++line_;
    if (speed <= 0) {
        // No rate to reveal at: the line shows whole, behind what the text shows.
        revealing_ = false;
        revealIndex = 0;
        AppendText(text);
        StartFinishWait();
        return;
    }
    StartReveal(SplitToCharacters(text));
}

void DramaWordPlay::StartReveal(std::vector<std::string> characters) {
    characters_ = std::move(characters);
    revealIndex = 0;
    revealing_ = true;
    elapsed_ = 0;
    interval_ = 1.0f / speed;
    // Starting with a full interval makes the first character due as soon as the delay has passed.
    intervalTime_ = interval_;
}

void DramaWordPlay::OnUpdate() {
    if (!revealing_) return;
    const float dt = engine::Clock::Delta();
    if (static_cast<double>(elapsed_) + kDelayMargin >= static_cast<double>(kRevealDelay)) {
        if (interval_ > kIntervalMargin) {
            // At speed 40 the interval is 0.025, so a 0.05 s frame yields two characters. The last
            // tick clears revealing_, which ends the loop early.
            while (revealing_ && intervalTime_ + kIntervalMargin >= interval_) {
                intervalTime_ -= interval_;
                OnRevealTick();
            }
            intervalTime_ += dt;
        } else {
            // From speed 10000 up the interval is within the margin, and each update reveals one
            // character.
            OnRevealTick();
        }
    }
    elapsed_ += dt;
}

void DramaWordPlay::OnRevealTick() {
    if (revealIndex >= static_cast<int32_t>(characters_.size())) return;
    AppendText(characters_[static_cast<size_t>(revealIndex)]);
    ++revealIndex;
    if (revealIndex < static_cast<int32_t>(characters_.size())) return;
    revealIndex = 0;
    revealing_ = false;
    characters_.clear();
    StartFinishWait();
}

void DramaWordPlay::AppendText(const std::string& piece) {
    if (TextPic* text = Target()) text->SetText(text->GetText() + piece);
}

void DramaWordPlay::ShowAllText() {
    if (isShowingAll) return;
    // Replaces the text instead of appending, so characters already revealed do not show twice.
    if (TextPic* text = Target()) text->SetText(fullText);
    isShowingAll = true;
    revealIndex = 0;
    revealing_ = false;
    characters_.clear();
    StartFinishWait();
}

void DramaWordPlay::StartFinishWait() {
    if (wait_.Running() && waitLine_ == line_) return;
    // On an inactive object no wait starts, and waitLine_ stays unchanged.
    if (!Owner().ActiveInHierarchy()) return;
    waitLine_ = line_;
    wait_ = StartRoutine(WaitAndNotifyFinished(CallFinishedTime));
}

engine::Routine DramaWordPlay::WaitAndNotifyFinished(float seconds) {
    engine::WaitSeconds wait(seconds);
    co_await wait;
    // Cleared whatever is stored, so the skip works again for the next line.
    isShowingAll = false;
    // Read after the wait, so a function stored meanwhile is the one called. The local copy keeps
    // it alive if the call itself replaces the member.
    if (std::shared_ptr<shell::ScriptFunction> fn = onPlayFinishedLua; fn && fn->IsAlive()) fn->Call({});
}

void DramaWordPlay::OnDestroy() {
    if (onPlayFinishedLua) onPlayFinishedLua->Dispose();
    onPlayFinishedLua.reset();
}
