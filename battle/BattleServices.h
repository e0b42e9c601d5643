#pragma once

// Installs what the battle, actor and cut-scene library offers the libraries below it: the audio
// manager that the start-up registers as "AudioMgr". The composition layer calls it at start.
void InstallBattleServices();
