#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "shell/ScriptValue.h"

class TextPic;

// Reveals a dialogue line in the TextPic on its object, one character after another behind what
// the text shows: nothing for the first 0.1 s of game time, then one character per 1 / speed
// seconds (several in a frame that covers several intervals). Once the whole line shows (the
// reveal's last character, or ShowAllText), the finish function is called CallFinishedTime seconds
// later. The reveal advances in the component's per-frame step, so it pauses with the component.
class DramaWordPlay : public engine::Component {
  public:
    float speed = 1.0f;
    std::shared_ptr<shell::ScriptFunction> onPlayFinishedLua;
    float CallFinishedTime = 0.5f;

    static constexpr float kRevealDelay = 0.1f;

    // An empty text is ignored. A speed of 0 or less shows the line at once.
    void PlayDrama(const std::string& text, int32_t speed);
    void ShowAllText();

    void OnUpdate() override;
    void OnDestroy() override;

    bool Revealing() const { return revealing_; }
    bool IsShowingAll() const { return isShowingAll; }
    // A line's characters: whole code points, each as its UTF-8 bytes.
    static std::vector<std::string> SplitToCharacters(const std::string& text);

  private:
    void StartReveal(std::vector<std::string> characters);
    void OnRevealTick();
    void AppendText(const std::string& piece);
    void StartFinishWait();
    engine::Routine WaitAndNotifyFinished(float seconds);
    TextPic* Target() const;

    int32_t revealIndex = 0;
    std::string fullText;
    bool isShowingAll = false;

    // The running reveal: its characters and the timing of the timer entry it follows (a delay,
    // then a fire whenever a whole interval has gathered, counted in single precision with the
    // entries' margins).
    bool revealing_ = false;
    std::vector<std::string> characters_;
    float elapsed_ = 0;
    float interval_ = 0;
    float intervalTime_ = 0;
    // One finish wait per line: a wait already pending for the shown line is not doubled.
    uint64_t line_ = 0;
    uint64_t waitLine_ = 0;
    engine::RoutineHandle wait_;
};
