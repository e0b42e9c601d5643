#pragma once

// Fills the shell's slots of the device tools (the word filter, the device tool, the extended
// stored preferences) and installs the game modules of the tick timers and the frame actions.
void InstallDeviceServices();
