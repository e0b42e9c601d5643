#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Object.h"

class DollControl;
namespace engine {
class Transform;
}

// One player model shown as a doll placed straight in a UI panel (layer "UI", no render texture);
// the shared instance keeps track of the model shown and releases its doll.
class ShowCharacterModel : public engine::Object {
  public:
    static ShowCharacterModel& GetInst();
    // Forgets the shared instance (a new run or test).
    static void ResetShared();

    void ShowPlayerModel(const std::string& modelName, int32_t modelScale, const std::string& objName,
                         engine::Transform* parent);
    void HidePlayerModel();

    DollControl* Doll() const { return m_Doll.Get(); }
    const std::optional<std::string>& ModelName() const { return m_ModelName; }

  private:
    engine::Handle<DollControl> m_Doll;
    std::optional<std::string> m_ModelName;
};
