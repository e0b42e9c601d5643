#pragma once

// Installs what the UI library offers the libraries below it: the UI root's camera for the shell's
// accessors and the tween components, the screen scales for the tween components, and the UI root's
// asset tables read once the resource facade is ready. The composition
// layer calls it at start; registering again is harmless.
void InstallUiServices();
