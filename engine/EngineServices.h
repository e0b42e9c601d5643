#pragma once

// The engine's services the composition installs: the GL backend the passes draw through (its
// context made only when pixels are first needed).
void InstallEngineServices();
