/*
 * Divides the object's rectangle evenly into grid cells at start.
 */
#include "ui/scroll/AutoLayoutGridView.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"

void AutoLayoutGridView::OnStart() {
    const engine::RectTransform* rect = Owner().Get<engine::RectTransform>();
    engine::GridLayout* grid = Owner().Get<engine::GridLayout>();
    // No columns or rows leaves the cells as they are.
    if (!rect || !grid || col == 0 || row == 0) return;
    const engine::Rect r = rect->LocalRect();
    // A 600x400 rectangle with 3 columns and 2 rows gives 200x200 cells; spacing and padding are
    // not subtracted.
    grid->SetCellSize({r.width / static_cast<float>(col), r.height / static_cast<float>(row)});
}
