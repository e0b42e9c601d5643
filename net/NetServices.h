#pragma once

// Installs what the network client offers the libraries below it: the server clock, the HTTP
// downloader, the SDK bridge (as the shell and the client configuration reach it) and the message
// module of the game manager. The composition layer calls it at start; registering again is
// harmless.
void InstallNetServices();
