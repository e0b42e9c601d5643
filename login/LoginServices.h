#pragma once

// Installs what the login flow offers the libraries below it: the manager "LoginManager", the login
// manager, waiting panel, fade and message boxes as the shell reaches them, the login manager's
// answers to the message handlers, and the resource-update panel for the update. The composition
// layer calls it at start; registering again is harmless.
void InstallLoginServices();
