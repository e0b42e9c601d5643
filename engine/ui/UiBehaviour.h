#pragma once
#include "engine/world/Component.h"

namespace engine {

class RectTransform;

// The base of the UI layer's components: the hooks a rect, a canvas and a canvas group send, on top
// of the component hooks. They reach components that are active and enabled, right when the
// change happens.
class UiBehaviour : public Component {
  public:
    bool IsActive() const { return IsActiveAndEnabled(); }
    // The object's rect transform; none while the object has a plain transform.
    RectTransform* GetRectTransform() const;

    // The own rect changed size (a setter, the parent's size, a layout pass).
    virtual void OnRectSizeChanged() {}
    // An ancestor changed parent, or a canvas on the object or above it came or went. (The
    // object's own change of parent is the component hook OnParentChanged.)
    virtual void OnCanvasHierarchyChanged() {}
    // A canvas group on the object or above it changed a setting, came or went.
    virtual void OnCanvasGroupChanged() {}

    // A UI component works on a rect: when it is created on an object with a plain transform, the
    // object gets a rect transform. (Components that override OnCreate call this one.)
    void OnCreate() override;
};

namespace ui_detail {
// Sends a UI hook to the active and enabled UI components of one object, guarded like any hook.
void Send(class SceneObject& o, void (UiBehaviour::*hook)(), const char* name);
// The same for an object's descendants (not the object itself), depth first in pre-order.
void SendToDescendants(class SceneObject& o, void (UiBehaviour::*hook)(), const char* name);
}  // namespace ui_detail

}  // namespace engine
