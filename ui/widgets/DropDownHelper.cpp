/*
 * Collects text options and passes them, with value reads and writes, to the dropdown on the same
 * object. The control is looked up on first use and kept in a handle; without one, writes do
 * nothing and the value reads as 0. OnStart connects the change event to OnOptionsChanged, and
 * OnDestroy disconnects it.
 */
#include "ui/widgets/DropDownHelper.h"

#include "engine/world/SceneObject.h"

engine::Dropdown* DropDownHelper::Dropdown() {
    if (!m_Dropdown) m_Dropdown.Reset(Owner().Get<engine::Dropdown>());
    return m_Dropdown.Get();
}

// To list A and B once each, add A with clear and without apply, then B with apply only.
void DropDownHelper::AddOption(const std::string& text, bool clear, bool apply) {
    if (clear && !m_Options.empty()) m_Options.clear();
    m_Options.push_back({text, nullptr});
    if (!apply) return;
    if (engine::Dropdown* control = Dropdown()) control->AddOptions(m_Options);
}

int DropDownHelper::GetDropDownValue() {
    engine::Dropdown* control = Dropdown();
    return control ? control->Value() : 0;
}

void DropDownHelper::SetValue(int index) {
    if (engine::Dropdown* control = Dropdown()) control->SetValue(index);
}

void DropDownHelper::OnStart() {
    engine::Dropdown* control = Dropdown();
    if (!control) return;
    // The control may outlive this component: the listener checks it is still there.
    engine::Handle<DropDownHelper> self(this);
    listener_ = control->onValueChanged.Add([self](int index) {
        if (DropDownHelper* helper = self.Get())
            if (helper->OnOptionsChanged) helper->OnOptionsChanged(index);
    });
    // Remembers the control that holds listener_, because Dropdown() may look up another one later
    // and the key belongs to this one.
    subscribed_.Reset(control);
}

void DropDownHelper::OnDestroy() {
    if (engine::Dropdown* control = subscribed_.Get()) control->onValueChanged.Remove(listener_);
}
