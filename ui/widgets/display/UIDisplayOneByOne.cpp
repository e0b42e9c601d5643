#include "ui/widgets/display/UIDisplayOneByOne.h"

#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "ui/widgets/WidgetCalls.h"

void UIDisplayOneByOne::OnCreate() {
    MakePool();
}

// The template is read where it is used: a pool made before a script or a template set Prefab
// (or for another one) gives way to one of the current template; the item shown is back in the
// old pool by then, and its copies go with it.
void UIDisplayOneByOne::MakePool() {
    if (pool_) pool_->ClearAll(false);
    pool_ = std::make_shared<GameBase::GameObjectPool>(
        "_", Prefab.Get(), 2,
        [](engine::SceneObject* item) {
            item->GetTransform().SetLocalScale(engine::Vector3::one);
            item->GetTransform().SetLocalPosition(engine::Vector3::zero);
        },
        false, &Owner(), false);
}

void UIDisplayOneByOne::ShowOne() {
    if (queueCount_++ == 0) ShowNext();
}

void UIDisplayOneByOne::ShowNext() {
    if (queueCount_ <= 0) return;
    engine::Handle<UIDisplayOneByOne> self(this);
    auto later = [self] {
        if (UIDisplayOneByOne* d = self.Get()) d->ShowNext();
    };
    if (queueCount_ == 1) {
        const float wait = MiniInterval - (engine::Clock::Now() - prevShowTime_);
        if (wait > 0) {
            CallLater("_ShowNext", later, wait);
            return;
        }
    }
    if (engine::SceneObject* prev = prev_.Get()) Recycle(prev);
    if (prevTimer_) prevTimer_->Stop();
    --queueCount_;
    if (Prefab && (!pool_ || pool_->Prefab() != Prefab.Get())) MakePool();
    engine::SceneObject* item =
        pool_ ? pool_->Spawn(engine::Vector3::zero, engine::Quaternion::identity) : nullptr;
    prev_.Reset(item);
    if (auto* rect = item ? dynamic_cast<engine::RectTransform*>(&item->GetTransform()) : nullptr)
        rect->SetAnchoredPosition3D(engine::Vector3::zero);
    widgets::Call(OnShowItem, {widgets::Arg(item)});
    prevShowTime_ = engine::Clock::Now();
    prevTimer_.reset();
    prevTimerItem_.Reset(nullptr);
    if (AutoRecycleTime > 0 && item) {
        engine::Handle<engine::SceneObject> shown(item);
        prevTimer_ = timerMgr_.DelayCall(AutoRecycleTime, [self, shown] {
            if (UIDisplayOneByOne* d = self.Get()) d->Recycle(shown.Get());
        });
        prevTimerItem_ = shown;
    }
    CallLater("_ShowNext", later, MiniInterval);
}

void UIDisplayOneByOne::Recycle(engine::Object* item) {
    auto* object = dynamic_cast<engine::SceneObject*>(item);
    if (!object) return;
    if (prev_.Get() == object) prev_.Reset(nullptr);
    // An early recycle also ends that item's auto-recycle timer: left running, it would end a
    // later showing of the same pooled object before its time.
    if (prevTimer_ && prevTimerItem_.Get() == object) {
        prevTimer_->Stop();
        prevTimer_.reset();
        prevTimerItem_.Reset(nullptr);
    }
    if (pool_) pool_->UnSpawn(object);
}

void UIDisplayOneByOne::OnUpdate() {
    timerMgr_.Tick(engine::Clock::Delta());
}
