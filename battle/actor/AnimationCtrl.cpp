/*
 * Turns animation kinds into clip names and plays them on the model's Animation. SetAnimNames must
 * run first: it derives the model's prefix and fills a list of names for each kind with a suffix,
 * and until then Names throws. CallAnim joins the kind's row in kRules with the caller's wishes
 * and hands both to PlayRandomClip, which sets up the clip's state and starts the cross-fade.
 * Kinds can share one clip and so one state, which is why wrap and layer are written again at each
 * play.
 */
#include "battle/actor/AnimationCtrl.h"

#include <array>

#include "battle/actor/ZarvoActorCtrl.h"
#include "engine/anim/AnimationClip.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/text/StringUtil.h"
#include "engine/world/SceneObject.h"

using engine::AnimationState;
using engine::AnimationWrapMode;

namespace {

// Negative so that 0 stays free for a change without any fade. The test with == is exact because
// the rows hold this same constant.
constexpr float kCallerFade = -1;

// How CallAnim plays a kind. A fade of kCallerFade and a wrap of Default take the caller's.
struct Rule {
    // The end of the clip's name, after the prefix and any variant. Null in the last row, which
    // has no clip of its own.
    const char* suffix;
    float fade;
    AnimationWrapMode wrap;
    // Idle and hurt use layer 0, death alone uses 2 and the rest use 1.
    int layer;
    // Sets the time to 0 before the fade. Without it a clip that is already playing goes on from
    // where it is, so repeated RUN calls do not jump back to the first step.
    bool restart;
};

// Default is the marker for "the caller decides"; it does not reach a state through CallAnim,
// which turns a caller's own Default into Once.
constexpr AnimationWrapMode kCaller = AnimationWrapMode::Default;
constexpr AnimationWrapMode kOnce = AnimationWrapMode::Once;
constexpr AnimationWrapMode kLoop = AnimationWrapMode::Loop;
constexpr AnimationWrapMode kHold = AnimationWrapMode::ClampForever;

// Indexed by the number of the AnimType, so the rows must stand in the enum's order. Too many rows
// fail to compile, but too few leave zeroed rows with a null suffix at the end. WIN1 and WIN2 name
// the same clip, yet WIN1 holds its last pose after the caller's fade, while WIN2 plays once with
// no fade.
constexpr std::array<Rule, kAnimTypeCount> kRules = {{
    {"_Idle_01", kCallerFade, kLoop, 0, false},      // IDLE
    {"_Idle_Spe_01", 0, kOnce, 1, true},             // SPE_IDLE
    {"_Born_01", 0, kOnce, 1, true},                 // BORN
    {"_Run_01", kCallerFade, kLoop, 1, false},       // RUN
    {"_Dash_01", kCallerFade, kOnce, 1, false},      // DASH
    {"_DashBack_01", kCallerFade, kOnce, 1, false},  // DASH_BACK
    {"_Atk_01", kCallerFade, kCaller, 1, false},     // ATTACK
    {"_Prepare_01", kCallerFade, kHold, 1, false},   // PREPARE
    {"_Skill_01", kCallerFade, kCaller, 1, false},   // SKILL1
    {"_Skill_02", kCallerFade, kCaller, 1, false},
    {"_Skill_03", kCallerFade, kCaller, 1, false},
    {"_Skill_04", kCallerFade, kCaller, 1, false},
    {"_Skill_05", kCallerFade, kCaller, 1, false},
    {"_Skill_06", kCallerFade, kCaller, 1, false},
    {"_Skill_07", kCallerFade, kCaller, 1, false},
    {"_Skill_08", kCallerFade, kCaller, 1, false},
    {"_Skill_09", kCallerFade, kCaller, 1, false},
    {"_Skill_10", kCallerFade, kCaller, 1, false},    // SKILL10
    {"_Idle_01", kCallerFade, kLoop, 1, false},       // IDLE_UPPER
    {"_Hurt_01", kCallerFade, kOnce, 0, false},       // HURT
    {"_Won_01", kCallerFade, kHold, 1, false},        // WIN1
    {"_Death_01", 0, kHold, 2, false},                // DIE
    {"_Atk_Spe_01", kCallerFade, kCaller, 1, false},  // ATTACK_SPE
    {"_Wave_01", kCallerFade, kLoop, 1, false},       // WAVE
    {"_Born_02", 0, kOnce, 1, true},                  // BORN2
    {"_DrawCard_01", 0, kHold, 1, false},             // DRAWCARD1
    {"_Atk_02", kCallerFade, kCaller, 1, false},      // ATTACK2
    {"_Show_01", 0, kHold, 1, true},                  // SHOW1
    {"_Show_02", 0, kHold, 1, true},                  // SHOW2
    {"_Show_03", 0, kLoop, 1, true},                  // SHOW3
    {"_Won_01", 0, kOnce, 1, false},                  // WIN2
    {"_Idle_02", 0, kLoop, 1, true},                  // IDLE2
    {"_Collect_01", kCallerFade, kLoop, 1, true},     // COLLECT_1
    {"_Run_01", 0, kLoop, 1, true},                   // RUN1
    {"_Run_02", 0, kLoop, 1, true},                   // RUN2
    {"_Run_03", 0, kLoop, 1, true},                   // RUN3
    {"_Fall_01", 0.24f, kOnce, 1, true},              // FALLDOWN1
    {"_Slide_01", 0, kOnce, 1, true},                 // SLIDE1
    {"_DrawCard_02", 0, kHold, 1, false},             // DRAWCARD2
    {"_DrawCard_03", 0, kLoop, 1, false},             // DRAWCARD3
    {"_Fly_01", 0, kOnce, 1, true},                   // SNAREORB_FLY1
    {"_Fly_02", 0, kOnce, 1, true},
    {"_Fly_03", 0, kOnce, 1, true},
    {"_Fly_04", 0, kOnce, 1, true},      // SNAREORB_FLY4
    {"_Fishing_01", 0, kOnce, 1, true},  // FISHING1
    {"_Fishing_02", 0, kLoop, 1, true},
    {"_Fishing_03", 0, kOnce, 1, true},
    {"_Fishing_04", 0, kLoop, 1, true},
    {"_Fishing_05", 0, kOnce, 1, true},
    {"_Fishing_06", 0, kOnce, 1, true},
    {"_Fishing_07", 0, kOnce, 1, true},      // FISHING7
    {nullptr, kCallerFade, kLoop, 1, true},  // IDLE_UPPER_RESET: the idle list
}};

// Kinds outside this set keep whatever speed their state already has, BORN excepted. The range
// test relies on SKILL1 to SKILL10 having consecutive numbers.
bool TakesCallerSpeed(AnimType kind) {
    const int32_t v = static_cast<int32_t>(kind);
    return kind == AnimType::ATTACK || kind == AnimType::PREPARE || kind == AnimType::ATTACK2 ||
           (v >= static_cast<int32_t>(AnimType::SKILL1) && v <= static_cast<int32_t>(AnimType::SKILL10));
}

// Time reduced into one pass of a clip. A clip of no length keeps the time at 0 rather than never
// ending the reduction.
float OnePass(float time, float length) {
    if (length <= 0) return 0;
    // With a length of 1, a time of 2.5 becomes 0.5. An exact multiple ends at the full length,
    // not at 0: 2.0 gives 1.0, the clip's last moment.
    while (time > length)
        time -= length;
    return time;
}

}  // namespace

