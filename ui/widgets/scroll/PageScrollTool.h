#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

namespace engine {
class SceneObject;
class Scrollbar;
class Transform;
}  // namespace engine
class ReScrollRect;

// The band of scrollbar values of one page: min < v <= max.
struct PageRange {
    float min = 0;
    float max = 0;
};

// A pager over the ReScrollRect on its object: the scrollbar's range is divided into equal pages, a
// released drag glides to the page under the scrollbar's value, the arrow operations step a page,
// and a row of bottom items (one per page, made from a template) hears which page is selected.
class PageScrollTool : public engine::Component {
  public:
    using ScriptFunctionPtr = std::shared_ptr<shell::ScriptFunction>;

    engine::Handle<engine::Transform> bottomParent;
    engine::Handle<engine::SceneObject> bottomPrefab;
    ScriptFunctionPtr onInitBottomItemLua;
    ScriptFunctionPtr OnShowBottomItemLua;

    // Throws engine::Error on an object without a ReScrollRect.
    void InitPages(int32_t count);
    void SetSelf(shell::ScriptValue table) { selfTable = std::move(table); }
    void OnLeftClick();
    void OnRightClick();
    // Throws engine::Error for an index that is no page (after the announcement).
    void OnBottomClick(int32_t page);
    void SetSelectPage(int32_t page) { currentPage = page; }

    void OnUpdate() override;

    // What owners and tests read.
    int32_t CurrentPage() const { return currentPage; }
    int32_t PageCount() const { return pageCount; }
    const std::vector<float>& PagePositions() const { return pagePositions; }
    const std::map<float, PageRange>& PageRanges() const { return pageRanges; }
    float TargetValue() const { return targetValue; }
    bool IsMoving() const { return isMoving; }
    engine::SceneObject* BottomItem(int32_t page) const;

    static constexpr float kSmoothTime = 0.1f;
    static constexpr float kArrival = 0.01f;

  private:
    void OnPageDragBegin() { isMoving = false; }
    void OnPageDragEnd();
    void BuildPages(int32_t count);
    void AnnouncePage(int32_t page);
    void GlideTo(int32_t page);

    engine::Handle<ReScrollRect> pageScrollView;
    engine::Handle<engine::Scrollbar> pageScrollbar;
    shell::ScriptValue selfTable;
    int32_t pageCount = 0;
    int32_t currentPage = 0;
    std::vector<float> pagePositions;
    std::map<float, PageRange> pageRanges;
    std::map<int32_t, engine::Handle<engine::SceneObject>> bottomItems;
    float targetValue = 0;
    bool isMoving = false;
    float smoothVelocity = 0;
};
