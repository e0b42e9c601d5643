#pragma once

// Fills the slots of lower libraries that the UI root answers: the tween components' screen scales
// and UI camera. Called by the composition layer.
void InstallUiServices();
