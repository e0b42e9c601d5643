/*
 * Publishes the SlideType values to scripts: the function writes each name and number into the
 * registrar, and the offer constant passes that function on under the name "SlideType".
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"
#include "ui/UiWraps.h"
#include "ui/widgets/scroll/ScrollViewItem.h"

using namespace engine::lua;

// The carousel's slide directions, numbered from 0.
namespace slide_type_wrap {

void SlideTypeWrap(Registrar& r) {
    r.BeginEnum<SlideType>("SlideType");
    r.EnumValue("Left", 0);
    r.EnumValue("Right", 1);
    r.EnumValue("Up", 2);
    r.EnumValue("Down", 3);
    r.EndEnum();
}

const shell::ClassOffer kSlideTypeOffer{"ui", "SlideType", SlideTypeWrap, nullptr};

}  // namespace slide_type_wrap