AnimationCtrl::AnimationCtrl(ZarvoActorCtrl* actor) : m_kActorCtrl(actor) {
    // Fetched once, here. Without an actor or an Animation the handle stays empty, and the methods
    // that test it do nothing or return 0 or false.
    if (actor) m_kAnimation.Reset(actor->Owner().Get<engine::Animation>());
}

const char* AnimationCtrl::Suffix(AnimType kind) {
    const int32_t v = static_cast<int32_t>(kind);
    // The bound is the count of suffixes, not of kinds, because the last row's suffix is null and
    // SetAnimName builds a string from the result.
    if (v < 0 || v >= kAnimSuffixCount)
        throw engine::Error("AnimType has no clip suffix: " + std::to_string(v));
    return kRules[static_cast<size_t>(v)].suffix;
}

// For the places that cannot go on without an Animation. A method that should tolerate its absence
// must test m_kAnimation before it gets here.
engine::Animation& AnimationCtrl::Component() const {
    engine::Animation* animation = m_kAnimation.Get();
    if (!animation) throw engine::Error("AnimationCtrl: the model has no Animation");
    return *animation;
}

AnimationState& AnimationCtrl::StateOf(const std::string& name) const {
    AnimationState* state = Component().State(name);
    if (!state) throw engine::Error("AnimationCtrl: no state " + name);
    return *state;
}

