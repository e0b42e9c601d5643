#include "engine/ui/Layout.h"

#include <vector>

#include "engine/base/ClassCast.h"
#include "engine/base/ShortList.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

template <class Role, class F>
void ForActive(const RectTransform& rect, F&& f) {
    const auto& components = rect.Owner().Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* role = ClassCast<Role>(c)) f(*role);
    }
}

template <class Role>
bool HasActive(const RectTransform& rect) {
    bool found = false;
    ForActive<Role>(rect, [&](Role&) { found = true; });
    return found;
}

template <class F>
void ForChildRects(const RectTransform& rect, F&& f) {
    const auto& all = rect.Children();
    const ShortList<Transform*, 32> children(all.begin(), all.end());
    for (size_t i = 0; i < children.size(); ++i) {
        auto* r = ClassCast<RectTransform>(children[i]);
        if (r && !r->IsDestroyed() && r->Owner().ActiveInHierarchy()) f(*r);
    }
}

void Input(RectTransform& rect, int axis) {
    const bool group = Layout::HasActiveGroup(rect);
    ShortList<LayoutInput*> inputs;
    ForActive<LayoutInput>(rect, [&](LayoutInput& in) { inputs.push_back(&in); });
    if (inputs.empty() && !group) return;
    // Children first: a group's sizes are made of its children's.
    if (group) ForChildRects(rect, [&](RectTransform& child) { Input(child, axis); });
    for (size_t i = 0; i < inputs.size(); ++i) {
        LayoutInput* in = inputs[i];
        if (axis == 0)
            in->CalculateLayoutInputHorizontal();
        else
            in->CalculateLayoutInputVertical();
    }
}

void Control(RectTransform& rect, int axis) {
    ShortList<LayoutController*> selves, others;
    ForActive<LayoutController>(rect, [&](LayoutController& c) {
        (ClassCast<LayoutSelfController>(&c) ? selves : others).push_back(&c);
    });
    if (selves.empty() && others.empty()) return;
    // A rect's own size first, then what it places inside it.
    for (auto* list : {&selves, &others})
        for (size_t i = 0; i < list->size(); ++i) {
            LayoutController* c = (*list)[i];
            if (axis == 0)
                c->SetLayoutHorizontal();
            else
                c->SetLayoutVertical();
        }
    if (Layout::HasActiveGroup(rect))
        ForChildRects(rect, [&](RectTransform& child) { Control(child, axis); });
}

// The value a size query gives: among the active reporters, the highest priority with a set value
// wins; among equals, the largest value.
float Property(const RectTransform& rect, float (LayoutInput::*get)() const, float fallback) {
    float value = fallback;
    int priority = INT32_MIN;
    ForActive<LayoutInput>(rect, [&](LayoutInput& in) {
        const float v = (in.*get)();
        if (v < 0) return;
        const int p = in.LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    });
    return value;
}

}  // namespace

bool Layout::HasActiveGroup(const RectTransform& rect) {
    return HasActive<LayoutGroupController>(rect);
}

bool Layout::HasActiveController(const RectTransform& rect) {
    return HasActive<LayoutController>(rect);
}

bool Layout::TakesPart(const RectTransform& child) {
    if (!child.Owner().ActiveInHierarchy()) return false;
    bool anyIgnorer = false, anyKeeps = false;
    for (auto& c : child.Owner().Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* ig = ClassCast<LayoutIgnorer>(c.get())) {
            anyIgnorer = true;
            if (!ig->IgnoreLayout()) anyKeeps = true;
        }
    }
    return !anyIgnorer || anyKeeps;
}

RectTransform& Layout::RootOf(RectTransform& rect) {
    RectTransform* root = &rect;
    while (RectTransform* parent = root->ParentRect()) {
        if (!parent->Owner().ActiveInHierarchy() || !HasActiveGroup(*parent)) break;
        root = parent;
    }
    return *root;
}

void Layout::MarkForRebuild(RectTransform& rect) {
    // The rect itself may be going inactive: its parents' groups still have to lay out again.
    if (rect.IsDestroyed()) return;
    RectTransform& root = RootOf(rect);
    if (&root == &rect && !HasActiveController(rect)) return;
    UiSystem::Current().QueueLayout(root);
}

void Layout::MarkForRebuild(const UiBehaviour& component) {
    if (RectTransform* r = component.GetRectTransform()) MarkForRebuild(*r);
}

void Layout::RebuildNow(RectTransform& rect) {
    if (!rect.IsDestroyed()) Rebuild(RootOf(rect));
}

void Layout::Rebuild(RectTransform& root) {
    Input(root, 0);
    Control(root, 0);
    Input(root, 1);
    Control(root, 1);
}

float Layout::MinSize(const RectTransform& rect, int axis) {
    return Property(rect, axis == 0 ? &LayoutInput::MinWidth : &LayoutInput::MinHeight, 0.0f);
}

float Layout::PreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        Property(rect, axis == 0 ? &LayoutInput::PreferredWidth : &LayoutInput::PreferredHeight, 0.0f);
    return std::max(MinSize(rect, axis), preferred);
}

float Layout::FlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, axis == 0 ? &LayoutInput::FlexibleWidth : &LayoutInput::FlexibleHeight, 0.0f);
}

void DrivenRects::Add(Object* driver, RectTransform& rect, uint32_t properties) {
    rect.drivenProperties |= properties;
    rect.drivenBy.Reset(driver);
    for (auto& h : rects_)
        if (h.Get() == &rect) return;
    rects_.emplace_back(&rect);
}

void DrivenRects::Clear() {
    for (auto& h : rects_)
        if (RectTransform* r = h.Get()) {
            r->drivenProperties = kDrivenNone;
            r->drivenBy.Reset();
        }
    rects_.clear();
}

}  // namespace engine
