#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "shell/ScriptValue.h"
#include "ui/widgets/tutorial/FocusHole.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine
class EventForward;
class HollowOutMask;

// The side of the target the tutorial arrow stands on.
enum class ElementSide : int32_t {
    Top = 0,
    TopRight = 1,
    Right = 2,
    BottomRight = 3,
    Bottom = 4,
    BottomLeft = 5,
    Left = 6,
    TopLeft = 7,
};

// The tutorial overlay's guide, driven by the tutorial scripts: finds a step's target by its path
// (waiting for it across scene switches, with an optional time-out), fits a proxy rectangle, the
// overlay's hole and an arrow over a target of the overlay's own hierarchy (2D) or of another seen
// through the main camera (3D), forwards the player's gesture to the target through the event
// forwarder, reports taps anywhere, copies objects onto the tutorial layer and calls scripts after
// a delay. Searches and delayed calls are routines on the game manager, so they outlive the
// overlay; they hold the guide weakly.
class TutorialHelper : public engine::Component {
  public:
    static constexpr float kPollSeconds = 0.025f;
    static constexpr float kMaskRefitSeconds = 1.0f;

    std::shared_ptr<shell::ScriptFunction> FindAction;      // (found object) or () on time-out
    std::shared_ptr<shell::ScriptFunction> AnyClickAction;  // ()
    std::shared_ptr<shell::ScriptFunction> EventAction;     // ()
    engine::Handle<engine::Component> Circle;               // a FocusHole, used when there is no mask

    engine::Handle<engine::RectTransform> m_transProxy;
    engine::Handle<engine::RectTransform> m_transBlock;
    engine::Handle<HollowOutMask> m_hollowMask;
    engine::Handle<EventForward> m_forward;
    engine::Handle<engine::Transform> m_arrowParent;
    engine::Vector2 m_arrowOffset{35, 25};

    // Starts a search for the object at the path; a search still running ends (the new step
    // replaces it).
    void FindNorrel(const std::string& path, float waitTime, float timeout, bool ignoreActive = false);
    void SetTarget(engine::RectTransform* rectTrans, bool hollowEvnet);
    void ArrowFollow(int32_t side);
    void ReleaseFollow();
    void ForwardEvent(engine::SceneObject* dst, int32_t eventType);
    void CoypBatch(const std::vector<std::string>& paths, engine::Transform* parent);
    void Wait(float seconds, std::shared_ptr<shell::ScriptFunction> fun);

    static engine::Vector2 GetBoundsOffset(const engine::Bounds& bounds, int32_t side, engine::Vector2 ext);
    engine::Vector3 GetArrowLocalPos(int32_t side) const;

    bool Is2D() const { return is2D_; }
    bool NeedFollow() const { return needFollow_; }
    engine::RectTransform* FollowTarget() const { return followTarget_.Get(); }
    const std::string& TargetPath() const { return targetPath_; }

    void OnUpdate() override;

  private:
    engine::Routine FindTarget(engine::Handle<TutorialHelper> self, float waitTime, float timeout,
                               bool ignoreActive);
    static engine::Routine DelayedCall(float seconds, std::shared_ptr<shell::ScriptFunction> fun);
    engine::Component& Host();
    void MatchTargetSizeAndPosition();
    void MatchTargetSizeAndPosition(bool onlyPos);
    void Set2DTarget(engine::RectTransform& target, bool onlyPos);
    void Set3DTarget(engine::RectTransform& target, bool onlyPos);
    void OnForwardSuccess();
    void Copy2Tutorial(engine::SceneObject& source, engine::Transform* parent);
    FocusHole* Hole() const;

    std::string targetPath_;
    bool is2D_ = false;
    int32_t arrowSide_ = 0;
    engine::Handle<engine::RectTransform> followTarget_;
    bool needFollow_ = false;
    bool detect_ = false;
    engine::RoutineHandle search_;
    engine::Handle<engine::Component> searchHost_;
};
