/*
 * Moves components and objects through creation, enabling, start, activation and death, running
 * their hooks on the way. Flags on each component record which hooks have run, so a repeated or
 * nested call finds its step taken and returns. A hook may destroy or deactivate anything, so
 * state is read again after hooks, and the dead go to the runtime's graveyard, where a Scope keeps
 * them readable for callers up the stack. Changes of hierarchy or liveness also raise a counter
 * that cached results can be compared with.
 */
#include "engine/world/Lifecycle.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/base/Log.h"
#include "engine/world/Component.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

// ---- scope ----------------------------------------------------------------------------------

Lifecycle::Scope::Scope() : Scope(Runtime::Current()) {}

Lifecycle::Scope::Scope(Runtime& rt) : rt_(rt) {
    ++rt_.lifecycleDepth_;
}

Lifecycle::Scope::~Scope() {
    // Only the outermost scope frees: a kill inside an enable hook takes the depth from 2 back to
    // 1 and leaves the memory alone. Within a frame even reaching 0 frees nothing here.
    if (--rt_.lifecycleDepth_ == 0 && !rt_.inFrame_) rt_.FreeDead();
}

// ---- one component --------------------------------------------------------------------------

void Lifecycle::Create(Component& c) {
    if (c.created_) return;
    // Set before the hook, so a create hook that leads back here does not run a second time.
    c.created_ = true;
    Runtime::Guard(c, "create", [&c] { c.OnCreate(); });
}

void Lifecycle::Enable(Component& c) {
    if (c.IsDestroyed() || !c.created_ || !c.enabled_ || c.enableCalled_ || !c.owner_->activeInHierarchy_)
        return;
    // Set before the hook, so that if OnEnable switches the component off again, Disable sees an
    // enable to answer and runs the disable hook.
    c.enableCalled_ = true;
    Runtime::Guard(c, "enable", [&c] { c.OnEnable(); });
    // A component switched off and on before its start gets here twice; the started_ test in Start
    // still keeps the start hook to one run.
    if (!c.started_ && !c.IsDestroyed()) Runtime::Current().QueueStart(c);
}

void Lifecycle::Awaken(Component& c) {
    if (c.IsDestroyed() || !c.TakesHooks()) return;
    Create(c);
    // The create hook may have destroyed the component or switched it off; Enable tests for both
    // again.
    Enable(c);
}

bool Lifecycle::Start(Component& c) {
    // A component that was disabled while its start was waiting is turned away with started_ still
    // false, so its next Enable queues it again.
    if (c.started_ || !c.created_ || !c.IsActiveAndEnabled()) return false;
    c.started_ = true;
    // Listed before the start hook runs: if that hook destroys the component, the kill can take it
    // off the lists, whereas listing afterwards would add a dead one.
    Runtime::Current().ListFrameHooks(c);
    Runtime::Guard(c, "start", [&c] { c.OnStart(); });
    return true;
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
    if (enabled == c.enabled_ || c.IsDestroyed()) return;
    Scope scope;
    c.enabled_ = enabled;
    ++hierarchyChanges_;
    Runtime::Current().SetListedState(c);
    // On an inactive object or before creation only the flag is kept; Enable reads it when the
    // component awakens.
    if (!c.TakesHooks() || !c.created_ || !c.owner_->activeInHierarchy_) return;
    if (enabled)
        Enable(c);
    else
        Disable(c);
}

void Lifecycle::Disable(Component& c) {
    if (!c.enableCalled_) return;
    // Cleared first, so a disable hook that disables its component again does not repeat itself.
    c.enableCalled_ = false;
    Runtime::Guard(c, "disable", [&c] { c.OnDisable(); });
}

void Lifecycle::Destroy(Component& c) {
    // No flag here stops a second run. Both callers set dying_ beforehand, and that is what limits
    // the destroy hook to one.
    if (!c.created_ || !c.TakesHooks()) return;
    Runtime::Guard(c, "destroy", [&c] { c.OnDestroy(); });
}

// ---- objects --------------------------------------------------------------------------------

SceneObject* Lifecycle::NewObject(std::string name) {
    Runtime& rt = Runtime::Current();
    std::unique_ptr<SceneObject> object(new SceneObject());
    SceneObject* raw = object.get();
    raw->name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    t->owner_ = raw;
    // Marked created by hand, so Create passes over it and no create hook runs for it.
    t->created_ = true;
    t->sequence_ = rt.nextSequence_++;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    MakeRoot(*raw, rt.ActiveScene());
    // The runtime's map takes ownership under the instance ID; raw stays valid because only the
    // pointer moves, not the object.
    rt.objects_[raw->GetInstanceID()] = std::move(object);
    return raw;
}

