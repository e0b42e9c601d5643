/*
 * Gives scripts the remembered caret and a way to build a text with a string inserted there.
 * GetEmojiString leaves the field alone, so the script has to put the result into it. The
 * component is registered without fields, since it finds its text field on its own object.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/input/CaretPosRecorder.h"

using namespace engine::lua;

namespace caret_pos_recorder_wrap {

void CaretPosRecorderWrap(Registrar& r) {
    using namespace widget_wraps;
    using C = CaretPosRecorder;
    r.BeginClass<C, engine::Component>("CaretPosRecorder");
    r.Function("GetEmojiString", Function<&C::GetEmojiString>);
    Var<&C::caretPosition>(r, "caretPosition");
    r.EndClass();
}

void RegisterCaretPosRecorderComponents(engine::ComponentRegistry& registry) {
    registry.Register<CaretPosRecorder>("CaretPosRecorder");
}

const shell::ClassOffer kCaretPosRecorderOffer{"ui", "CaretPosRecorder", CaretPosRecorderWrap,
                                               RegisterCaretPosRecorderComponents};

}  // namespace caret_pos_recorder_wrap
