#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

// Lets scripts fill the dropdown of its object with text options, read and set the chosen index
// and hear about a new choice. Options are collected here and appended to the control on request;
// nothing here removes the control's own options.
class DropDownHelper : public engine::Component {
  public:
    // clear empties the collected options first; apply appends every collected option, in order,
    // to the control (which keeps what it already lists).
    void AddOption(const std::string& text, bool clear, bool apply);
    int GetDropDownValue();
    void SetValue(int index);

    void OnStart() override;
    void OnDestroy() override;

    // Called with the new index when the control reports a new choice.
    std::function<void(int)> OnOptionsChanged;
    // What a script assigned to OnOptionsChanged, read back by scripts.
    shell::ScriptValue onOptionsChangedValue;

    const std::vector<engine::Dropdown::OptionData>& Options() const { return m_Options; }

  private:
    engine::Dropdown* Dropdown();

    std::vector<engine::Dropdown::OptionData> m_Options;
    engine::Handle<engine::Dropdown> m_Dropdown;
    engine::Handle<engine::Dropdown> subscribed_;
    engine::ListenerKey listener_;
};
