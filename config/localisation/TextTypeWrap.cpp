/*
 * Publishes the TextType enum to Lua: a static offer hands the registering function to the shell,
 * and the function adds each name with its array position as the value.
 */
#include "config/localisation/LanguageService.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

// Scripts know the text types by these names, numbered 0 to 15 in this order.
static void TextTypeWrap(Registrar& r) {
    static constexpr const char* kNames[] = {"INTERFACE", "HINT", "DESC",     "BATTLE", "DIALOGUE", "TASK",
                                             "ARENA",     "NPC",  "TOVAEGG",  "ITEM",   "UNIT",     "SKILL",
                                             "ACTIVITY",  "NAME", "CAMPAIGN", "REVIEW"};
    // Catches a text type added after Review without a name here only once Review is no longer
    // last; it compares the count alone, so a reordered enum would still compile with wrong
    // numbers.
    static_assert(std::size(kNames) == static_cast<size_t>(TextType::Review) + 1);
    r.BeginEnum<TextType>("TextType");
    for (size_t i = 0; i < std::size(kNames); ++i)
        r.EnumValue(kNames[i], static_cast<double>(i));
    r.EndEnum();
}

namespace {

const shell::ClassOffer kTextTypeOffer{"config", "TextType", TextTypeWrap, nullptr};

}  // namespace
