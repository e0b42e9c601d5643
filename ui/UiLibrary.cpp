#include "shell/ClientLibrary.h"
#include "ui/UiServices.h"
#include "ui/UiWraps.h"

extern constinit const ClientLibrary kUiLibrary{"ui", InstallUiServices, RegisterUiLibraryComponents, AddUiWraps};
