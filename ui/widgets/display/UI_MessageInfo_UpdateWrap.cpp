/*
 * Opens the message strip to Lua and to the component registry. Scripts get the calls that fill
 * and finish the strip, while content sets the references to its images, text, animation and
 * button. Only the completion type is reachable from both sides. The offer at the end joins the
 * two functions under the class name.
 */
#include "engine/anim/Animation.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/widgets/WidgetWraps.h"
#include "ui/widgets/display/UI_MessageInfo_Update.h"

using namespace engine::lua;

namespace ui_message_info_update_wrap {

using M = UI_MessageInfo_Update;

void UI_MessageInfo_UpdateWrap(Registrar& r) {
    using namespace widget_wraps;
    r.BeginClass<M, engine::Component>("UI_MessageInfo_Update");
    r.Function("SetMessageInfoText", Function<&M::SetMessageInfoText>);
    r.Function("SetMessageInfoIcon", Function<&M::SetMessageInfoIcon>);
    r.Function("SetMessageTaskIcon", Function<&M::SetMessageTaskIcon>);
    r.Function("SetMessageHeadIcon", Function<&M::SetMessageHeadIcon>);
    // Callable from scripts, but the method has an empty body, so the arguments have no effect.
    r.Function("SetMessageButton", Function<&M::SetMessageButton>);
    r.Function("SetCompleteFunc", Function<&M::SetCompleteFunc>);
    // Lua's name OnUpdate is bound to Update, which the engine's own OnUpdate also calls. An extra
    // call from a script does not finish a message twice, because the finished flag stops it.
    r.Function("OnUpdate", Function<&M::Update>);
    // Ends the message at once, without waiting for the animation.
    r.Function("FinishEvent", Function<&M::FinishEvent>);
    Var<&M::m_CompleteType>(r, "m_CompleteType");
    r.EndClass();
}

void RegisterUI_MessageInfo_UpdateComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<M>("UI_MessageInfo_Update")
        .Ref("m_Image_BG", &M::m_Image_BG)
        .Ref("m_Text", &M::m_Text)
        .Ref("m_ani", &M::m_ani)
        .Ref("m_ImageIcon", &M::m_ImageIcon)
        .Ref("m_ImageTask", &M::m_ImageTask)
        .Ref("m_ImageHead", &M::m_ImageHead)
        .Ref("m_Button", &M::m_Button)
        .Field(Member("m_CompleteType", &M::m_CompleteType));
}

const shell::ClassOffer kUI_MessageInfo_UpdateOffer{"ui", "UI_MessageInfo_Update", UI_MessageInfo_UpdateWrap,
                                                    RegisterUI_MessageInfo_UpdateComponents};

}  // namespace ui_message_info_update_wrap
