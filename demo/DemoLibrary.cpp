/*
 * Defines the "demo" library entry, which joins the component and script-class registration
 * functions.
 */
#include "demo/DemoComponents.h"
#include "demo/DemoWraps.h"
#include "shell/ClientLibrary.h"

// Without extern, a const at namespace scope would be visible in this file only.
extern constinit const ClientLibrary kDemoLibrary{"demo", nullptr, RegisterDemoComponents, AddDemoWraps};
