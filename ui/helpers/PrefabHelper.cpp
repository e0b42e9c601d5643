/*
 * Fills a container with items by reusing its children in order, copying the prefab for missing
 * ones and hiding the surplus. CheckAndCreateObjs drives this, and every shown item goes through
 * CallItem to the script function. The custom value it stores is also what a later UpdateItem
 * passes on.
 */
#include "ui/helpers/PrefabHelper.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

engine::GridLayout* PrefabHelper::Grid() {
    if (!grid) grid.Reset(Owner().Get<engine::GridLayout>());
    return grid.Get();
}

void PrefabHelper::CallItem(engine::SceneObject* item, int32_t index) {
    // The local copy keeps the function alive if the script replaces onInitializeItemLua during
    // the call.
    const std::shared_ptr<shell::ScriptFunction> fn = onInitializeItemLua;
    if (!fn || !fn->IsAlive()) return;
    shell::ScriptValues args;
    // The script receives self only when one is set, then the item, its zero-based index and the
    // custom value.
    if (!std::holds_alternative<std::monostate>(selfTable)) args.push_back(selfTable);
    args.emplace_back(engine::Handle<engine::Object>(item));
    args.emplace_back(static_cast<double>(index));
    args.emplace_back(static_cast<double>(customValue));
    fn->Call(args);
}

engine::SceneObject* PrefabHelper::MakeCopy() {
    engine::SceneObject* prefab = prefabObj.Get();
    if (!prefab) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*prefab, &GetTransform());
    if (!copy) return nullptr;
    engine::Transform& t = copy->GetTransform();
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition(engine::Vector3::zero);
    t.SetLocalScale(engine::Vector3::one);
    // The sibling index is read after parenting, so a fourth child gets the suffix 3.
    copy->SetName(prefab->GetName() + std::to_string(t.SiblingIndex()));
    return copy;
}

void PrefabHelper::CheckAndCreateObjs(int32_t count, int32_t value) {
    customValue = value;
    if (hasGrid)
        if (engine::GridLayout* g = Grid())
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform())) {
                const engine::Vector2 cell = g->CellSize(), spacing = g->Spacing();
                engine::Vector2 size = rect->SizeDelta();
                // Zero horizontal spacing marks a single column. Three cells of 100 with spacing
                // 10 give 110 * 3 - 10 = 320, with no gap after the last.
                if (spacing.x == 0) {
                    size.y = (cell.y + spacing.y) * static_cast<float>(count) - spacing.y;
                    rect->SetSizeDelta(size);
                } else if (spacing.y == 0) {
                    size.x = (cell.x + spacing.x) * static_cast<float>(count) - spacing.x;
                    rect->SetSizeDelta(size);
                }
            }
    // Counted once, because MakeCopy adds children while the loop runs.
    const int32_t existing = GetTransform().ChildCount();
    if (existing < count) {
        for (int32_t i = 0; i < count; ++i) {
            engine::SceneObject* item = i < existing ? &GetTransform().Child(i)->Owner() : MakeCopy();
            if (!item) continue;
            item->SetActive(true);
            CallItem(item, i);
        }
        return;
    }
    for (int32_t i = 0; i < existing; ++i) {
        engine::Transform* child = GetTransform().Child(i);
        if (!child) continue;
        if (i < count) {
            child->Owner().SetActive(true);
            CallItem(&child->Owner(), i);
        } else {
            child->Owner().SetActive(false);
        }
    }
}

void PrefabHelper::UpdateItem(int32_t index) {
    if (!onInitializeItemLua) return;
    if (engine::Transform* child = GetTransform().Child(index)) CallItem(&child->Owner(), index);
}

void PrefabHelper::ResetObjPos(int32_t count) {
    // Stops at the smaller of count and the number of children.
    for (int32_t i = 0; i < count && i < GetTransform().ChildCount(); ++i) {
        engine::Transform* child = GetTransform().Child(i);
        if (child->Parent() != &GetTransform()) child->SetParent(&GetTransform(), false);
        child->SetLocalPosition(engine::Vector3::zero);
        child->SetLocalScale(engine::Vector3::one);
    }
}