Component* Lifecycle::Attach(SceneObject& o, std::unique_ptr<Component> component, uint8_t frameHooks) {
    if (auto* t = dynamic_cast<Transform*>(component.get())) {
        // Ownership is handed over by releasing the base pointer and wrapping the same object as a
        // Transform, so it never has two owners.
        component.release();
        return ReplaceTransform(o, std::unique_ptr<Transform>(t));
    }
    Runtime& rt = Runtime::Current();
    Scope scope(rt);
    Component* c = component.get();
    c->owner_ = &o;
    c->sequence_ = rt.nextSequence_++;
    c->type_ = ComponentRegistry::Get().TypeOf(*c);
    c->frameHooks_ = frameHooks;
    // The component is in the list, with owner and type set, before any hook runs, so its create
    // hook can already find it on the object.
    o.components_.push_back(std::move(component));
    ++hierarchyChanges_;
    // On an inactive object no hook runs now; the component waits for the object's activation.
    if (o.activeInHierarchy_) Awaken(*c);
    return c->IsDestroyed() ? nullptr : c;  // read while the scope still keeps it
}

Transform* Lifecycle::ReplaceTransform(SceneObject& o, std::unique_ptr<Transform> t) {
    Transform* old = o.transform_;
    // Compares exact types, since a derived transform would pass a dynamic_cast as well. When
    // refused, the new transform is freed on return.
    if (typeid(*old) != typeid(Transform)) {
        Log::Error("[SceneObject] " + o.GetName() + " already has a transform of a kind of its own");
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    Scope scope(rt);  // the hooks below may destroy anything
    Transform* fresh = t.get();
    fresh->owner_ = &o;
    fresh->created_ = true;
    fresh->sequence_ = rt.nextSequence_++;
    fresh->type_ = ComponentRegistry::Get().TypeOf(*fresh);
    fresh->localPosition_ = old->localPosition_;
    fresh->localRotation_ = old->localRotation_;
    fresh->localScale_ = old->localScale_;
    fresh->hasChanged = true;
    fresh->parent_ = std::exchange(old->parent_, nullptr);
    fresh->children_ = std::move(old->children_);
    // A moved-from vector has no promised contents after assignment, and the retired transform
    // must not keep links to children it lost.
    old->children_.clear();
    if (fresh->parent_)
        std::replace(fresh->parent_->children_.begin(), fresh->parent_->children_.end(), old, fresh);
    for (Transform* child : fresh->children_)
        child->parent_ = fresh;
    // The transform keeps the first place among the components.
    auto slot = std::find_if(o.components_.begin(), o.components_.end(),
                             [old](const std::unique_ptr<Component>& c) { return c.get() == old; });
    std::unique_ptr<Component> retired = std::exchange(*slot, std::move(t));
    o.transform_ = fresh;
    old->MarkDestroyed();
    ++hierarchyChanges_;
    // The old transform is kept, not freed, as callers may still hold a pointer to it.
    rt.graveyard_.push_back(std::move(retired));
    // Hooks come last, once parent, children and owner all point at the new transform.
    fresh->OnParentChanged();
    // Walks a copy because a hook may reparent or destroy children; the scope keeps destroyed ones
    // readable.
    for (Transform* child : std::vector<Transform*>(fresh->children_))
        child->OnParentChanged();
    return fresh;
}

void Lifecycle::SetActiveInHierarchy(SceneObject& o, bool active) {
    // Runs no hooks, which lets ActivateBatch settle the flags of a whole tree before the first
    // hook.
    if (o.activeInHierarchy_ == active) return;
    o.activeInHierarchy_ = active;
    ++hierarchyChanges_;
    Runtime& rt = Runtime::Current();
    for (auto& c : o.components_)
        if (c->inUpdateList_) rt.SetListedState(*c);
}

void Lifecycle::ApplyActivation(SceneObject& o, bool parentActive) {
    bool now = parentActive && o.activeSelf_;
    // Children depend on this object only through its flag, so when that stays the same the
    // subtree needs no visit. With the parent active but activeSelf_ off, now is false.
    if (now == o.activeInHierarchy_) return;
    Runtime& rt = Runtime::Current();
    Scope scope(rt);
    // The flag must change before the hooks, because Enable refuses a component whose object is
    // inactive.
    SetActiveInHierarchy(o, now);
    // Hooks may add components; walk by index and only those present at the start.
    size_t count = o.components_.size();
    // The second bound is needed because a hook may also remove components and leave the list
    // shorter than count.
    for (size_t i = 0; i < count && i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->IsDestroyed() || !c->TakesHooks()) continue;
        if (now) {
            Awaken(*c);
        } else {
            Disable(*c);
            // Done for components whose Disable had no hook to run as well.
            rt.Routines().StopAll(*c);
        }
        // The object's death took its children along, so there is nothing left to walk; the scope
        // keeps o readable for this test.
        if (o.IsDestroyed()) return;
    }
    // A hook may have changed this object's state again; children follow what holds now. The
    // children present now are walked from one shared stack (nested activations push above and
    // pop back), so hooks may change the hierarchy and an activation allocates nothing once the
    // stack has grown.
    static std::vector<Transform*> stack;
    // Trims the shared stack back to where this call began on every way out.
    struct Frame {
        size_t begin;
        ~Frame() { stack.resize(begin); }
    } frame{stack.size()};
    const auto& children = o.transform_->Children();
    stack.insert(stack.end(), children.begin(), children.end());
    // Fixed before the walk, since nested calls push past it. With three children at 0 to 2, end
    // is 3, and a nested call starts at 3 and trims back to 3. Entries are read by index because
    // growth may move the storage.
    const size_t end = stack.size();
    for (size_t i = frame.begin; i < end; ++i)
        if (!stack[i]->IsDestroyed()) ApplyActivation(stack[i]->Owner(), o.activeInHierarchy_);
}

