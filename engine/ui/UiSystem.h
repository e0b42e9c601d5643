#pragma once
#include <cstdint>
#include <memory>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/RuntimeService.h"

namespace engine {

class BaseRaycaster;
class Canvas;
class CanvasScaler;
class Graphic;
class RectMask;
class RectTransform;
class Runtime;

// The UI state of one runtime (RuntimeService) and its canvas pass, which runs in the render phase
// before the cameras record (kCanvasPassOrder), and at once through Canvas::ForceUpdateCanvases:
//   1. every active canvas scaler sets its canvas's scale factor;
//   2. every active root canvas places and sizes its rect for its render mode;
//   3. the queued layout roots are rebuilt, shallowest first (see Layout);
//   4. every active rect mask clips the graphics below it;
//   5. the queued graphics rebuild their meshes (then their materials), in queue order.
// Work queued while a step runs (a layout request during the layout rebuild, a graphic marked during
// the graphic rebuild) waits for the next pass, so a pass always ends.
class UiSystem {
  public:
    static constexpr int kCanvasPassOrder = 0;

    explicit UiSystem(Runtime& runtime);
    void Install(Runtime& runtime, const std::shared_ptr<UiSystem>& self);
    static UiSystem& Current() { return RuntimeService<UiSystem>::Current(); }
    static UiSystem* Find() { return RuntimeService<UiSystem>::Find(); }

    void RunCanvasPass();

    // Queues.
    void QueueLayout(RectTransform& root);
    void QueueGraphic(Graphic& graphic);
    bool RebuildingLayout() const { return inLayout_; }
    bool RebuildingGraphics() const { return inGraphics_; }

    // Registries of the active components the pass walks.
    void AddScaler(CanvasScaler& s);
    void RemoveScaler(CanvasScaler& s);
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddMask(RectMask& m);
    void AddRaycaster(BaseRaycaster& r);
    void RemoveRaycaster(BaseRaycaster& r);
    // The enabled raycasters, in the order they were enabled.
    std::vector<BaseRaycaster*> Raycasters() const;
    void RemoveMask(RectMask& m);
    std::vector<Canvas*> ActiveCanvases() const;
    // Active canvas groups (counted, so that the record skips the group walk when there are none).
    void GroupEnabled(bool on) { activeGroups_ += on ? 1 : -1; }
    int ActiveGroupCount() const { return activeGroups_; }

    // What the last pass did, for tests and benchmarks.
    struct PassStats {
        int64_t passes = 0;
        int layoutRoots = 0;
        int graphics = 0;
    };
    const PassStats& Stats() const { return stats_; }

  private:
    // A registered component. Components join in their enable hook and leave in their disable
    // hook, before they die, so an entry is its address, and one that left while a pass walks the
    // list is emptied there and dropped when the pass ends.
    template <class T>
    struct Entry {
        T* item;
    };
    template <class T>
    void Join(std::vector<Entry<T>>& list, T& item);
    template <class T>
    void Leave(std::vector<Entry<T>>& list, T& item);
    void RebuildLayouts();
    void RebuildGraphics();

    std::vector<Entry<CanvasScaler>> scalers_;
    std::vector<Entry<Canvas>> canvases_;
    std::vector<Entry<RectMask>> masks_;
    std::vector<Entry<BaseRaycaster>> raycasters_;
    std::vector<Handle<RectTransform>> layoutQueue_;
    std::unordered_set<InstanceId> layoutQueued_;
    std::vector<Handle<Graphic>> graphicQueue_;
    // The pass's work lists, kept so that they keep their room.
    std::vector<Handle<RectTransform>> layoutWork_;
    std::vector<std::tuple<int, size_t, RectTransform*>> layoutRoots_;
    std::vector<Handle<RectTransform>> layoutHandles_;
    std::vector<Handle<Graphic>> graphicWork_;
    int activeGroups_ = 0;
    bool inPass_ = false;
    bool inLayout_ = false;
    bool inGraphics_ = false;
    PassStats stats_;
};

}  // namespace engine
