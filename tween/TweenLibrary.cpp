/*
 * Ties the tween library's name to its component and script registration.
 */
#include "shell/ClientLibrary.h"
#include "tween/TweenComponents.h"
#include "tween/TweenWraps.h"

extern constinit const ClientLibrary kTweenLibrary{"tween", nullptr, RegisterTweenComponents, AddTweenWraps};
