#pragma once

// Installs what the script host offers the libraries below it: the managers "LuaManager" and
// "PanelManager", the panels as the shell reaches them, the player's and guild's records with the
// role controller for the message handlers, and the role controller's game module. The
// composition layer calls it at start; registering again is harmless.
void InstallScriptServices();
