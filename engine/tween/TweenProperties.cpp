/*
 * Fills the shared property table with the transform's accessor pairs. Look-up and registration
 * both call in here first, so a module's own entry under the same class and name replaces the
 * built-in one.
 */
#include "engine/tween/TweenProperties.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Transform.h"

namespace engine {

void TweenProperties::EnsureBuiltIns() {
    static bool done = false;
    if (done) return;
    // Set before registering: each Register below comes back here through Store and would
    // otherwise recurse without end.
    done = true;
    using T = Transform;
    TweenProperties::Register<T, Vector3>(
        "position", [](T& t) { return t.Position(); }, [](T& t, const Vector3& v) { t.SetPosition(v); });
    TweenProperties::Register<T, Vector3>(
        "localPosition", [](T& t) { return t.LocalPosition(); },
        [](T& t, const Vector3& v) { t.SetLocalPosition(v); });
    TweenProperties::Register<T, Vector3>(
        "localScale", [](T& t) { return t.LocalScale(); },
        [](T& t, const Vector3& v) { t.SetLocalScale(v); });
    TweenProperties::Register<T, Quaternion>(
        "rotation", [](T& t) { return t.Rotation(); }, [](T& t, const Quaternion& q) { t.SetRotation(q); });
    TweenProperties::Register<T, Quaternion>(
        "localRotation", [](T& t) { return t.LocalRotation(); },
        [](T& t, const Quaternion& q) { t.SetLocalRotation(q); });
    // Tweened as a plain Vector3, each component in a straight line without wrapping: from 350 to
    // 10, halfway is 350 + (10 - 350) * 0.5 = 180. The quaternion properties above slerp instead.
    TweenProperties::Register<T, Vector3>(
        "eulerAngles", [](T& t) { return t.EulerAngles(); },
        [](T& t, const Vector3& v) { t.SetEulerAngles(v); });
    TweenProperties::Register<T, Vector3>(
        "localEulerAngles", [](T& t) { return t.LocalEulerAngles(); },
        [](T& t, const Vector3& v) { t.SetLocalEulerAngles(v); });
}

}  // namespace engine
