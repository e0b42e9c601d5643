/*
 * Carries out timeline commands on actors: Play starts an animation, a frozen pose or an
 * expression, and Stop ends it as far as that command requires.
 */
#include "battle/cutscene/CmtActorCommands.h"

#include "battle/actor/ZarvoActorCtrl.h"

void CmtAnimation::Play() {
    m_bPlaying = true;
    ZarvoActorCtrl& actor = Actor();
    if (actor.IsPlayingAnim(AnimType::HURT)) actor.StopAnim(AnimType::HURT);
    actor.PlayAnim(m_Anim);
}

void CmtAnimation::Stop(bool /*force*/) {
    m_bPlaying = false;
    ZarvoActorCtrl& actor = Actor();
    // Other kinds are not stopped here and are left to the actor.
    if (m_Anim == AnimType::SHOW1 || m_Anim == AnimType::SHOW2 || m_Anim == AnimType::SHOW3)
        actor.StopAnim(m_Anim);
    if (FadeToNone) actor.PlayAnim(AnimType::IDLE_UPPER_RESET);
}

void CmtPauseAnimation::Play() {
    CmtBase::Play();
    ZarvoActorCtrl& owner = RequireOwner();
    // Idle starts before the pause, so that it is the pose being held.
    owner.PlayAnim(AnimType::IDLE);
    owner.PauseAnime(true);
}

void CmtPauseAnimation::Stop(bool force) {
    CmtBase::Stop(force);
    RequireOwner().PauseAnime(false);
}

void CmtPauseAnimation::Show(bool show) {
    RequireOwner().PauseAnime(show);
}

void CmtEmotion::Play() {
    CmtBase::Play();
    RequireOwner().DoEmotion(Type, Index);
}

void CmtEmotion::Stop(bool force) {
    CmtBase::Stop(force);
    // Returns to cell (0, 0), not to the cell shown before Play.
    RequireOwner().DoEmotion(Type, engine::Vector2(0, 0));
}