const std::vector<std::string>& AnimationCtrl::Names(AnimType kind) const {
    // Searched with find so that asking for an unknown kind does not add an empty list.
    auto it = m_kAnimNames.find(kind);
    if (it == m_kAnimNames.end())
        throw engine::Error("AnimationCtrl: no clip list for kind " +
                            std::to_string(static_cast<int32_t>(kind)));
    return it->second;
}

// The reference points into the kind's list and holds until SetAnimName rebuilds that list. The
// warning is just logged: with several names the first one answers, though another may be playing.
const std::string& AnimationCtrl::FirstName(AnimType kind, bool randomWarning) const {
    const auto& list = Names(kind);
    if (list.empty()) throw engine::Error("AnimationCtrl: empty clip list");
    if (randomWarning && list.size() >= 2) engine::Log::Error("Can't use GetAnimLength on random anime");
    return list.front();
}

void AnimationCtrl::SetAnimNames() {
    engine::Animation* animation = m_kAnimation.Get();
    if (!animation) return;
    if (animation->States().empty()) throw engine::Error("AnimationCtrl.SetAnimNames: the model has no clip");
    std::string prefix = animation->States().front()->name;
    // "Ani_M001_Low_Idle_01" becomes "M001_Low_Idle_01" here, "M001_Low" once the suffixes are
    // removed, and "M001" after the cut at the last underscore. That cut drops a variant, so a
    // prefix must not hold an underscore itself.
    prefix = engine::ReplaceAll(prefix, "Ani_", "");
    for (int32_t i = 0; i < kAnimSuffixCount; ++i)
        prefix = engine::ReplaceAll(prefix, kRules[static_cast<size_t>(i)].suffix, "");
    if (size_t cut = prefix.rfind('_'); cut != std::string::npos) prefix.erase(cut);
    // Clip names may carry a path: "Roles/M001" leaves "M001".
    if (size_t cut = prefix.rfind('/'); cut != std::string::npos) prefix.erase(0, cut + 1);
    // Stored before the loop because SetAnimName builds each name from it.
    m_sModelPrefix = prefix;
    for (int32_t i = 0; i < kAnimSuffixCount; ++i)
        SetAnimName(static_cast<AnimType>(i), "");
}

// Replaces the kind's list with one name. With prefix "M001" and variant "Low", RUN gives
// "Ani_M001_Low_Run_01".
void AnimationCtrl::SetAnimName(AnimType kind, const std::string& variant) {
    auto& list = m_kAnimNames[kind];
    list.clear();
    const std::string suffix = Suffix(kind);
    std::string name =
        variant.empty() ? "Ani_" + m_sModelPrefix + suffix : "Ani_" + m_sModelPrefix + "_" + variant + suffix;
    // A missing clip falls back to the plain idle, not to the kind's clip without the variant. The
    // idle name is not checked, so on a model without that clip the failure shows when the name is
    // used.
    if (!Component().State(name)) name = "Ani_" + m_sModelPrefix + kRules[0].suffix;
    list.push_back(std::move(name));
}

int32_t AnimationCtrl::CallAnim(AnimType kind) {
    return CallAnim(kind, m_fFadeLength, AnimationWrapMode::Default, 1);
}

