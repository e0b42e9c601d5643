#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class InputField;
}

// Holds a text field to a length that scripts set (UTF-16 code units; 0 or less for none): a text
// longer than it is cut back when editing ends, never between the halves of a surrogate pair.
class UICharLimit : public engine::Component {
  public:
    int32_t CharLimit = 0;
    engine::Handle<engine::InputField> _input;

    // Records the limit and raises the field's own typing limit to it when that is lower.
    void SetCharLimit(int32_t limit);
    // Subscribes to the field's end of edit once (also when scripts call it).
    void OnEnable() override;
    void OnEndEdit(const std::string& text);

    // The first `limit` UTF-16 units of the text, one less when the cut would split a pair.
    static std::string Cut(const std::string& text, int32_t limit);

  private:
    bool subscribed_ = false;
};
