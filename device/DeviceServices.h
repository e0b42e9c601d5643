#pragma once

// Installs what the device library gives the shell: the two tick-timer game modules
// ("NormalScriptTimer", "ScalableScriptTimer"). The composition layer calls it at start.
void InstallDeviceServices();
