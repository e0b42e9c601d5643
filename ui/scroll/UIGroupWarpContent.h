#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"
#include "ui/scroll/ListSupport.h"

namespace engine {
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace engine
namespace GameBase {
class GameObjectPool;
class PoolCtrl;
}  // namespace GameBase

// A vertical list of collapsible groups: each group a header row followed by its item rows, only
// the rows inside the window holding pooled objects (one pool for items, one for headers). An open
// group's header can stick to the top of the window while its items scroll under it. Scripts give
// the item count of every group, open, close, add and delete, and fill every row that is taken
// from a pool or refreshed; a press anywhere and the rest after it are reported, and the content
// may snap its nearest row onto an anchor after the release.
//
// A layout pass costs the rows that enter, stay in or leave the window, not the records: group
// offsets, extents and item counts sit in a tree over the groups, each group keeps the running sums
// of its item heights, and the records holding rows are a short list; the pass visits those and the
// window's records in list order, as a walk over every record would.
class UIGroupWarpContent : public engine::Component,
                           public lists::ListCallbacks<
                               std::function<void(engine::SceneObject*, const std::string&, int32_t, bool)>> {
  public:
    enum class LerpType { Horizontal = 0, Vertical = 1, Both = 2 };
    using ScriptFunctionPtr = lists::ScriptFunctionPtr;

    // One header or item record. A header's index is its group, an item's its flat index among
    // all items (kept current for the rows that are shown and the callbacks; see FlatIndex).
    struct GroupNode {
        int32_t index = 0;
        engine::Handle<GameBase::PoolCtrl> poolCtrl;
        bool hasChildren = false;
        std::vector<GroupNode> children;
        bool IsOpen = false;
        bool isHeader = false;
        float Height = 0;
        float TotalHeight = 0;
        // Flips the flag; a header with children then spans them when open.
        void Toggle(float spacing);
        // The running sums of the children's heights: childSums[j] is the sum before child j.
        std::vector<double> childSums{0.0};
    };

    UIGroupWarpContent();

    bool CanLerp = false;
    bool topHover = true;
    LerpType lerpType = LerpType::Both;
    float cellHeight = 0;
    float headerHeight = 0;
    float heightSpace = 0;
    float viewPixel = 200;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::SceneObject> goItemPrefab;
    engine::Handle<engine::SceneObject> goHeaderPrefab;

    // Script operations.
    void Init(std::vector<int32_t> counts);
    void AddInitFunction(shell::ScriptValue table) { initTable = std::move(table); }
    void AddHeader(int32_t count);
    void AddItem(int32_t group, int32_t count);
    void DelItem(int32_t group, int32_t count);
    void SetGroupOpen(int32_t group, bool open);
    void ClickHeader(int32_t group);
    void RefreshHeader(int32_t group);
    void RefreshGroup(int32_t group);
    void RefreshAll();
    int32_t GetGroupCount(int32_t group) const;
    int32_t GetItemGroupId(int32_t flat) const;
    int32_t GetItemIndexInGroup(int32_t flat) const;
    void ResetPos();

    int32_t GetCurrentLerpIndex() const { return settle.currentLerpIndex; }

    // What owners and tests read.
    const std::vector<GroupNode>& HeaderNodes() const { return headerNodes; }
    std::shared_ptr<GameBase::GameObjectPool> PoolOf(const std::string& templateName) const;
    // The flat index of item j of a group.
    int32_t FlatIndex(int32_t group, int32_t j) const;
    // The records holding rows, as (group, item or -1 for the header), in list order.
    const std::vector<std::pair<int32_t, int32_t>>& ShownRecords() const { return shown; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

  private:
    // Sums over the groups: extent (the running y a group moves on), item count, and the largest
    // reach of a header (its offset within the node plus its total height).
    class GroupTree {
      public:
        void Resize(size_t groups);
        void Set(size_t g, double extent, double reach, int64_t count);
        double OffsetOf(size_t g) const;  // the sum of the extents before g
        int64_t CountBefore(size_t g) const;
        // The group holding that flat item, or -1 past the end.
        int32_t GroupOfItem(int64_t flat) const;
        // The first group whose end (offset + extent) reaches y; groups() when none.
        size_t FirstEndingAtOrAfter(double y) const;
        // The groups before `limit` whose header reaches down to y (offset + total height >= y).
        void ReachingDownTo(double y, size_t limit, std::vector<int32_t>& out) const;
        size_t groups() const { return groups_; }

      private:
        struct Node {
            double extent = 0;
            double reach = -1e300;
            int64_t count = 0;
        };
        void Pull(size_t i);
        void Collect(size_t i, size_t lo, size_t hi, double offset, double y, size_t limit,
                     std::vector<int32_t>& out) const;
        std::vector<Node> nodes_;
        size_t leaves_ = 0;
        size_t groups_ = 0;
    };

    void Rebuild();
    void SetGroupCounts(const std::vector<int32_t>& counts);
    void ResizeGroup(int32_t g, int32_t want);
    void UpdateGroup(int32_t g);
    void UpdateContentSize();
    void LayoutNodes();
    void ShowNode(GroupNode& r, float y);
    void HideNode(GroupNode& r);
    void CallInitializers(GroupNode& r);
    const std::string& TemplateName(const GroupNode& r) const;
    GroupNode* Record(std::pair<int32_t, int32_t> key);
    double Extent(const GroupNode& header) const;
    bool Valid(int32_t group) const { return group >= 0 && group < static_cast<int32_t>(headerNodes.size()); }

    shell::ScriptValue initTable;
    std::vector<int32_t> initCounts;
    bool isCreated = false;
    bool isInited = false;
    bool counted = false;
    std::map<std::string, std::shared_ptr<GameBase::GameObjectPool>> poolDict;
    std::vector<std::string> poolNames;
    std::vector<GroupNode> headerNodes;
    std::string itemName, headerName;
    GroupTree tree;
    int64_t openItems = 0;
    std::vector<std::pair<int32_t, int32_t>> shown;
    std::vector<std::pair<int32_t, int32_t>> scratch;
    std::vector<std::pair<int32_t, int32_t>> held;
    struct Place {
        std::pair<int32_t, int32_t> key;
        float y;
    };
    std::vector<Place> places;
    std::vector<int32_t> candidates;
    engine::ListenerKey scrollKey;
    lists::SettleTracker settle;
};
