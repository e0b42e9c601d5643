/*
 * Counts down requested deletions and then places the element over its target, both once per
 * update.
 */
#include "ui/helpers/HPBarFollow.h"

#include "engine/render/Camera.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "ui/root/UIManager.h"

namespace {
// The timer entries' delay rule: due once the counted time reaches the delay, less this margin.
constexpr double kDelayMargin = 0.00001;
}  // namespace

void HPBarFollow::OnUpdate() {
    const double step = engine::Clock::Delta();
    // Each entry is tested before the step is added: with steps of 0.5 s the tests see 0, 0.5, 1.0
    // and 1.5, so the fourth update destroys the object.
    for (double& counted : pendingDeletes_) {
        if (counted + kDelayMargin >= kDeleteDelay) {
            pendingDeletes_.clear();
            engine::Runtime::Current().Destroy(&Owner());
            // Clearing the list invalidates the loop's iterators, so the loop must end here.
            break;
        }
        counted += step;
    }
    Follow();
}

void HPBarFollow::Follow() {
    engine::SceneObject* target = FollowNorrel.Get();
    engine::Camera* main = engine::Camera::Main();
    // Without a target or main camera the element stays where it is.
    if (!target || !main) return;
    UIManager* ui = UIManager::GetInst();
    engine::Camera* uiCamera = ui ? ui->UICamera() : nullptr;
    const engine::Vector3 s = main->WorldToScreenPoint(target->GetTransform().Position());
    engine::Transform& t = GetTransform();
    t.SetPosition(uiCamera ? uiCamera->ScreenToWorldPoint(s) : s);
    engine::Vector3 local = t.LocalPosition();
    local.z = 0;
    t.SetLocalPosition(local);
}
