#pragma once
#include "shell/ScriptValue.h"

// The fade and waiting services as scripts receive them: plain objects, shared with the script
// state (PanelManagersWrap.cpp).
shell::ScriptValue FadeInOutManagerScriptValue();
shell::ScriptValue WaitingPanelManagerScriptValue();
