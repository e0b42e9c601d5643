/*
 * Turns a continuous scroll view into pages by steering its scrollbar value. InitPages must run
 * first: it finds the view and bar, hooks pointer down and up, and computes each page's resting
 * value and band. A release or a click then only picks targetValue and sets isMoving; OnUpdate
 * does the actual movement frame by frame and tells the bottom items which page is selected.
 * Pressing the pointer clears isMoving, so a glide never fights the finger.
 */
#include "ui/widgets/scroll/PageScrollTool.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/base/Error.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Slider.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "resources/files/FriendChatTools.h"
#include "ui/scroll/ListSupport.h"
#include "ui/scroll/ReScrollRect.h"

void PageScrollTool::InitPages(int32_t count) {
    ReScrollRect* view = Owner().Get<ReScrollRect>();
    if (!view) throw engine::Error("PageScrollTool on " + Owner().GetName() + " has no ReScrollRect");
    pageScrollView.Reset(view);
    // A bar already held is kept on a repeated call; otherwise the horizontal bar is preferred to
    // the vertical one.
    if (!pageScrollbar)
        pageScrollbar.Reset(view->HorizontalScrollbar() ? view->HorizontalScrollbar()
                                                        : view->VerticalScrollbar());
    // The view stores these callbacks and may outlive this component, so they hold a handle and
    // check it instead of capturing a bare pointer.
    engine::Handle<PageScrollTool> self(this);
    view->OnPointerUp = [self] {
        if (PageScrollTool* tool = self.Get()) tool->OnPageDragEnd();
    };
    view->OnPointerDown = [self] {
        if (PageScrollTool* tool = self.Get()) tool->OnPageDragBegin();
    };
    BuildPages(count);
    pageCount = count;
    if (engine::Transform* parent = bottomParent.Get()) {
        // The old bottom items go first, so that calling InitPages again does not leave two rows.
        FriendChatTools::DeleteAllChilds(&parent->Owner());
        bottomItems.clear();
        if (engine::SceneObject* prefab = bottomPrefab.Get())
            for (int32_t i = 0; i < count; ++i) {
                engine::SceneObject* item = engine::Instantiate(*prefab, parent);
                if (!item) continue;
                item->GetTransform().SetLocalPosition(engine::Vector3::zero);
                item->GetTransform().SetLocalScale(engine::Vector3::one);
                // Keyed by page, not appended: if a copy could not be made, the later items still
                // keep their own page numbers.
                bottomItems[i].Reset(item);
                lists::CallScript(onInitBottomItemLua, selfTable, {lists::Arg(item), static_cast<double>(i)});
            }
    }
    if (count > 0) AnnouncePage(0);
}

void PageScrollTool::BuildPages(int32_t count) {
    pagePositions.clear();
    pageRanges.clear();
    if (count <= 0) return;
    if (count == 1) {
        pagePositions.push_back(0);
        pageRanges[0] = {0, 1};
        return;
    }
    // The end pages rest at 0 and 1, so there are count - 1 steps. With 5 pages the step is 0.25:
    // page 1 rests at 0.25 with the band 0.125 to 0.375, and page 0 is cut to 0 to 0.125. One page
    // is handled above, as it would divide by zero.
    const float step = 1.0f / static_cast<float>(count - 1);
    for (int32_t i = 0; i < count; ++i) {
        const float p = step * static_cast<float>(i);
        PageRange range{p - step / 2, p + step / 2};
        if (i == 0) range.min = 0;
        if (i == count - 1) range.max = 1;
        pagePositions.push_back(p);
        pageRanges[p] = range;
    }
}

void PageScrollTool::AnnouncePage(int32_t page) {
    currentPage = page;
    for (const auto& [index, item] : bottomItems)
        lists::CallScript(OnShowBottomItemLua, selfTable,
                          {lists::Arg(item.Get()), static_cast<double>(index), index == page});
}

void PageScrollTool::OnPageDragEnd() {
    if (engine::Scrollbar* bar = pageScrollbar.Get()) {
        // A release at the very start, or pulled past either end, belongs to the end page: the
        // value is kept inside the bar, and the first page's band takes its start.
        const float v = std::clamp(bar->Value(), 0.0f, 1.0f);
        // Neighbouring bands share an edge, and the upper edge is inclusive. With 5 pages, 0.3
        // goes to the page at 0.25, and exactly 0.125 stays with page 0.
        for (const auto& [position, range] : pageRanges)
            if ((range.min < v || (range.min == 0 && v == 0)) && v <= range.max) {
                targetValue = position;
                break;
            }
    }
    isMoving = true;
    // The glide after a release starts from rest, without speed left over from an interrupted one.
    smoothVelocity = 0;
}

void PageScrollTool::GlideTo(int32_t page) {
    targetValue = pagePositions[static_cast<size_t>(page)];
    isMoving = true;
}

// "Left" steps to the next higher page and does nothing on the last one. The second test matters
// because SetSelectPage stores any number unchecked, and GlideTo indexes pagePositions without a
// check.
void PageScrollTool::OnLeftClick() {
    if (currentPage < pageCount - 1 && currentPage + 1 >= 0) GlideTo(currentPage + 1);
}

void PageScrollTool::OnRightClick() {
    if (currentPage > 0 && currentPage - 1 < pageCount) GlideTo(currentPage - 1);
}

void PageScrollTool::OnBottomClick(int32_t page) {
    AnnouncePage(page);
    if (page < 0 || page >= static_cast<int32_t>(pagePositions.size()))
        throw engine::Error("PageScrollTool has no page " + std::to_string(page));
    GlideTo(page);
}

void PageScrollTool::OnUpdate() {
    if (!isMoving) return;
    engine::Scrollbar* bar = pageScrollbar.Get();
    if (!bar) return;
    const float v = bar->Value();
    // Exact float comparison works here because targetValue is copied from pagePositions or from
    // the equal keys of pageRanges, never recomputed. A target left from another page count may
    // match nothing and gives -1, which selects no bottom item.
    auto it = std::find(pagePositions.begin(), pagePositions.end(), targetValue);
    const int32_t target = it == pagePositions.end() ? -1 : static_cast<int32_t>(it - pagePositions.begin());
    if (std::fabs(v - targetValue) < kArrival) {
        bar->SetValue(targetValue);
        isMoving = false;
        // A glide that arrives in its first frame (a release next to another page) still tells
        // the page it lands on.
        if (target != currentPage) AnnouncePage(target);
        return;
    }
    bar->SetValue(engine::Mathf::SmoothDamp(v, targetValue, smoothVelocity, kSmoothTime,
                                            engine::Mathf::Infinity, engine::Clock::Delta()));
    // Runs on each frame of the glide, so scripts hear the same page repeatedly and must tolerate
    // that.
    AnnouncePage(target);
}

engine::SceneObject* PageScrollTool::BottomItem(int32_t page) const {
    auto it = bottomItems.find(page);
    return it == bottomItems.end() ? nullptr : it->second.Get();
}
