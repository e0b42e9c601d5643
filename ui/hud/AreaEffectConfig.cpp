/*
 * Drives an animator through two named flags, skipping a flag whose name is empty and doing
 * nothing without an animator. After StopEffect, UpdateState has to be called repeatedly, since it
 * lowers the stop flag only once layer 0 is in "Default".
 */
#include "ui/hud/AreaEffectConfig.h"

#include "engine/anim/Animator.h"

void AreaEffectConfig::StartEffect() {
    engine::Animator* animator = m_EffectAnimator.Get();
    if (animator && !m_StartParam.empty()) animator->SetBool(m_StartParam, true);
}

void AreaEffectConfig::StopEffect() {
    engine::Animator* animator = m_EffectAnimator.Get();
    if (!animator) return;
    if (!m_StartParam.empty()) animator->SetBool(m_StartParam, false);
    if (!m_StopParam.empty()) animator->SetBool(m_StopParam, true);
}

void AreaEffectConfig::UpdateState() {
    engine::Animator* animator = m_EffectAnimator.Get();
    if (!animator || m_StopParam.empty() || !animator->GetBool(m_StopParam)) return;
    if (animator->GetCurrentAnimatorStateInfo(0).IsName("Default")) animator->SetBool(m_StopParam, false);
}
