#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Asset.h"

namespace engine {

class SceneObject;

// What a clip's curve drives: an axis of a transform's local position, scale or Euler angles
// ("localPosition.x", "localScale.y", "localEulerAngles.z"), a component of its local rotation
// ("localRotation.x" .. "localRotation.w": the quaternion is normalised once written), or a float property of
// a component
// ("AudioSource.volume": a registered component type and a tweenable property of it,
// TweenProperties).
struct ClipProperty {
    enum class Channel : uint8_t { LocalPosition, LocalScale, LocalEulerAngles, Component, LocalRotation };
    Channel channel = Channel::LocalPosition;
    int axis = 0;
    std::string component;  // the type name, for Component
    std::string name;       // the property, for Component

    // Throws std::invalid_argument for a name of no such form.
    static ClipProperty Parse(const std::string& text);
};

// One curve of a clip: the object it drives (a child path below the animated object, "" for the
// object itself), the property and the curve over the clip's time.
struct ClipCurve {
    std::string path;
    std::string propertyName;
    ClipProperty property;
    AnimationCurve curve;
};

// A named clip of curves over transform and component properties (an asset).
class AnimationClip : public Asset {
  public:
    AnimationClip(std::string name, std::vector<ClipCurve> curves, float length = -1,
                  AnimationWrapMode wrapMode = AnimationWrapMode::Default);

    const std::vector<ClipCurve>& Curves() const { return curves_; }
    // The given length, or the last key's time.
    float Length() const { return length_; }
    AnimationWrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(AnimationWrapMode mode) { wrapMode_ = mode; }

    // Puts every property the clip drives on the object and its children at that time of the clip.
    void SampleAnimation(SceneObject& object, float time) const;

  private:
    std::vector<ClipCurve> curves_;
    float length_;
    AnimationWrapMode wrapMode_;
};

template <>
struct AssetKindOf<AnimationClip> {
    static constexpr AssetKind value = AssetKind::AnimationClip;
};

// The document form of a clip: {"length": s (optional), "wrapMode": n (optional),
// "curves": [{"path": "", "property": "localPosition.x", "curve": {...}}]}. Throws
// std::invalid_argument, saying what is wrong.
std::shared_ptr<AnimationClip> ParseClip(const std::string& name, const nlohmann::json& doc);
nlohmann::json ClipToJson(const AnimationClip& clip);

// A curve as an asset of its own.
class CurveAsset : public Asset {
  public:
    CurveAsset(std::string name, AnimationCurve curve)
        : Asset(AssetKind::Curve, std::move(name)), curve(std::move(curve)) {}
    AnimationCurve curve;
};

template <>
struct AssetKindOf<CurveAsset> {
    static constexpr AssetKind value = AssetKind::Curve;
};

}  // namespace engine