int32_t AnimationCtrl::CallAnim(AnimType kind, float fadeLength, AnimationWrapMode wrap, float speed) {
    // This 0 looks the same as the index of the first clip, so the result does not tell whether
    // anything played.
    if (!m_kAnimation) return 0;
    const int32_t v = static_cast<int32_t>(kind);
    if (v < 0 || v >= kAnimTypeCount) {
        engine::Log::Error("Out of range!" + std::to_string(v));
        return 0;
    }
    // Clears whatever is playing so that nothing mixes with the death. It has to come before the
    // new clip starts, or it would stop that one too.
    if (kind == AnimType::DIE) Component().Stop();
    const Rule& rule = kRules[static_cast<size_t>(v)];
    // IDLE_UPPER_RESET borrows the idle list, but keeps its own row: layer 1 and a restart.
    const auto& list = Names(kind == AnimType::IDLE_UPPER_RESET ? AnimType::IDLE : kind);
    const float fade = rule.fade == kCallerFade ? fadeLength : rule.fade;
    AnimationWrapMode chosenWrap = rule.wrap;
    // ATTACK called with Loop loops, and with Default plays once. RUN loops whatever the caller
    // passes, since its row fixes the wrap.
    if (chosenWrap == kCaller) chosenWrap = wrap == AnimationWrapMode::Default ? kOnce : wrap;
    return PlayRandomClip(kind, list, fade, chosenWrap, rule.layer, rule.restart, speed);
}

int32_t AnimationCtrl::PlayRandomClip(AnimType kind, const std::vector<std::string>& list, float fade,
                                      AnimationWrapMode wrap, int layer, bool restart, float speed) {
    // The size is the exclusive upper bound. SetAnimName leaves one name in each list, so the
    // index is 0.
    const int index = engine::Random::Range(0, static_cast<int>(list.size()));
    if (list.empty()) throw engine::Error("AnimationCtrl: empty clip list");
    m_sCurAnimName = list[static_cast<size_t>(index)];
    AnimationState* state = Component().State(m_sCurAnimName);
    // The chosen name stays in m_sCurAnimName even when no state has it.
    if (!state) {
        engine::Log::Error("no this anim:" + m_sCurAnimName);
        return index;
    }
    state->wrapMode = wrap;
    state->layer = layer;
    if (restart) state->time = 0;
    if (TakesCallerSpeed(kind)) {
        state->speed = speed;
    } else if (kind == AnimType::BORN) {
        // PlayGetHeroAnim leaves this clip at a speed of 0.75 and near its end, so an ordinary
        // birth must put both back.
        state->speed = 1;
        state->time = 0;
        fade = 0;
    }
    Component().CrossFade(m_sCurAnimName, fade);
    return index;
}

// Goes round kRules: wrap, layer, speed and fade are the caller's for every kind. startFraction is
// a share of the clip, so 0.25 of a 2 second clip starts at 0.5. Without an Animation it throws,
// where CallAnim returns 0.
void AnimationCtrl::CallAnimWithTime(AnimType kind, float fadeLength, AnimationWrapMode wrap, int32_t layer,
                                     float speed, float startFraction) {
    const auto& list = Names(kind);
    if (list.empty()) throw engine::Error("AnimationCtrl: empty clip list");
    m_sCurAnimName = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    AnimationState* state = Component().State(m_sCurAnimName);
    if (!state) {
        engine::Log::Error("[CallAnimWithTime]error:" + m_sCurAnimName);
        return;
    }
    state->wrapMode = wrap;
    state->layer = layer;
    state->speed = speed;
    Component().CrossFade(m_sCurAnimName, fadeLength);
    // After the fade: starting a clip that is not playing rewinds it.
    state->time = state->Length() * startFraction;
}

// The clip's full length; the state's speed is not taken into account.
float AnimationCtrl::GetAnimLength(AnimType kind) {
    if (!m_kAnimation) return 0;
    return StateOf(FirstName(kind, true)).Length();
}

float AnimationCtrl::GetRemainLength(AnimType kind) {
    if (!m_kAnimation) return 0;
    const AnimationState& state = StateOf(FirstName(kind, true));
    const float length = state.Length();
    // A looping state's time can run past the length: at 4.5 in a clip of 2, the pass stands at
    // 0.5 and 1.5 remains.
    return length - OnePass(static_cast<float>(state.time), length);
}

bool AnimationCtrl::IsPlayingAnim(AnimType kind) {
    if (!m_kAnimation) return false;
    return Component().IsPlaying(FirstName(kind, true));
}

bool AnimationCtrl::IsPlaying() {
    return Component().IsPlaying();
}

