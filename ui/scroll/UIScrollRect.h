#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"
#include "shell/ScriptValue.h"

namespace engine {
class GridLayout;
class RectTransform;
class SceneObject;
}  // namespace engine
namespace GameBase {
class GameObjectPool;
}

// A long list in a fixed viewport that keeps alive only the rows of cells near the visible window.
// Rows follow each other along _axis; a grid layout on the content with a fixed column or row
// count puts that many cells in a row. Cells are copies of Prefab from a pool, filled for their
// data index by FillCellAction. The view drags itself: elastic edges, inertia after release and
// movement on chosen axes. Bounds are boxes in the viewport's local space.
class UIScrollRect : public engine::UiBehaviour,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class MoveAxis { Horizontal = 0, Vertical = 1, Both = 2 };
    enum class MovementMode { Elastic = 0, ClampWhileDragging = 1 };

    // Rebuilds the list from the start index (align-bottom mode: that many from the end).
    void RefillCells(int count, int startIndex = 0);
    // Rebuilds the list showing its end, offset items back from it.
    void RefillCellsFromEnd(int count, int offset = 0);
    // Fills every live cell again.
    void RefreshCells();
    // Every cell back to the pool, no items.
    void ClearCells();
    void ResetThreshold(float threshold = 100.0f) { _threshold = threshold; }
    // The content's anchored position to 0 along the movable axes.
    void ResetPos();

    // Set per instance (templates).
    engine::Handle<engine::SceneObject> Prefab;
    Axis _axis = Axis::Horizontal;
    float _threshold = 100.0f;
    bool _alignBottom = false;
    engine::Handle<engine::RectTransform> _viewport;
    engine::Handle<engine::RectTransform> _content;
    MoveAxis _moveAxis = MoveAxis::Horizontal;
    float _rubberScale = 1.0f;
    float _elasticity = 0.1f;
    float _decelerationRate = 0.135f;
    MovementMode _movementType = MovementMode::Elastic;

    // Negative: no upper bound.
    int DataCount = 0;
    std::function<void(engine::SceneObject*, int)> FillCellAction;
    // What a script assigned to FillCellAction, read back by scripts.
    shell::ScriptValue fillCellActionValue;

    UIScrollRect();
    ~UIScrollRect() override;

    void OnCreate() override;
    void OnDisable() override;
    void OnRectSizeChanged() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    virtual float GetCellExtent(engine::RectTransform& cell);
    virtual bool UpdateCells(const engine::Bounds& view, const engine::Bounds& content);
    void OnLateUpdate() override;

  protected:
    engine::GridLayout* GetGridLayout();
    int GetCellsPerRow();
    float GetSpacing();
    GameBase::GameObjectPool& GetPool();
    engine::RectTransform* SpawnCell(int index);
    float ReleaseCell(int index);
    void FillCell(engine::RectTransform& cell, int index);
    void ReturnAllCells();
    float AddRowAtEnd();
    float AddRowAtStart();
    float RemoveRowAtStart();
    float RemoveRowAtEnd();
    void ShiftContent(float d);
    void StopMotion();
    // Adds rows on one side until their extents reach need or no row comes; the filled total.
    float FillRows(float need, bool atStart);
    void UpdateViewBounds();
    engine::Bounds MeasureContentBounds() const;
    void RefreshBounds(bool updateCells);
    engine::Vector2 ComputeOverflow(engine::Vector2 delta) const;
    float ElasticPull(float over, float viewSize) const;
    void MoveContentTo(engine::Vector2 p);
    void TrackDragVelocity(float dt);
    bool Moving() const { return _dragging || _velocity != engine::Vector2::zero; }
    const std::string& PrefabName() const;

    std::map<int, engine::Handle<engine::RectTransform>> _cells;
    int _firstIndex = -1;
    int _endIndex = -1;
    engine::Handle<engine::GridLayout> _gridLayout;
    int _cellsPerRow = 0;
    float _spacing = -1.0f;
    std::shared_ptr<GameBase::GameObjectPool> _pool;
    engine::Bounds _viewBounds;
    engine::Bounds _contentBounds;
    engine::Vector2 _velocity;
    engine::Vector2 _prevPosition;
    engine::Vector2 _pointerStartLocal;
    engine::Vector2 _contentStartPosition;
    bool _dragging = false;
    static std::array<engine::Vector3, 4> s_corners;
};
