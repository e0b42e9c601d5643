#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Asset;
class Scene;
class SceneObject;
class Transform;

// Copies of templates and of live objects. The whole tree is built first with every setting in
// place, then placed and parented, then its components' create and enable hooks run as one batch
// (by execution order, then hierarchy pre-order). The root is named after the template (or the
// original) + "(Clone)"; it goes into the active scene, or under the parent when one is given.
// References between objects of the tree point at the copies; a live copy's references to objects
// outside its tree keep their targets. Component types that are unknown (or, for a live copy,
// never registered) are logged and skipped. Failures return none with a logged error; so does a
// copy whose own hooks destroyed its root while it came to life.
//
// Plain: a template keeps its root's placement; a live copy keeps its original's world position
// and rotation. Under a parent: the local placement is kept. At a pose: the world position and
// rotation given, under the parent if one is given.
SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

// A loaded template asset (a JSON asset of the template kind).
SceneObject* Instantiate(const Asset& templateAsset, Transform* parent = nullptr);
SceneObject* Instantiate(const Asset& templateAsset, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

// A full copy of a live object's tree and its components' serialised settings; runtime state of
// the copies starts from their constructors.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

// Builds described root objects into a scene (one space of local ids across them) and brings them
// to life as one batch; gives back the roots still alive after their hooks ran. `what` names the
// source in log lines.
std::vector<SceneObject*> InstantiateRoots(const std::vector<TemplateNode>& roots, Scene& scene,
                                           const std::string& what);

}  // namespace engine
