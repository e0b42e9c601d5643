/*
 * Slides a carousel page into the place of a neighbour with three tweens of equal length:
 * position, rotation and emission colour. StartMove reads the neighbour's values once, so a
 * neighbour that moves at the same time does not drag the target along. isSliding is the lock
 * between slides, set here and released when the colour tween completes.
 */
#include "ui/widgets/scroll/ScrollViewItem.h"

#include "engine/assets/Material.h"
#include "engine/base/Error.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/SceneObject.h"

namespace {
constexpr const char* kEmission = "_EmissionColor";
}

void ScrollViewItem::StartMove(SlideType slideType) {
    if (isSliding) return;
    // Up and Down match neither test and so reuse the target of the previous slide, if there was
    // one.
    if (slideType == SlideType::Right) slideTarget = neighbor.right;
    if (slideType == SlideType::Left) slideTarget = neighbor.left;
    engine::SceneObject* target = slideTarget.Get();
    if (!target) throw engine::Error("ScrollViewItem " + Owner().GetName() + " has no page to slide to");
    engine::Renderer* own = Owner().Get<engine::Renderer>();
    engine::Renderer* theirs = target->Get<engine::Renderer>();
    if (!own || !theirs)
        throw engine::Error("ScrollViewItem " + Owner().GetName() + ": a page without a renderer");
    targetPosition = target->GetTransform().Position();
    targetRotation = target->GetTransform().Rotation();
    auto theirMaterial = theirs->GetMaterial();
    targetColor = theirMaterial ? theirMaterial->GetColor(kEmission) : engine::Color();
    // Set only after the checks that throw, so a refused slide does not leave the page locked.
    isSliding = true;
    engine::TweenRunner& runner = engine::TweenRunner::Current();
    engine::Transform& t = Owner().GetTransform();
    if (auto tween = runner.ToProperty<engine::Vector3>(t, "position", targetPosition, kDuration))
        tween->SetEase(engine::Ease::Linear);
    if (auto tween = runner.ToProperty<engine::Quaternion>(t, "rotation", targetRotation, kDuration))
        tween->SetEase(engine::Ease::Linear);
    // The tween's closures share ownership of the material, which keeps it valid until they are
    // destroyed.
    std::shared_ptr<engine::Material> material = own->GetMaterial();
    engine::Handle<ScrollViewItem> self(this);
    auto colour = runner.To<engine::Color>(
        [material] { return material ? material->GetColor(kEmission) : engine::Color(); },
        [material](const engine::Color& c) {
            if (material) material->SetColor(kEmission, c);
        },
        targetColor, kDuration);
    colour->SetEase(engine::Ease::Linear).SetTarget(&Owner()).OnComplete([self](engine::Tween&) {
        if (ScrollViewItem* item = self.Get()) item->isSliding = false;
    });
}
