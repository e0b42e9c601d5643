#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"
#include "ui/scroll/ListSupport.h"

namespace engine {
class GridLayout;
class Image;
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace engine
namespace GameBase {
class GameObjectPool;
class PoolCtrl;
}  // namespace GameBase

// One item of the equal-cell list: its index (its position in the list's records), the pooled
// cell that shows it while it is in the window, and whether the cell must be filled again.
struct WarpContentItem {
    int32_t index = 0;
    engine::Handle<GameBase::PoolCtrl> poolCtrl;
    bool needRefresh = true;
};

// A virtual grid or list of equal cells over the content of a scroll view: one record per item,
// and pooled cells only for the records in a window of viewCount lines from the first visible
// line. Lines are rows (vertical) or columns (horizontal) of maxPerLine cells. The window follows
// the scroll view's value changes; scripts fill each cell that receives an object or is marked.
// A press anywhere on the screen and the rest after it are reported; with CanLerp the content
// eases after the release so the child nearest to the anchor lands on it.
//
// The window moves by the records that leave and enter it, never by all records: the records
// that hold cells are a known range, so a change of the first line, a refresh pass and the count
// changes touch only that range and the new window, in increasing position as the full walk did.
class UIWarpContent : public engine::Component,
                      public lists::ListCallbacks<std::function<void(engine::SceneObject*, int32_t)>> {
  public:
    enum class Arrangement { Horizontal = 0, Vertical = 1, Other = 2 };
    enum class LerpType { Horizontal = 0, Vertical = 1, Both = 2 };
    using ScriptFunctionPtr = lists::ScriptFunctionPtr;

    UIWarpContent();

    // Configuration.
    bool deleteLastSpace = false;
    bool CanLerp = false;
    Arrangement arrangement = Arrangement::Horizontal;
    LerpType lerpType = LerpType::Both;
    int32_t maxPerLine = 1;
    float cellWidth = 200;
    float cellHeight = 200;
    float cellWidthSpace = 0;
    float cellHeightSpace = 0;
    int32_t viewCount = 5;
    int32_t FixMaxCount = 5;
    int32_t visibleCount = 1;
    float offsetForVisible = 0;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::SceneObject> goItemPrefab;
    bool notIndexingAuto = false;
    bool ChangeItemSize = false;

    // Script operations.
    void Init(int32_t count);
    void AddInitFunction(shell::ScriptValue table) { initTable = std::move(table); }
    void UpdateItem(int32_t index);
    void setUpdateRectItem(int32_t line);
    void AddItem(int32_t index);
    void ClearItems();
    void DelItem(int32_t index);
    engine::Vector3 getLocalPositionByIndex(int32_t index) const;
    void ContentPosY(float y);
    void ResetPos();
    void Refresh();
    void AimAtFirstPos(int32_t n);
    void AimAtEndPos(int32_t n);
    void AimAtLastPos(int32_t lastCount, int32_t count, engine::Vector2 lastPos);
    void AimAtCenterPos(int32_t n);
    void SetItemInView(int32_t index);

    int32_t GetCurrentScrollPerLineIndex() const { return curLineIndex; }
    int32_t GetCurrentLerpIndex() const { return settle.currentLerpIndex; }

    // What owners and tests read.
    int32_t ItemCount() const { return itemCount; }
    const std::vector<WarpContentItem>& Items() const { return items; }
    const std::shared_ptr<GameBase::GameObjectPool>& Pool() const { return pool; }
    const std::string& PoolName() const { return poolName; }
    bool IsBuilt() const { return built; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

  private:
    void Rebuild();
    void ShowItem(WarpContentItem& item);
    void HideItem(WarpContentItem& item);
    int32_t CalcLineIndex() const;
    void UpdateContentSize();
    bool CheckCanAim(int32_t n);
    void ScrollToPos(float pos);
    float GetScrollbarValue() const;
    void OnScrollValueChanged();
    void MarkShownFrom(int32_t index);
    void FillCell(WarpContentItem& item);
    // Lines and cell steps as the layout uses them: at least one cell per line.
    int32_t PerLine() const { return maxPerLine < 1 ? 1 : maxPerLine; }

    shell::ScriptValue initTable;
    bool isCreated = false;
    bool isInited = false;
    bool built = false;
    int32_t initCount = 0;
    int32_t itemCount = 0;
    int32_t curLineIndex = -1;
    std::vector<WarpContentItem> items;
    bool needRefresh = true;
    std::shared_ptr<GameBase::GameObjectPool> pool;
    std::string poolName;
    engine::Handle<engine::RectTransform> itemRect;
    engine::Handle<engine::GridLayout> gridLayout;
    engine::Handle<engine::Image> raycastImage;
    engine::ListenerKey scrollKey;
    lists::SettleTracker settle;
    // The records that may hold cells: every record outside [shownBegin, shownEnd) holds none.
    int32_t shownBegin = 0;
    int32_t shownEnd = 0;
};
