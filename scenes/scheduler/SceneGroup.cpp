/*
 * Keeps an ordered set of shared scene records and does to all of them what a switch needs:
 * combine, test, show or hide, load and unload. Add is the one way in, so its checks for null and
 * duplicates hold for the set operations too, which build their results through it.
 */
#include "scenes/scheduler/SceneGroup.h"

#include <algorithm>

const std::shared_ptr<SceneGroup>& SceneGroup::Empty() {
    static const std::shared_ptr<SceneGroup> empty = std::make_shared<SceneGroup>();
    return empty;
}

bool SceneGroup::Contains(const SceneRecord& record) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& r) { return r.get() == &record; });
}

void SceneGroup::Add(std::shared_ptr<SceneRecord> record) {
    if (record && !Contains(*record)) scenes_.push_back(std::move(record));
}

// The name must belong to a record already added; an unknown one leaves the earlier main scene in
// place.
void SceneGroup::SetMainScene(const std::string& name) {
    for (const auto& record : scenes_)
        if (record->Name() == name) {
            mainScene_ = record;
            return;
        }
}

std::shared_ptr<SceneGroup> SceneGroup::Union(const SceneGroup& first,
                                              std::shared_ptr<SceneGroup> target) const {
    if (!target) target = std::make_shared<SceneGroup>();
    // Copies first, since target may be first itself.
    const Records firstScenes = first.scenes_;
    for (const auto& record : firstScenes)
        target->Add(record);
    for (const auto& record : scenes_)
        target->Add(record);
    return target;
}

std::shared_ptr<SceneGroup> SceneGroup::Intersect(const SceneGroup& other) const {
    auto result = std::make_shared<SceneGroup>();
    for (const auto& record : scenes_)
        if (other.Contains(*record)) result->Add(record);
    return result;
}

// With A, B here and B, C in other, the result is A, C.
std::shared_ptr<SceneGroup> SceneGroup::SymmetricDifference(const SceneGroup& other) const {
    auto result = std::make_shared<SceneGroup>();
    for (const auto& record : scenes_)
        if (!other.Contains(*record)) result->Add(record);
    for (const auto& record : other.scenes_)
        if (!Contains(*record)) result->Add(record);
    return result;
}

// True for a group without records, so such a group needs no load.
bool SceneGroup::IsAllLoaded() const {
    return std::all_of(scenes_.begin(), scenes_.end(), [](const auto& r) { return r->IsLoaded(); });
}

// Records at 1, 0.5 and 0 give 0.5; the early return avoids dividing by a count of zero.
float SceneGroup::Progress() const {
    if (scenes_.empty()) return 1.0f;
    float sum = 0;
    for (const auto& record : scenes_)
        sum += record->Progress();
    return sum / static_cast<float>(scenes_.size());
}

void SceneGroup::SetActive(bool active) {
    for (const auto& record : scenes_)
        record->SetRootsActive(active);
}

void SceneGroup::UnloadAll() {
    for (const auto& record : scenes_)
        record->Unload();
}

// Self is taken by value so that the group outlives the waits. A record that fails to load does
// not stop the loop; its IsLoaded stays false.
engine::Routine SceneGroup::LoadRoutine(std::shared_ptr<SceneGroup> self) {
    // A copy: the registry may change while a record loads.
    const Records records = self->scenes_;
    for (const auto& record : records) {
        if (record->IsLoaded()) continue;
        engine::Routine load = SceneRecord::LoadRoutine(record);
        co_await load;
    }
}
