#pragma once

// Installs what the configuration layer offers the shell (the localised texts and language choice,
// the server and configuration texts, the client configuration with its file cipher). The
// composition layer calls it at start; registering again is harmless.
void InstallConfigServices();
