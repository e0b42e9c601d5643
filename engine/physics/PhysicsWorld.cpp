/*
 * Mirrors enabled colliders into Bullet: 3D ones as collision objects in a collision world, 2D
 * ones as leaves of a separate tree. Changes are pulled rather than pushed: Sync compares stamps
 * and copies what moved or changed shape, and it runs before each query and in each step. Step
 * moves the bodies, lets Bullet find contacts and compares the touching pairs with those of the
 * step before to send enter, stay and exit events. Handlers may remove colliders in the middle of
 * this, so pairs and listeners are held by handles and checked again before use.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <map>

#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/world/Clock.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {

// Before any Bullet memory is taken.
const bool kBulletMemory = InstallBulletMemory();

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 Ours(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}

// Candidates are looked for this much beyond the segment and the boxes: a segment that ends on a
// box, or runs along its face, still finds it (the exact test decides).
constexpr btScalar kSlack = 0.01f;

// The broad phase's candidates along a segment (its callback protocol, as Bullet's own ray test
// sets it up).
struct SegmentCallback : btBroadphaseRayCallback {
    // From (0, 0, 0) to (0, 0, 5) the direction is (0, 0, 1), the inverse is huge in x and y and 1
    // in z, and the ray's limit is 5. A segment of no length keeps a zero direction instead of
    // dividing by zero.
    SegmentCallback(const btVector3& from, const btVector3& to) {
        btVector3 dir = to - from;
        const btScalar length = dir.length();
        if (length > 0) dir /= length;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            // Tells the box test which face of each axis the ray meets first.
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = length;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    // Bullet keeps the address of object, and the object's user pointer leads back to this entry.
    // An entry must therefore stay where it is on the heap, which is why the map holds it by
    // unique_ptr.
    struct Entry {
        Handle<Collider> collider;
        btCollisionObject object;
        std::unique_ptr<btCollisionShape> shape;
        uint64_t placement = 0;     // the transform's stamp last copied
        uint64_t shapeVersion = 0;  // the collider's shape settings last copied
        Vector3 scale;
    };
    struct Entry2D {
        Handle<Collider2D> collider;
        btDbvtNode* leaf = nullptr;
        uint64_t placement = 0;
        uint64_t shapeVersion = 0;
    };
    // Only pairs with a trigger go to the narrow phase.
    struct TriggerFilter : btOverlapFilterCallback {
        // Asked when the broad phase forms a pair, not on each step, so a collider whose trigger
        // flag changes needs Refilter. Two solid colliders are turned away here.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            auto* a =
                static_cast<Entry*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
            auto* b =
                static_cast<Entry*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
            const Collider* ca = a->collider.Get();
            const Collider* cb = b->collider.Get();
            return ca && cb && (ca->IsTrigger() || cb->IsTrigger());
        }
    };
    struct Pair {
        Handle<Collider> first, second;  // first made first
    };
    using PairKey = std::pair<uint64_t, uint64_t>;

    Impl() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }
    // Objects leave the world while it and they still exist. Without this the entries would be
    // destroyed first, being declared later, and the world's own destructor would then walk over
    // freed objects.
    ~Impl() {
        for (auto& [c, e] : entries)
            world.removeCollisionObject(&e->object);
        entries.clear();
        tree2d.clear();
    }

    // The declaration order matters: the dispatcher is built from config, and the world from all
    // three members before it. Destruction runs in reverse.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    TriggerFilter filter;
    std::unordered_map<const Collider*, std::unique_ptr<Entry>> entries;
    btDbvt tree2d;
    std::unordered_map<const Collider2D*, std::unique_ptr<Entry2D>> entries2d;
    // The epochs of the last copy into the library.
    uint64_t placementEpoch = 0;
    uint64_t shapeEpoch = 0;
    std::map<PairKey, Pair> pairs;  // overlapping as of the last step (or since)

    void Insert(Entry& e) {
        world.addCollisionObject(&e.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        ++reshaped;
    }
    // The tree grows leaf by leaf as colliders come; after many, it is rebuilt top-down once, so
    // a query walks a balanced tree (its cost grows with the log of the colliders, not faster).
    void Rebalance() {
        // Both limits must be met: with 100 colliders 64 insertions are enough, with 1000 it takes
        // 250. The rebuild cost is thus spread over many insertions.
        if (reshaped < 64 || reshaped * 4 < entries.size()) return;
        broadphase.optimize();
        reshaped = 0;
    }
    size_t reshaped = 0;  // insertions since the last rebuild
    // Brings one entry up to date. A first call, a new shape version or a changed scale builds a
    // new shape; otherwise only the placement is copied and the box refreshed.
    void Update(Entry& e) {
        Collider& c = *e.collider;
        const Transform& t = c.GetTransform();
        const Vector3 scale = t.LossyScale();
        const bool reshape = !e.shape || e.shapeVersion != c.shapeVersion_ ||
                             !(scale.x == e.scale.x && scale.y == e.scale.y && scale.z == e.scale.z);
        btTransform placement;
        // Bullet's transform holds only a position and a rotation. The centre therefore goes
        // through the full object transform, and the scale is passed separately to MakeShape.
        placement.setOrigin(Bt(t.TransformPoint(c.ShapeCentre())));
        const Quaternion q = t.Rotation();
        placement.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        if (reshape) {
            // A new shape is a new collision object for the library: its pairs are formed anew.
            const bool inWorld = e.shape != nullptr;
            // The old object must leave before the next assignment frees the shape it points to.
            if (inWorld) world.removeCollisionObject(&e.object);
            e.shape = c.MakeShape(scale);
            e.object.setCollisionShape(e.shape.get());
            // Set before Insert, because adding the object computes its box from the shape and
            // this transform.
            e.object.setWorldTransform(placement);
            Insert(e);
        } else {
            e.object.setWorldTransform(placement);
            world.updateSingleAabb(&e.object);
        }
        // Remembering what was just copied is what lets the next Sync skip this entry.
        e.scale = scale;
        e.shapeVersion = c.shapeVersion_;
        e.placement = t.PlacementStamp();
    }
    // The 2D tree stores nothing but a box and a pointer back to the entry, so a move and a shape
    // change are handled alike.
    void Update(Entry2D& e) {
        Collider2D& c = *e.collider;
        const Bounds b = c.WorldBounds();
        btDbvtVolume volume = btDbvtVolume::FromMM(Bt(b.min()), Bt(b.max()));
        if (e.leaf)
            tree2d.update(e.leaf, volume);
        else
            e.leaf = tree2d.insert(volume, &e);
        e.shapeVersion = c.shapeVersion_;
        e.placement = c.GetTransform().PlacementStamp();
    }
    void Sync() {
        const uint64_t placementNow = Transform::PlacementEpoch();
        // One sum watches both kinds: from 5 and 3 it is 8, and one more 2D shape change makes it
        // 9, which starts the walk below.
        const uint64_t shapeNow = Collider::shapeEpoch_ + Collider2D::shapeEpoch_;
        // Comes before the early return because adding a collider inserts it at once and need not
        // move either epoch.
        Rebalance();
        // The cheap way out when nothing has changed; otherwise each entry's own stamps decide
        // whether it is copied.
        if (placementNow == placementEpoch && shapeNow == shapeEpoch) return;
        for (auto& [c, e] : entries)
            if (e->collider && (e->placement != e->collider->GetTransform().PlacementStamp() ||
                                e->shapeVersion != e->collider->shapeVersion_))
                Update(*e);
        for (auto& [c, e] : entries2d)
            if (e->collider && (e->placement != e->collider->GetTransform().PlacementStamp() ||
                                e->shapeVersion != e->collider->shapeVersion_))
                Update(*e);
        // These are the values read at the start, so a change made during the copying still
        // differs at the next Sync.
        placementEpoch = placementNow;
        shapeEpoch = shapeNow;
    }
};

PhysicsWorld::PhysicsWorld(Runtime&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Install(Runtime& runtime, const std::shared_ptr<PhysicsWorld>& self) {
    // The hook captures the shared pointer, so the world lives at least as long as the hook's
    // function does.
    hook_ = runtime.AddPhaseHook(
        FramePhase::FixedStep, [self] { self->Step(Clock::FixedStep()); }, kStepOrder, HookAt::AfterWork);
}

PhysicsWorld& PhysicsWorld::Current() {
    return RuntimeService<PhysicsWorld>::Current();
}

PhysicsWorld* PhysicsWorld::Find() {
    return RuntimeService<PhysicsWorld>::Find();
}

void PhysicsWorld::Add(Collider& collider) {
    auto& slot = impl_->entries[&collider];
    // Adding a collider that is already present changes nothing.
    if (slot) return;
    slot = std::make_unique<Impl::Entry>();
    slot->collider.Reset(&collider);
    // The handle and user pointer must be in place before Update: it reads the collider through
    // the handle, and inserting the object can already run the pair filter, which follows the user
    // pointer.
    slot->object.setUserPointer(slot.get());
    slot->object.setActivationState(DISABLE_DEACTIVATION);
    impl_->Update(*slot);
}

namespace {

// The objects that hear of a collider's triggers: its own, and its body's when that is another.
void Deliver(Collider& self, Collider& other, void (TriggerHandler::*event)(Collider&), const char* name) {
    Handle<Collider> selfHandle(&self), otherHandle(&other);
    // Listeners are gathered first and called afterwards, since a handler may add or destroy
    // components and upset a walk over the live list.
    std::vector<Handle<Component>> listeners;
    auto collect = [&](const SceneObject& o) {
        for (const auto& c : o.Components())
            if (dynamic_cast<TriggerHandler*>(c.get()) && !c->IsDestroyed()) listeners.emplace_back(c.get());
    };
    collect(self.Owner());
    // When the body sits on the collider's own object, that object has been collected already and
    // must not hear the event twice.
    if (RigidBody* body = self.AttachedBody(); body && &body->Owner() != &self.Owner())
        collect(body->Owner());
    for (const Handle<Component>& h : listeners) {
        Component* c = h.Get();
        // An earlier listener may have ended this one or the other collider.
        if (!c || !otherHandle) continue;
        Runtime::Guard(*c, name, [&] { (dynamic_cast<TriggerHandler*>(c)->*event)(*otherHandle); });
    }
}

void DeliverBoth(Collider& a, Collider& b, void (TriggerHandler::*event)(Collider&), const char* name) {
    // The handle is taken before the first delivery, whose handlers may destroy b; its own side is
    // then skipped.
    Handle<Collider> hb(&b);
    Deliver(a, b, event, name);
    if (hb) Deliver(b, a, event, name);
}

}  // namespace

void PhysicsWorld::Remove(Collider& collider) {
    auto it = impl_->entries.find(&collider);
    if (it == impl_->entries.end()) return;
    // Moving the entry out keeps the Bullet object alive until this call returns, while the map
    // already shows the collider as gone to any handler that runs below.
    std::unique_ptr<Impl::Entry> entry = std::move(it->second);
    impl_->entries.erase(it);
    if (entry->shape) impl_->world.removeCollisionObject(&entry->object);

    // Its overlaps end now, while both sides can still be told.
    std::vector<Impl::Pair> ended;
    for (auto p = impl_->pairs.begin(); p != impl_->pairs.end();) {
        if (p->second.first.Get() == &collider || p->second.second.Get() == &collider) {
            ended.push_back(p->second);
            // Erased before any handler runs, so neither a nested Remove nor a later Step reports
            // the same exit again.
            p = impl_->pairs.erase(p);
        } else {
            ++p;
        }
    }
    Lifecycle::Scope scope;
    for (Impl::Pair& pair : ended)
        if (pair.first && pair.second)
            DeliverBoth(*pair.first, *pair.second, &TriggerHandler::OnTriggerExit, "trigger exit");
}

// Taking the object out and putting it back makes Bullet form its pairs anew and ask the filter
// again. The recorded overlaps in pairs are left alone, so this by itself sends no exit.
void PhysicsWorld::Refilter(Collider& collider) {
    auto it = impl_->entries.find(&collider);
    if (it == impl_->entries.end() || !it->second->shape) return;
    impl_->world.removeCollisionObject(&it->second->object);
    impl_->Insert(*it->second);
}

void PhysicsWorld::Add(Collider2D& collider) {
    auto& slot = impl_->entries2d[&collider];
    if (slot) return;
    slot = std::make_unique<Impl::Entry2D>();
    slot->collider.Reset(&collider);
    impl_->Update(*slot);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    auto it = impl_->entries2d.find(&collider);
    if (it == impl_->entries2d.end()) return;
    // The leaf goes first, as its data points to the entry that the next line frees.
    if (it->second->leaf) impl_->tree2d.remove(it->second->leaf);
    impl_->entries2d.erase(it);
}

void PhysicsWorld::AddBody(RigidBody& body) {
    bodies_.Add(body);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    bodies_.Remove(body);
}

size_t PhysicsWorld::ColliderCount() const {
    return impl_->entries.size();
}

bool PhysicsWorld::WorldBox(Vector3& min, Vector3& max) {
    // Pending moves are copied first; otherwise the box could miss a collider that has just moved
    // outwards.
    impl_->Sync();
    // Only 3D colliders count here. With none, min and max stay as the caller set them.
    if (impl_->entries.empty()) return false;
    btVector3 lo, hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    min = Ours(lo);
    max = Ours(hi);
    return true;
}

// Appends to out without clearing it. The result is a superset, as a crossed box does not prove a
// hit on the shape.
void PhysicsWorld::Candidates(const Vector3& from, const Vector3& to, std::vector<Collider*>& out) {
    impl_->Sync();
    struct Callback : SegmentCallback {
        using SegmentCallback::SegmentCallback;
        std::vector<Collider*>* out = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* e = static_cast<Impl::Entry*>(
                static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
            if (Collider* c = e->collider.Get()) out->push_back(c);
            return true;
        }
    };
    btVector3 a = Bt(from), b = Bt(to), d = b - a;
    // Lengthens the segment at its far end only: one from x = 0 to 5 is tested to 5.01. A
    // zero-length segment has no direction to normalize and stays a point.
    if (d.length2() > 0) b += d.normalized() * kSlack;
    Callback callback(a, b);
    callback.out = &out;
    // The two corner offsets grow each box by the slack on every side.
    impl_->broadphase.rayTest(a, b, callback, btVector3(-kSlack, -kSlack, -kSlack),
                              btVector3(kSlack, kSlack, kSlack));
}

void PhysicsWorld::Candidates2D(const Vector3& from, const Vector3& to, std::vector<Collider2D*>& out) {
    impl_->Sync();
    struct Collect : btDbvt::ICollide {
        std::vector<Collider2D*>* out = nullptr;
        void Process(const btDbvtNode* leaf) override {
            if (Collider2D* c = static_cast<Impl::Entry2D*>(leaf->data)->collider.Get()) out->push_back(c);
        }
    } collect;
    collect.out = &out;
    if (!impl_->tree2d.m_root) return;
    // The tree's own ray test has no slack: the leaves that meet the box around the segment,
    // then the exact test (2D colliders are few: frames and markers of the UI).
    const btVector3 a = Bt(from), b = Bt(to);
    btVector3 lo(std::min(a.x(), b.x()), std::min(a.y(), b.y()), -kSlack);
    btVector3 hi(std::max(a.x(), b.x()), std::max(a.y(), b.y()), kSlack);
    // A segment from (1, 1) to (4, 3) searches x 0.99 to 4.01, y 0.99 to 3.01 and a thin band
    // around z = 0. For a slanted segment this takes in boxes it never crosses, which SegmentHit
    // then rejects.
    impl_->tree2d.collideTV(
        impl_->tree2d.m_root,
        btDbvtVolume::FromMM(lo - btVector3(kSlack, kSlack, 0), hi + btVector3(kSlack, kSlack, 0)), collect);
}

void PhysicsWorld::Step(float dt) {
    // Bodies first; a hook may remove one on the way.
    bodies_.ForEach("physics step", [this, dt](RigidBody& b) { b.Integrate(gravity, dt); });

    Impl& im = *impl_;
    // Runs after the bodies have moved, so contacts are found at this step's placements.
    im.Sync();
    // Leftover pairs keep the step going even without colliders, so that they are cleared below.
    if (im.entries.empty() && im.pairs.empty()) return;
    im.broadphase.calculateOverlappingPairs(&im.dispatcher);
    im.dispatcher.dispatchAllCollisionPairs(im.broadphase.getOverlappingPairCache(),
                                            im.world.getDispatchInfo(), &im.dispatcher);

    std::map<Impl::PairKey, Impl::Pair> now;
    for (int i = 0; i < im.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet also keeps contacts for shapes that are merely close: a distance of 0.02 does not
        // count, while 0 or -0.1 does.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = m->getContactPoint(k).getDistance() <= 0;
        if (!touching) continue;
        Collider* a = static_cast<Impl::Entry*>(m->getBody0()->getUserPointer())->collider.Get();
        Collider* b = static_cast<Impl::Entry*>(m->getBody1()->getUserPointer())->collider.Get();
        if (!a || !b || !(a->IsTrigger() || b->IsTrigger())) continue;
        // At least one side moved by a body, and not both by the same one.
        RigidBody* ba = a->AttachedBody();
        RigidBody* bb = b->AttachedBody();
        // Two colliders of one compound body do not trigger each other, and neither do two without
        // a body.
        if ((!ba && !bb) || ba == bb) continue;
        // Puts the older collider first, so sequences 7 and 3 give the key (3, 7) whichever way
        // Bullet lists them, and the key matches from step to step.
        if (b->Sequence() < a->Sequence()) std::swap(a, b);
        now.emplace(Impl::PairKey{a->Sequence(), b->Sequence()}, Impl::Pair{a, b});
    }

    Lifecycle::Scope scope;
    // Ended pairs are moved to a local list before any event goes out, because a handler that
    // disables a collider calls Remove, which edits im.pairs. Exits are sent before enters and
    // stays.
    std::vector<Impl::Pair> ended;
    for (auto p = im.pairs.begin(); p != im.pairs.end();) {
        if (!now.contains(p->first)) {
            ended.push_back(p->second);
            p = im.pairs.erase(p);
        } else {
            ++p;
        }
    }
    for (Impl::Pair& pair : ended)
        if (pair.first && pair.second)
            DeliverBoth(*pair.first, *pair.second, &TriggerHandler::OnTriggerExit, "trigger exit");
    // The walk is over the local map, which Remove cannot touch. A disabled collider can still
    // have a live handle, hence the extra look into entries.
    for (auto& [key, pair] : now) {
        // A handler before this one may have ended either side.
        if (!pair.first || !pair.second || !im.entries.contains(pair.first.Get()) ||
            !im.entries.contains(pair.second.Get()))
            continue;
        // A pair touching for two steps and then apart gets enter, stay and, in the third step,
        // exit.
        const bool lasting = im.pairs.contains(key);
        // Recorded before delivery, so that if the enter handler disables one side, Remove finds
        // the pair and sends its exit.
        if (!lasting) im.pairs.emplace(key, pair);
        DeliverBoth(*pair.first, *pair.second,
                    lasting ? &TriggerHandler::OnTriggerStay : &TriggerHandler::OnTriggerEnter,
                    lasting ? "trigger stay" : "trigger enter");
    }
}

}  // namespace engine
