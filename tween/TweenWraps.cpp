/*
 * Adds the script wraps that classes offered under "tween".
 */
#include "tween/TweenWraps.h"

#include "shell/ClassOffer.h"

void AddTweenWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("tween", types);
}
