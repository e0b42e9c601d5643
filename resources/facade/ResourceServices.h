#pragma once

// Installs the resource layer's answers to the shell's ports (the facade as the game manager and
// the script accessors reach it), and the facade as the configuration source when none is set. The
// composition layer calls it at start; tests may too.
void InstallResourceServices();
