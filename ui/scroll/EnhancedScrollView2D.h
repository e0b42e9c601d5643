#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/world/Component.h"
#include "engine/world/Routine.h"
#include "shell/ScriptValue.h"
#include "ui/scroll/ListSupport.h"

namespace engine {
class SceneObject;
}
class ReScrollRect;

// A ring of slot objects, the component's children, that shows a window of data entries: the first
// and last child are hidden entry positions just outside the window, every other child shows one
// entry. A step moves every slot object to its ring neighbour's anchored position and scale (two
// tweens of the step's length), hides the one that leaves and fills the one that enters. Steps
// come from swipes on the scroll view, from OnButtonClicked and from OnItemClicked. No object is
// ever made or destroyed: the children serve any number of entries.
class EnhancedScrollView2D : public engine::Component {
  public:
    enum class MoveDir { Next = 1, Prev = 2 };
    enum class DirType { Horizontal = 1, Vertical = 2 };

    struct SlotItem {
        int32_t slot = 0;
        int32_t targetSibling = 0;
        int32_t dataIndex = -1;
        engine::Handle<engine::SceneObject> obj;
        engine::Handle<engine::SceneObject> prevObj;
        engine::Handle<engine::SceneObject> nextObj;
    };
    struct SlotLayout {
        engine::Vector2 pos;
        engine::Vector2 size;
    };

    int32_t selectIndex = 0;
    lists::ScriptFunctionPtr onInitializeItemLua;
    lists::ScriptFunctionPtr onItemSelectedLua;
    engine::Handle<ReScrollRect> scrollRect;
    float mDuration = 0.3f;
    float mRate = 2;
    bool shouldFilter = false;
    DirType m_dirType = DirType::Vertical;

    void InitItems(int32_t count);
    void OnButtonClicked(int32_t dir) { MoveStep(static_cast<MoveDir>(dir)); }
    void OnItemClicked(const std::string& name);
    bool GetMoveFlag() const { return mIsMoving; }
    void SetSelf(shell::ScriptValue self) { mSelf = std::move(self); }

    void OnCreate() override;
    void OnEnable() override { mIsMoving = false; }
    void OnDisable() override;
    void OnUpdate() override;

    // The drags of the scroll view (set on it at creation).
    void HandlePointerDown();
    void HandlePointerUp();

    // What owners and tests read.
    const std::vector<SlotItem>& Items() const { return mItems; }
    // The data indices of the visible entries, in window order.
    std::vector<int32_t> Window() const;
    int32_t StepCount() const { return mStepCount; }
    float StepDuration() const { return mStepCount >= 2 ? mDuration / mRate : mDuration; }

  private:
    void MoveStep(MoveDir dir);
    int32_t GetEnterDataIndex(MoveDir dir) const;
    void NotifySelected(bool selected);
    void FinishStep(bool mayContinue = true);
    void RestoreLayout();
    void SkipEmptyHead();
    engine::Routine ContinueMove();
    engine::Vector2 PointerPosition() const;
    SlotItem* Record(size_t i) { return i < mItems.size() ? &mItems[i] : nullptr; }
    int32_t RingSize() const { return std::max(mDataCount, mMinCount); }

    std::vector<SlotItem> mItems;
    // Indices into mItems.
    std::vector<size_t> mShowItems;
    std::vector<SlotLayout> mSlotLayouts;
    size_t mTailItem = 0;
    engine::Vector2 mTailPos;
    size_t mHeadItem = 0;
    engine::Vector2 mHeadPos;
    bool mIsMoving = false;
    float mMoveTime = 0;
    MoveDir mMoveDir = MoveDir::Next;
    int32_t mDataCount = 8;
    int32_t mMinCount = 5;
    engine::Vector2 mPressPos;
    engine::Vector2 mReleasePos;
    int32_t mStepCount = 1;
    int32_t mStepDone = 0;
    shell::ScriptValue mSelf;
};
