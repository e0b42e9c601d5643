#pragma once

// Installs what the camera library offers below it: the camera module that the game manager
// registers as "CameraModule". The composition layer calls it at start; installing again is
// harmless.
void InstallCameraServices();