// Shows the last 0.8 seconds of the birth clip at three quarters speed, a little over one second,
// then goes over to a looping special idle. A clip of 3 seconds starts at 2.2.
void AnimationCtrl::PlayGetHeroAnim() {
    engine::Animation& animation = Component();
    const std::string born = FirstName(AnimType::BORN, false);
    AnimationState& bornState = StateOf(born);
    animation.Stop();
    bornState.speed = 0.75f;
    animation.CrossFade(born, 0.3f);
    // After the fade: starting a clip that is not playing rewinds it.
    bornState.time = bornState.Length() - 0.8f;
    const std::string idle = FirstName(AnimType::SPE_IDLE, false);
    AnimationState* idleState = animation.State(idle);
    if (!idleState) return;
    animation.Stop(idle);
    // Replaces the once on layer 1 that the table gives SPE_IDLE, so that the idle keeps running.
    // A later CallAnim writes the table's values again.
    idleState->wrapMode = AnimationWrapMode::Loop;
    idleState->layer = 0;
    idleState->time = 0;
    animation.Rewind(idle);
    animation.CrossFadeQueued(idle, 0.3f);
}

void AnimationCtrl::PlaySpeIdle() {
    // Equal names mean that the model has no special idle. Playing that kind anyway would set the
    // shared idle clip to run once on layer 1, so it is played as IDLE, which loops.
    if (FirstName(AnimType::SPE_IDLE, false) == FirstName(AnimType::IDLE, false))
        CallAnim(AnimType::IDLE, m_fFadeLength, AnimationWrapMode::Default, 1);
    else
        CallAnim(AnimType::SPE_IDLE, 0, AnimationWrapMode::Default, 1);
}

void AnimationCtrl::Stop() {
    if (engine::Animation* animation = m_kAnimation.Get()) animation->Stop();
}

void AnimationCtrl::Stop(AnimType kind) {
    engine::Animation* animation = m_kAnimation.Get();
    if (!animation) return;
    const std::string& name = FirstName(kind, false);
    if (name.empty()) return;
    // A kind without its own clip shares the idle's name, and stopping it would freeze the idle.
    // On a model without a dash, Stop(DASH) therefore does nothing; only IDLE itself may stop that
    // clip.
    if (kind == AnimType::IDLE || name != FirstName(AnimType::IDLE, false)) animation->Stop(name);
}

bool AnimationCtrl::SetAnimSpeed(AnimType kind, float speed) {
    const auto& list = Names(kind);
    for (const std::string& name : list) {
        if (AnimationState* state = Component().State(name))
            state->speed = speed;
        else
            engine::Log::Error("m_kAnimation[sAnimNames[i]] != null" + name);
    }
    // Tells whether the kind has names, not whether a state was found. For a kind that fell back
    // to the idle, the idle's speed is what changes.
    return !list.empty();
}

// Poses the target at one moment without playing anything; the target may be another object than
// the model. A time past the end is folded back into one pass.
void AnimationCtrl::Sample(engine::SceneObject* target, AnimType kind, float time) {
    const std::string& name = FirstName(kind, false);
    if (name.empty()) return;
    engine::AnimationClip* clip = Component().GetClip(name);
    if (!clip) {
        engine::Log::Error("[AnimationCtrl.Sample]no this anim:" + name);
        return;
    }
    if (!target) throw engine::Error("AnimationCtrl.Sample: no target");
    clip->SampleAnimation(*target, OnePass(time, clip->Length()));
}

void AnimationCtrl::Pause(bool paused) {
    engine::Animation* animation = m_kAnimation.Get();
    // Repeating the current setting does nothing, so a second pause cannot save the zeroed speeds
    // as the real ones.
    if (!animation || paused == m_bPaused) return;
    m_bPaused = paused;
    if (paused) {
        for (const auto& state : animation->States()) {
            if (m_kPauseSpeeds.count(state->name)) continue;
            m_kPauseSpeeds[state->name] = state->speed;
            state->speed = 0;
        }
        return;
    }
    // Each state gets back the speed it had, not a flat 1. A state that has vanished since the
    // pause makes StateOf throw.
    for (const auto& [name, speed] : m_kPauseSpeeds)
        StateOf(name).speed = speed;
    // Emptied so that the next pause records the speeds of that moment.
    m_kPauseSpeeds.clear();
}
