#pragma once
#include "battle/actor/AnimType.h"
#include "battle/actor/RootType.h"
#include "battle/cutscene/CmtBase.h"
#include "engine/math/Vector2.h"

// Plays an animation kind on the owner (or the target); a show animation is stopped at the end,
// and FadeToNone resets the upper body to idle then.
class CmtAnimation : public CmtBase {
  public:
    AnimType m_Anim = AnimType::IDLE;
    bool FadeToNone = false;
    bool PlayForTarget = false;

    void Play() override;
    void Stop(bool force) override;

  private:
    ZarvoActorCtrl& Actor() const { return PlayForTarget ? RequireTarget() : RequireOwner(); }
};

// Freezes the owner in its idle pose for the span; showing the timeline lets it run.
class CmtPauseAnimation : public CmtBase {
  public:
    AnimType m_Anim = AnimType::IDLE;  // kept with the command; the pose is always the idle one

    void Play() override;
    void Stop(bool force) override;
    void Show(bool show) override;
};

// Sets a cell of the owner's expression sheet for the span.
class CmtEmotion : public CmtBase {
  public:
    EmotionPart Type = EmotionPart::EYE_01;
    engine::Vector2 Index;

    void Play() override;
    void Stop(bool force) override;
};
