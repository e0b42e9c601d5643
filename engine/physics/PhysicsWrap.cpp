#include <memory>
#include <vector>

#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWraps.h"
#include "engine/world/Transform.h"

namespace engine::lua {

namespace {
using Hits = std::vector<std::shared_ptr<RaycastHit>>;

// Scripts hold layer masks as numbers whose 32 bits are the layers: their bit operations give
// signed ones (-1 is every layer), literals may be unsigned (0xFFFFFFFF is every layer too).
uint32_t Mask(Mask32 mask) {
    return mask.bits;
}

std::shared_ptr<RaycastHit> Nearest(const Ray& ray, float maxDistance, uint32_t mask) {
    auto hit = Physics::Raycast(ray, maxDistance, mask);
    return hit ? std::make_shared<RaycastHit>(std::move(*hit)) : nullptr;
}

Hits All(const Ray& ray, float maxDistance, uint32_t mask) {
    Hits out;
    for (RaycastHit& hit : Physics::RaycastAll(ray, maxDistance, mask))
        out.push_back(std::make_shared<RaycastHit>(std::move(hit)));
    return out;
}

constexpr auto kRaycast1 =
    +[](Ray ray) { return Nearest(ray, Mathf::Infinity, Physics::kDefaultRaycastLayers); };
constexpr auto kRaycast2 = +[](Ray ray, float d) { return Nearest(ray, d, Physics::kDefaultRaycastLayers); };
constexpr auto kRaycast3 = +[](Ray ray, float d, Mask32 mask) { return Nearest(ray, d, Mask(mask)); };
constexpr auto kRaycastAll1 =
    +[](Ray ray) { return All(ray, Mathf::Infinity, Physics::kDefaultRaycastLayers); };
constexpr auto kRaycastAll2 = +[](Ray ray, float d) { return All(ray, d, Physics::kDefaultRaycastLayers); };
constexpr auto kRaycastAll3 = +[](Ray ray, float d, Mask32 mask) { return All(ray, d, Mask(mask)); };
constexpr auto kLinecast2 = +[](Vector3 a, Vector3 b) {
    auto hit = Physics::Linecast(a, b);
    return hit ? std::make_shared<RaycastHit>(std::move(*hit)) : nullptr;
};
constexpr auto kLinecast3 = +[](Vector3 a, Vector3 b, Mask32 mask) {
    auto hit = Physics::Linecast(a, b, Mask(mask));
    return hit ? std::make_shared<RaycastHit>(std::move(*hit)) : nullptr;
};
std::shared_ptr<RaycastHit2D> Line2D(Vector2 a, Vector2 b, uint32_t mask) {
    auto hit = Physics2D::Linecast(a, b, mask);
    return hit ? std::make_shared<RaycastHit2D>(std::move(*hit)) : nullptr;
}
constexpr auto kLinecast2D2 =
    +[](Vector2 a, Vector2 b) { return Line2D(a, b, Physics2D::kDefaultRaycastLayers); };
constexpr auto kLinecast2D3 = +[](Vector2 a, Vector2 b, Mask32 mask) { return Line2D(a, b, Mask(mask)); };
constexpr auto kGravity = +[]() { return Physics::Gravity(); };
constexpr auto kSetGravity = +[](Vector3 g) { Physics::SetGravity(g); };
}  // namespace

// ZarvoEngine.RaycastHit: one hit, owned by the script.
void RaycastHitWrap(Registrar& r) {
    r.BeginClass<RaycastHit>("RaycastHit");
    r.Variable("point", Getter<&RaycastHit::point>, nullptr);
    r.Variable("normal", Getter<&RaycastHit::normal>, nullptr);
    r.Variable("distance", Getter<&RaycastHit::distance>, nullptr);
    r.Variable("collider", Getter<&RaycastHit::GetCollider>, nullptr);
    r.Variable("transform", Getter<&RaycastHit::GetTransform>, nullptr);
    r.EndClass();
}

// ZarvoEngine.Physics: ray queries. Raycast gives the nearest hit or nil, RaycastAll an array of
// hits in collider creation order; the distance defaults to unlimited and the mask to the default
// ray-cast layers.
void PhysicsWrap(Registrar& r) {
    // A class of static members only (scripts make none).
    r.BeginClass<Physics>("Physics");
    r.Function("Raycast", Overloads<kRaycast1, kRaycast2, kRaycast3>);
    r.Function("RaycastAll", Overloads<kRaycastAll1, kRaycastAll2, kRaycastAll3>);
    r.Function("Linecast", Overloads<kLinecast2, kLinecast3>);
    r.Variable("gravity", Getter<kGravity>, Setter<kSetGravity>);
    r.Variable("queriesHitTriggers", Getter<&Physics::queriesHitTriggers>,
               Setter<&Physics::queriesHitTriggers>);
    r.Constant("DefaultRaycastLayers", static_cast<int32_t>(Physics::kDefaultRaycastLayers));
    r.Constant("AllLayers", static_cast<int32_t>(Physics::kAllLayers));
    r.EndClass();
}

// ZarvoEngine.RaycastHit2D and Physics2D: the 2D segment test, giving the first hit or nil.
void RaycastHit2DWrap(Registrar& r) {
    r.BeginClass<RaycastHit2D>("RaycastHit2D");
    r.Variable("point", Getter<&RaycastHit2D::point>, nullptr);
    r.Variable("normal", Getter<&RaycastHit2D::normal>, nullptr);
    r.Variable("fraction", Getter<&RaycastHit2D::fraction>, nullptr);
    r.Variable("distance", Getter<&RaycastHit2D::distance>, nullptr);
    r.Variable("collider", Getter<&RaycastHit2D::GetCollider>, nullptr);
    r.Variable("transform", Getter<&RaycastHit2D::GetTransform>, nullptr);
    r.EndClass();
}

void Physics2DWrap(Registrar& r) {
    // A class of static members only (scripts make none).
    r.BeginClass<Physics2D>("Physics2D");
    r.Function("Linecast", Overloads<kLinecast2D2, kLinecast2D3>);
    r.Variable("queriesHitTriggers", Getter<&Physics2D::queriesHitTriggers>,
               Setter<&Physics2D::queriesHitTriggers>);
    r.EndClass();
}

void RaycastHitsActionWrap(Registrar& r) {
    r.Function("Action_ZarvoEngine_RaycastHits", DelegateCtor<void(Hits)>);
}

}  // namespace engine::lua
