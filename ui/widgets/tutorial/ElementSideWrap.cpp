#include "engine/lua/LuaRegistrar.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/tutorial/TutorialHelper.h"

namespace element_side_wrap {

void ElementSideWrap(engine::lua::Registrar& r) {
    // The script names of the sides, clockwise from the top as the values run.
    static const char* const kNames[] = {"Top",    "RightTop",   "Right", "RightBottom",
                                         "Bottom", "LeftBottom", "Left",  "LeftTop"};
    r.BeginEnum<ElementSide>("ElementSide");
    for (int32_t i = 0; i < 8; ++i)
        r.EnumValue(kNames[i], i);
    r.EndEnum();
}

const shell::ClassOffer kElementSideOffer{"ui", "ElementSide", ElementSideWrap, nullptr};

}  // namespace element_side_wrap
