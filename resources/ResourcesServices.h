#pragma once

// Installs what the resource layer offers the libraries below it: the resource facade, the bundle
// module and the resource update as the shell reaches them, the resource-update screen for the
// web configuration, the facade as the configuration source (when none is set), the managers
// "ResourceManager" and "BundleManager" and the pool module. The composition layer calls it at
// start; registering again is harmless.
void InstallResourcesServices();
