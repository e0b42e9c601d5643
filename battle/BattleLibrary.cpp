/*
 * Binds the name "battle" to its three set-up functions in a record initialized at compile time.
 */
#include "battle/BattleComponents.h"
#include "battle/BattleServices.h"
#include "battle/BattleWraps.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kBattleLibrary{"battle", InstallBattleServices, RegisterBattleComponents,
                                                    AddBattleWraps};
