#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

// Gives component singletons a carrier object of their own ("_PanelManager", ...) and remembers
// every carrier by name for the run.
class MyComponentCtrl : public engine::Component {
  public:
    // findGlobal: the active object of that name, else a new one (made a child of parent when
    // parent is given and setParent is set). Otherwise parent itself when given, else a new object
    // of that name. The carrier's T is taken or attached; dontDestroy keeps the carrier across scene
    // loads. The first carrier of a name is the one recorded.
    template <class T>
    static T* Attach(const std::string& name, bool findGlobal, engine::SceneObject* parent = nullptr,
                     bool setParent = true, bool dontDestroy = false) {
        engine::SceneObject* carrier = Carrier(name, findGlobal, parent, setParent);
        T* component = carrier->GetOrAdd<T>();
        Finish(name, *carrier, dontDestroy);
        return component;
    }
    // Destroys the carrier recorded under name and forgets it.
    static void DestoryObj(const std::string& name);
    // Destroys every recorded carrier still alive, in the order recorded, and empties the record.
    static void DestoryAllObj();
    static engine::SceneObject* Recorded(const std::string& name);

  private:
    static engine::SceneObject* Carrier(const std::string& name, bool findGlobal, engine::SceneObject* parent,
                                        bool setParent);
    static void Finish(const std::string& name, engine::SceneObject& carrier, bool dontDestroy);
    using Record = std::vector<std::pair<std::string, engine::Handle<engine::SceneObject>>>;
    static Record& Objects();
    static Record::iterator FindRecord(const std::string& name);
};