void Lifecycle::ActivateBatch(const std::vector<SceneObject*>& roots, const std::vector<bool>& active) {
    Scope scope;
    std::vector<Component*> batch;
    for (size_t i = 0; i < roots.size(); ++i) {
        SceneObject* root = roots[i];
        if (!root || root->IsDestroyed()) continue;
        // A root without an entry in active counts as inactive: with three roots and two entries,
        // the third stays off.
        root->activeSelf_ = i < active.size() && active[i];
        SceneObject* parent = root->ParentObject();
        bool parentActive = parent ? parent->activeInHierarchy_ : true;
        // Nothing of the tree has run a hook yet, so the flags change without any.
        std::vector<std::pair<SceneObject*, bool>> stack{{root, parentActive}};
        while (!stack.empty()) {
            auto [o, above] = stack.back();
            stack.pop_back();
            // The parent's flag is settled before its children are pushed, as they carry it along
            // as their own parent state.
            SetActiveInHierarchy(*o, above && o->activeSelf_);
            const auto& children = o->transform_->Children();
            // Pushed in reverse so that the first child is popped first.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.emplace_back(&(*it)->Owner(), o->activeInHierarchy_);
        }
        root->VisitPreOrder(false, [&](const SceneObject& o) {
            for (auto& c : o.components_)
                if (c->TakesHooks() && !c->created_) batch.push_back(c.get());
            return true;
        });
    }
    // Lower orders run first, and equal ones keep the order of roots and tree: orders 0, -5, 0 run
    // as -5, then the two 0s as collected.
    std::stable_sort(batch.begin(), batch.end(),
                     [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    // Handles rather than pointers, so a component destroyed by an earlier hook reads as none.
    std::vector<Handle<Component>> handles(batch.begin(), batch.end());
    // A hook may destroy or deactivate what comes later in the batch; those are skipped (a
    // deactivated object's components run their hooks at its next activation).
    for (auto& h : handles) {
        Component* c = h.Get();
        if (!c || !c->owner_->activeInHierarchy_) continue;
        // Each component gets its create and enable hooks together before the next one's create
        // hook, so a create hook may meet components of the batch that are not created yet.
        Awaken(*c);
    }
}

void Lifecycle::Reparented(SceneObject& o, Transform* oldParent, Transform* newParent) {
    ++hierarchyChanges_;
    Scope scope;
    // No parent means the object is a root, which counts as under an active parent.
    ApplyActivation(o, newParent ? newParent->Owner().activeInHierarchy_ : true);
    // The activation hooks may have destroyed the object or either parent, so each is tested
    // before it is told.
    if (!o.IsDestroyed()) NotifyParentChanged(o);
    if (oldParent && !oldParent->IsDestroyed()) NotifyChildrenChanged(oldParent->Owner());
    if (newParent && !newParent->IsDestroyed()) NotifyChildrenChanged(newParent->Owner());
}

void Lifecycle::MakeRoot(SceneObject& o, Scene& scene) {
    o.scene_ = &scene;
    // Appends without looking for an earlier entry, so the object must not be in a root list
    // already.
    scene.roots_.push_back(&o);
}

void Lifecycle::Unroot(SceneObject& o) {
    // An object with no scene, such as one already unrooted, passes through unchanged.
    if (Scene* scene = o.scene_) std::erase(scene->roots_, &o);
    o.scene_ = nullptr;
}

namespace {
template <class Hook>
void NotifyAll(SceneObject& o, const char* name, Hook hook) {
    Lifecycle::Scope scope;
    const auto& components = o.Components();
    // The size is read anew on each turn, so components added by a hook are told too, unlike in
    // ApplyActivation.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsDestroyed() && c->TakesHooks()) Runtime::Guard(*c, name, [c, hook] { (c->*hook)(); });
    }
}
}  // namespace

void Lifecycle::NotifyParentChanged(SceneObject& o) {
    o.transform_->OnParentChanged();
    NotifyAll(o, "parent changed", &Component::OnParentChanged);
}

void Lifecycle::NotifyChildrenChanged(SceneObject& o) {
    o.transform_->OnChildrenChanged();
    NotifyAll(o, "children changed", &Component::OnChildrenChanged);
}

// ---- death ----------------------------------------------------------------------------------

void Lifecycle::KillComponent(Runtime& rt, Component& c, bool runHooks) {
    if (c.dying_) return;
    Scope scope(rt);
    // Set before the hooks, so a hook that destroys its own component returns at once from the
    // nested call.
    c.dying_ = true;
    if (runHooks && c.TakesHooks()) {
        Disable(c);
        // The disable hook may have killed the whole object, which already unlisted this component
        // and marked it destroyed.
        if (c.IsDestroyed()) return;
        Destroy(c);
    }
    if (c.IsDestroyed()) return;
    rt.routines_.StopAll(c);
    rt.CancelCalls(c, nullptr);
    rt.UnlistFrameHooks(c);
    c.MarkDestroyed();
    ++hierarchyChanges_;
    SceneObject& o = *c.owner_;
    for (auto it = o.components_.begin(); it != o.components_.end(); ++it) {
        if (it->get() == &c) {
            // Moved to the graveyard before the slot is erased, so c stays readable; the return
            // follows because erase invalidates the iterator.
            rt.graveyard_.push_back(std::move(*it));
            o.components_.erase(it);
            return;
        }
    }
}

void Lifecycle::KillObject(Runtime& rt, SceneObject& object) {
    if (object.dying_) return;
    Scope scope(rt);
    std::vector<SceneObject*> subtree;
    // The subtree is gathered and marked before any hook runs, so hooks cannot disturb the walk
    // and a nested kill of one of these objects returns at once.
    object.VisitPreOrder(true, [&](const SceneObject& o) {
        if (o.dying_) return true;
        const_cast<SceneObject&>(o).dying_ = true;
        subtree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    // Disable hooks in pre-order, then destroy hooks in pre-order; the objects stay readable.
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->IsDestroyed()) Disable(*c);
        }
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // A component already dying is in KillComponent's hands, so its destroy hook is not
            // started again from here.
            if (!c->IsDestroyed() && !c->dying_ && c->created_ && c->TakesHooks()) {
                c->dying_ = true;
                Destroy(*c);
            }
        }
    if (object.IsDestroyed()) return;
    // Read before Detach drops the link, as the parent is still to be told at the end. Only the
    // top object is detached; links inside the subtree die with it.
    Transform* parent = object.transform_->Parent();
    object.transform_->Detach();
    ++hierarchyChanges_;
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->IsDestroyed()) continue;
            rt.routines_.StopAll(*c);
            rt.CancelCalls(*c, nullptr);
            rt.UnlistFrameHooks(*c);
            // Unlike in KillComponent, components stay in their object's list and their memory
            // goes with the object.
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
        auto it = rt.objects_.find(o->GetInstanceID());
        if (it != rt.objects_.end()) {
            // Ownership leaves the map before the erase, which would otherwise free the object
            // while callers still use it.
            rt.graveyard_.push_back(std::move(it->second));
            rt.objects_.erase(it);
        }
    }
    if (parent && !parent->IsDestroyed()) NotifyChildrenChanged(parent->Owner());
}

void Lifecycle::KillRoots(Runtime& rt, Scene& scene) {
    Scope scope(rt);
    // The scene goes as a whole: its list is taken at once, so that each root leaves it without a
    // search, and the roots die in their order.
    std::vector<SceneObject*> roots = std::move(scene.roots_);
    scene.roots_.clear();
    // A hook may have killed a later root already, which is then skipped. An object that a hook
    // makes a root of this scene joins the emptied list and is not part of this walk.
    for (SceneObject* root : roots)
        if (!root->IsDestroyed()) KillObject(rt, *root);
}

}  // namespace engine
