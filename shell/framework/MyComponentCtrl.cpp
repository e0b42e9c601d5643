/*
 * Keeps one shared record of scene objects by name. Carrier finds or makes an object, Finish
 * records it and can keep it across scene changes, and Recorded looks it up again. DestoryObj and
 * DestoryAllObj destroy recorded objects and forget their entries.
 */
#include "shell/framework/MyComponentCtrl.h"

#include <algorithm>

MyComponentCtrl::Record& MyComponentCtrl::Objects() {
    static Record objects;
    return objects;
}

MyComponentCtrl::Record::iterator MyComponentCtrl::FindRecord(const std::string& name) {
    auto& objects = Objects();
    return std::find_if(objects.begin(), objects.end(), [&](const auto& e) { return e.first == name; });
}

engine::SceneObject* MyComponentCtrl::Carrier(const std::string& name, bool findGlobal,
                                              engine::SceneObject* parent, bool setParent) {
    if (findGlobal) {
        if (auto* found = engine::Runtime::Current().FindActive(name)) return found;
        auto* made = engine::SceneObject::Create(name);
        if (parent && setParent) made->GetTransform().SetParent(&parent->GetTransform(), true);
        return made;
    }
    // Without the global search the parent itself is the carrier and setParent plays no part; an
    // object is created only when there is no parent.
    return parent ? parent : engine::SceneObject::Create(name);
}

void MyComponentCtrl::Finish(const std::string& name, engine::SceneObject& carrier, bool dontDestroy) {
    if (dontDestroy) engine::Runtime::Current().KeepAcrossScenes(carrier);
    // The first object recorded under a name stays: a second call with another carrier leaves the
    // entry as it was.
    if (FindRecord(name) == Objects().end())
        Objects().emplace_back(name, engine::Handle<engine::SceneObject>(&carrier));
}

engine::SceneObject* MyComponentCtrl::Recorded(const std::string& name) {
    auto it = FindRecord(name);
    return it == Objects().end() ? nullptr : it->second.Get();
}

void MyComponentCtrl::DestoryObj(const std::string& name) {
    auto it = FindRecord(name);
    if (it == Objects().end()) return;
    // The entry is erased even when its handle no longer yields an object.
    if (auto* o = it->second.Get()) engine::Runtime::Current().Destroy(o);
    Objects().erase(it);
}

void MyComponentCtrl::DestoryAllObj() {
    for (auto& [name, object] : Objects())
        if (auto* o = object.Get()) engine::Runtime::Current().Destroy(o);
    // Cleared after the loop, so the record does not shrink while it is being walked.
    Objects().clear();
}
