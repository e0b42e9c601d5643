#pragma once

// What the libraries below reach of the scene and render-effect library through their ports: the
// shared overlay material of the UI tools. Installing again is harmless.
void InstallScenesServices();
