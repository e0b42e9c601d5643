#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// How a curve, a clip or an animation state goes on past its ends.
enum class AnimationWrapMode : int32_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
};

// A keyframed curve: cubic Hermite between keys (each side's tangent times the span), the first
// and last values held beyond the ends unless the wrap mode of that side loops or ping-pongs. An
// infinite tangent holds the key's value up to the next key (a step).
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time
    // The straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void AddKey(Keyframe key);
    float Length() const { return keys_.empty() ? 0 : keys_.back().time - keys_.front().time; }

    AnimationWrapMode preWrapMode = AnimationWrapMode::ClampForever;
    AnimationWrapMode postWrapMode = AnimationWrapMode::ClampForever;

  private:
    std::vector<Keyframe> keys_;
};

// The document form of a curve: {"keys": [[time, value, inTangent, outTangent], ...],
// "preWrapMode": n, "postWrapMode": n}; a key may also be {"time", "value", "inTangent",
// "outTangent"} and the tangents may be left out (0). Keys are sorted by time. Throws
// std::invalid_argument, saying what is wrong, for anything else.
AnimationCurve ParseCurve(const nlohmann::json& doc);
nlohmann::json CurveToJson(const AnimationCurve& curve);
// The time of a clip or state of the given length after the wrap mode (Default counts as Once).
double WrapTime(double time, double length, AnimationWrapMode mode);

}  // namespace engine
