#pragma once
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class SceneObject;

// Settings for a whole subtree: an alpha multiplied into every graphic drawn below it, whether the
// controls below may be used, and whether the graphics below take part in raycasts. A group that
// ignores its parent groups stops the combination at itself.
class CanvasGroup : public UiBehaviour, public RaycastFilter {
  public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts_; }

    // Combined over the active groups on the object and above it, up to the first that ignores its
    // parents: the product of the alphas; whether all are interactable; whether all block raycasts.
    static float GroupAlpha(const SceneObject& o);
    static bool GroupsAllowInteraction(const SceneObject& o);
    static bool GroupsBlockRaycasts(const SceneObject& o);

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Changed(); }

  private:
    void Changed();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
