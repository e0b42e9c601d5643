/*
 * Binds the widget classes to Lua, one free function for each class. Each function opens its class
 * on the registrar, adds functions and variables, and closes it again; the registrar holds the
 * open class between these calls, so their order matters. The helper templates turn member
 * pointers into script entries at compile time, and small lambdas stand in where a method can be
 * called with differing argument lists. Script names are separate strings, and a few differ from
 * the C++ member they reach.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "shell/ScriptValueWraps.h"
#include "ui/UiWraps.h"
#include "ui/widgets/display/AssetHolder.h"
#include "ui/widgets/display/UIDisplayOneByOne.h"
#include "ui/widgets/display/UIReplaceDisplayItem.h"
#include "ui/widgets/display/UI_MessageInfo_Update.h"
#include "ui/widgets/effects/UIEffAttacher.h"
#include "ui/widgets/effects/UIMultiEffAttacher.h"
#include "ui/widgets/input/CaretPosRecorder.h"
#include "ui/widgets/input/ClickHandCard.h"
#include "ui/widgets/input/DragHandCard.h"
#include "ui/widgets/input/DropHandCard.h"
#include "ui/widgets/input/SmoothTranslateSortObj.h"
#include "ui/widgets/input/UICharLimit.h"
#include "ui/widgets/input/UIDragCtrl.h"
#include "ui/widgets/input/UIEvent.h"
#include "ui/widgets/tutorial/TutorialHelper.h"

using namespace engine::lua;

// The script registrations of the widgets: drag and card input, displays, effect attachers and
// the tutorial guide. Handlers that take the pointer's event data ignore a call without one.
namespace widgets_wrap {

// The handler is a template argument, so each one yields its own plain function that can be bound
// like any other. Taking the data as a pointer lets an absent argument arrive as null, which the
// handler's reference parameter could not express.
template <class T, void (T::*Handler)(engine::PointerEventData&)>
void Pointer(T& t, engine::PointerEventData* data) {
    // Without data the call ends here quietly: the handler does not run and the script gets no
    // error from this function.
    if (data) (t.*Handler)(*data);
}
// T and Handler must both be spelled out by the caller, since neither can be deduced from the
// registrar and the name.
template <class T, void (T::*Handler)(engine::PointerEventData&)>
void RegisterPointer(Registrar& r, const char* name) {
    // Registers the address of the Pointer instance, not the handler itself, so script calls pass
    // the null test first.
    r.Function(name, Function<&Pointer<T, Handler>>);
}
// Member is a pointer to a data member, and its type carries both the class and the value type, so
// callers give nothing else.
template <auto Member>
void Var(Registrar& r, const char* name) {
    // Both directions are bound, so whatever goes through Var is writable from scripts. A variable
    // meant to be read-only needs a different registration.
    r.Variable(name, Getter<Member>, Setter<Member>);
}

}  // namespace widgets_wrap

// Takes the registrar by reference and leaves no class open on return, so these functions can run
// one after another on the same registrar.
void SmoothTranslateSortObjWrap(Registrar& r) {
    using namespace widgets_wrap;
    // The second template argument names the base class, which must be known to the registrar for
    // scripts to reach inherited members.
    r.BeginClass<SmoothTranslateSortObj, engine::Component>("SmoothTranslateSortObj");
    r.Function("SmoothTranslateSort", Function<&SmoothTranslateSortObj::SmoothTranslateSort>);
    // Closes the class opened above. Left out, the next function's entries would be added while
    // this class is still open.
    r.EndClass();
}

// The setters are bound directly as member functions, so their script arguments follow the C++
// signatures; changing a signature changes what scripts must pass.
void UI_MessageInfo_UpdateWrap(Registrar& r) {
    using namespace widgets_wrap;
    using M = UI_MessageInfo_Update;
    r.BeginClass<M, engine::Component>("UI_MessageInfo_Update");
    r.Function("SetMessageInfoText", Function<&M::SetMessageInfoText>);
    r.Function("SetMessageInfoIcon", Function<&M::SetMessageInfoIcon>);
    r.Function("SetMessageTaskIcon", Function<&M::SetMessageTaskIcon>);
    r.Function("SetMessageHeadIcon", Function<&M::SetMessageHeadIcon>);
    r.Function("SetMessageButton", Function<&M::SetMessageButton>);
    r.Function("SetCompleteFunc", Function<&M::SetCompleteFunc>);
    // Scripts call this OnUpdate although the C++ method is Update. Renaming the method needs no
    // script change, but renaming the string does.
    r.Function("OnUpdate", Function<&M::Update>);
    r.Function("FinishEvent", Function<&M::FinishEvent>);
    // A plain variable: a script's assignment stores the value and does not itself call
    // SetCompleteFunc or FinishEvent.
    Var<&M::m_CompleteType>(r, "m_CompleteType");
    r.EndClass();
}

// Scripts get the emoji text through a method call, but read and write the caret position directly
// as a variable.
void CaretPosRecorderWrap(Registrar& r) {
    using namespace widgets_wrap;
    using C = CaretPosRecorder;
    r.BeginClass<C, engine::Component>("CaretPosRecorder");
    r.Function("GetEmojiString", Function<&C::GetEmojiString>);
    Var<&C::caretPosition>(r, "caretPosition");
    r.EndClass();
}

// The pointer handlers go through RegisterPointer, while OnEnable takes no event data and is bound
// directly.
void DropHandCardWrap(Registrar& r) {
    using namespace widgets_wrap;
    using D = DropHandCard;
    r.BeginClass<D, engine::Component>("DropHandCard");
    // Binding OnEnable lets a script run it as an ordinary call, apart from the engine's own use
    // of it.
    r.Function("OnEnable", Function<&D::OnEnable>);
    RegisterPointer<D, &D::OnDrop>(r, "OnDrop");
    RegisterPointer<D, &D::OnPointerEnter>(r, "OnPointerEnter");
    RegisterPointer<D, &D::OnPointerExit>(r, "OnPointerExit");
    Var<&D::receivingObject>(r, "receivingObject");
    // The callback slots and their parameters are separate variables, so a script that replaces a
    // callback must also replace its parameters, or the old values stay beside the new function.
    Var<&D::GetDropFun>(r, "GetDropFun");
    Var<&D::DropParam>(r, "DropParam");
    Var<&D::OnPointerEnterFun>(r, "OnPointerEnterFun");
    Var<&D::OnPointerEnterParam1>(r, "OnPointerEnterParam1");
    Var<&D::OnPointerEnterParam2>(r, "OnPointerEnterParam2");
    Var<&D::OnPointerExitFun>(r, "OnPointerExitFun");
    Var<&D::OnPointerExitParam1>(r, "OnPointerExitParam1");
    Var<&D::OnPointerExitParam2>(r, "OnPointerExitParam2");
    r.EndClass();
}

// The five pointer handlers share the null test in Pointer, so a script that forwards a drag
// without event data changes nothing.
void DragHandCardWrap(Registrar& r) {
    using namespace widgets_wrap;
    using D = DragHandCard;
    r.BeginClass<D, engine::Component>("DragHandCard");
    r.Function("OnEnable", Function<&D::OnEnable>);
    // Not a pointer handler, so no null test is added here; its arguments reach the method as the
    // binding converts them.
    r.Function("SetParent", Function<&D::SetParent>);
    RegisterPointer<D, &D::OnBeginDrag>(r, "OnBeginDrag");
    RegisterPointer<D, &D::OnDrag>(r, "OnDrag");
    RegisterPointer<D, &D::OnEndDrag>(r, "OnEndDrag");
    RegisterPointer<D, &D::OnPointerDown>(r, "OnPointerDown");
    RegisterPointer<D, &D::OnPointerUp>(r, "OnPointerUp");
    Var<&D::m_DraggingIcon>(r, "m_DraggingIcon");
    // The drag settings are stored one at a time. A script that changes several of them should do
    // so before the next drag event, or that event sees a mixture.
    Var<&D::hasScroll>(r, "hasScroll");
    Var<&D::isDragX>(r, "isDragX");
    Var<&D::isDragY>(r, "isDragY");
    Var<&D::minDragOffset>(r, "minDragOffset");
    Var<&D::maxConstraintOffset>(r, "maxConstraintOffset");
    Var<&D::isSelf>(r, "isSelf");
    Var<&D::timeDelay>(r, "timeDelay");
    Var<&D::DragParam>(r, "DragParam");
    // A member of this class, separate from the DropHandCard variable that has the same script
    // name.
    Var<&D::DropParam>(r, "DropParam");
    Var<&D::DragBeginFun>(r, "DragBeginFun");
    Var<&D::DragEndFun>(r, "DragEndFun");
    Var<&D::OnDragStay>(r, "OnDragStay");
    r.EndClass();
}

// Enter, down, up, click and exit are bound one by one, so a script can forward a single pointer
// event without simulating the whole sequence.
void ClickHandCardWrap(Registrar& r) {
    using namespace widgets_wrap;
    using C = ClickHandCard;
    r.BeginClass<C, engine::Component>("ClickHandCard");
    r.Function("OnEnable", Function<&C::OnEnable>);
    RegisterPointer<C, &C::OnPointerEnter>(r, "OnPointerEnter");
    RegisterPointer<C, &C::OnPointerDown>(r, "OnPointerDown");
    RegisterPointer<C, &C::OnPointerUp>(r, "OnPointerUp");
    RegisterPointer<C, &C::OnPointerClick>(r, "OnPointerClick");
    RegisterPointer<C, &C::OnPointerExit>(r, "OnPointerExit");
    // Only click, enter and exit have callback variables here; the down and up handlers are
    // exposed as functions alone.
    Var<&C::OnPointerClickFun>(r, "OnPointerClickFun");
    Var<&C::OnPointerClickParam1>(r, "OnPointerClickParam1");
    Var<&C::OnPointerClickParam2>(r, "OnPointerClickParam2");
    Var<&C::receivingObject>(r, "receivingObject");
    Var<&C::OnPointerEnterFun>(r, "OnPointerEnterFun");
    Var<&C::OnPointerEnterParam1>(r, "OnPointerEnterParam1");
    Var<&C::OnPointerEnterParam2>(r, "OnPointerEnterParam2");
    Var<&C::OnPointerExitFun>(r, "OnPointerExitFun");
    Var<&C::OnPointerExitParam1>(r, "OnPointerExitParam1");
    Var<&C::OnPointerExitParam2>(r, "OnPointerExitParam2");
    r.EndClass();
}

namespace widgets_wrap {
// Calls the method with three arguments and leaves the rest to C++ overload or default-argument
// rules, which a bare member pointer would lose. The unary plus turns the captureless lambda into
// a function pointer, the form that Overloads takes as a template argument.
constexpr auto kFind3 = +[](TutorialHelper& t, std::string path, float wait, float timeout) {
    t.FindNorrel(path, wait, timeout);
};
// The same call with ignoreActive passed on explicitly.
constexpr auto kFind4 = +[](TutorialHelper& t, std::string path, float wait, float timeout,
                            bool ignoreActive) { t.FindNorrel(path, wait, timeout, ignoreActive); };
}  // namespace widgets_wrap

// Besides its methods this class exposes three action variables, which scripts assign directly
// instead of going through a setter method.
void TutorialHelperWrap(Registrar& r) {
    using namespace widgets_wrap;
    using T = TutorialHelper;
    r.BeginClass<T, engine::Component>("TutorialHelper");
    r.Function("Wait", Function<&T::Wait>);
    r.Function("ForwardEvent", Function<&T::ForwardEvent>);
    r.Function("SetTarget", Function<&T::SetTarget>);
    r.Function("ArrowFollow", Function<&T::ArrowFollow>);
    r.Function("ReleaseFollow", Function<&T::ReleaseFollow>);
    // The script name repeats the C++ spelling letter for letter, so scripts must use CoypBatch as
    // it stands.
    r.Function("CoypBatch", Function<&T::CoypBatch>);
    // One script name covers both forms, told apart by argument count: a path with two numbers
    // fits kFind3, and a further boolean fits kFind4.
    r.Function("FindNorrel", Overloads<kFind3, kFind4>);
    Var<&T::FindAction>(r, "FindAction");
    Var<&T::AnyClickAction>(r, "AnyClickAction");
    Var<&T::EventAction>(r, "EventAction");
    Var<&T::Circle>(r, "Circle");
    r.EndClass();
}

// Limits, times, prefab and callbacks are variables, so scripts can set them before the first
// AddOne.
void UIReplaceDisplayItemWrap(Registrar& r) {
    using namespace widgets_wrap;
    using U = UIReplaceDisplayItem;
    r.BeginClass<U, engine::Component>("UIReplaceDisplayItem");
    r.Function("AddOne", Function<&U::AddOne>);
    r.Function("ForceHide", Function<&U::ForceHide>);
    Var<&U::MaxCount>(r, "MaxCount");
    Var<&U::RemainSeconds>(r, "RemainSeconds");
    Var<&U::MinSeconds>(r, "MinSeconds");
    Var<&U::Prefab>(r, "Prefab");
    Var<&U::OnShowNext>(r, "OnShowNext");
    Var<&U::OnHide>(r, "OnHide");
    r.EndClass();
}

// ShowOne and Recycle are the calls; the variables beside them are settings and a callback that
// scripts store directly.
void UIDisplayOneByOneWrap(Registrar& r) {
    using namespace widgets_wrap;
    using U = UIDisplayOneByOne;
    r.BeginClass<U, engine::Component>("UIDisplayOneByOne");
    r.Function("ShowOne", Function<&U::ShowOne>);
    r.Function("Recycle", Function<&U::Recycle>);
    Var<&U::Prefab>(r, "Prefab");
    Var<&U::MiniInterval>(r, "MiniInterval");
    Var<&U::AutoRecycleTime>(r, "AutoRecycleTime");
    Var<&U::OnShowItem>(r, "OnShowItem");
    r.EndClass();
}

void UICharLimitWrap(Registrar& r) {
    using namespace widgets_wrap;
    using U = UICharLimit;
    r.BeginClass<U, engine::Component>("UICharLimit");
    r.Function("SetCharLimit", Function<&U::SetCharLimit>);
    r.Function("OnEnable", Function<&U::OnEnable>);
    // Writing CharLimit stores the number only, whereas SetCharLimit runs the method's own code.
    Var<&U::CharLimit>(r, "CharLimit");
    r.EndClass();
}

// Derives from UiBehaviour in the script class tree, unlike most classes here, which name
// Component as their base.
void UIDragCtrlWrap(Registrar& r) {
    using namespace widgets_wrap;
    using U = UIDragCtrl;
    r.BeginClass<U, engine::UiBehaviour>("UIDragCtrl");
    RegisterPointer<U, &U::OnBeginDrag>(r, "OnBeginDrag");
    RegisterPointer<U, &U::OnDrag>(r, "OnDrag");
    RegisterPointer<U, &U::OnEndDrag>(r, "OnEndDrag");
    Var<&U::SweepLayer>(r, "SweepLayer");
    Var<&U::Viewport>(r, "Viewport");
    Var<&U::FstParam>(r, "FstParam");
    Var<&U::OnSweepObject>(r, "OnSweepObject");
    // OnDragEnd and OnDragBegin are variables, while OnEndDrag and OnBeginDrag above are
    // functions. The names differ only in word order, so take care when editing either pair.
    Var<&U::OnDragEnd>(r, "OnDragEnd");
    Var<&U::OnDragBegin>(r, "OnDragBegin");
    Var<&U::BeginPosition>(r, "BeginPosition");
    r.EndClass();
}

void UIEffAttacherWrap(Registrar& r) {
    using namespace widgets_wrap;
    using U = UIEffAttacher;
    r.BeginClass<U, engine::Component>("UIEffAttacher");
    r.Function("Play", Function<&U::Play>);
    r.Function("Stop", Function<&U::Stop>);
    r.Function("PlayAll", Function<&U::PlayAll>);
    r.Function("StopAll", Function<&U::StopAll>);
    r.Function("Refill", Function<&U::Refill>);
    // The script name OnCreate reaches Awake, so searching the C++ class for the script name will
    // not lead to this method.
    r.Function("OnCreate", Function<&U::Awake>);
    Var<&U::ChangeEffTransform>(r, "ChangeEffTransform");
    Var<&U::EffectPos>(r, "EffectPos");
    Var<&U::EffectScale>(r, "EffectScale");
    // Scripts see GameObjectCtrl as NorrelCtrl; the node class below uses the same pair of names.
    Var<&U::GameObjectCtrl>(r, "NorrelCtrl");
    Var<&U::EffectParents>(r, "EffectParents");
    r.EndClass();
}

// Scripts reach the individual nodes through the Nodes variable, whose element type is registered
// by the next function.
void UIMultiEffAttacherWrap(Registrar& r) {
    using namespace widgets_wrap;
    using U = UIMultiEffAttacher;
    r.BeginClass<U, engine::Component>("UIMultiEffAttacher");
    r.Function("Play", Function<&U::Play>);
    r.Function("PlayAll", Function<&U::PlayAll>);
    Var<&U::Nodes>(r, "Nodes");
    r.EndClass();
}

void UIMultiEffAttacherNodeWrap(Registrar& r) {
    using namespace widgets_wrap;
    using N = UIMultiEffAttacher::Node;
    // A nested plain type, registered without a base class and under the short name Node, without
    // the name of its outer class.
    r.BeginClass<N>("Node");
    r.Function("Play", Function<&N::Play>);
    r.Function("Stop", Function<&N::Stop>);
    r.Function("PlayAll", Function<&N::PlayAll>);
    r.Function("StopAll", Function<&N::StopAll>);
    r.Function("Refill", Function<&N::Refill>);
    r.Function("Init", Function<&N::Init>);
    r.Function("Clear", Function<&N::Clear>);
    // Gives scripts a way to construct a node. The component classes in these registrations have
    // no such entry.
    r.Function("New", Function<&Make<N>>);
    Var<&N::ChangeEffTransform>(r, "ChangeEffTransform");
    Var<&N::EffectPos>(r, "EffectPos");
    Var<&N::EffectScale>(r, "EffectScale");
    Var<&N::GameObjectCtrl>(r, "NorrelCtrl");
    Var<&N::EffectParents>(r, "EffectParents");
    r.EndClass();
}

namespace widgets_wrap {
// Two lambdas pick the overload by the call they contain, since the address of an overloaded
// method is ambiguous without a cast.
constexpr auto kGetNorrel0 = +[](AssetHolder& a) { return a.GetNorrel(); };
constexpr auto kGetNorrel1 = +[](AssetHolder& a, engine::Transform* parent) { return a.GetNorrel(parent); };
}  // namespace widgets_wrap

void AssetHolderWrap(Registrar& r) {
    using namespace widgets_wrap;
    r.BeginClass<AssetHolder, engine::Component>("AssetHolder");
    // With no argument the holder's own transform becomes the parent; with one, the given
    // transform does.
    r.Function("GetNorrel", Overloads<kGetNorrel0, kGetNorrel1>);
    r.Function("FillRectParent", Function<&AssetHolder::FillRectParent>);
    Var<&AssetHolder::Asset>(r, "Asset");
    r.EndClass();
}

// OnDrag and OnPointerClick are the only handlers bound with the null test; SetListenType is bound
// as an ordinary method.
void UIEventWrap(Registrar& r) {
    using namespace widgets_wrap;
    r.BeginClass<UIEvent, engine::UiBehaviour>("UIEvent");
    r.Function("SetListenType", Function<&UIEvent::SetListenType>);
    RegisterPointer<UIEvent, &UIEvent::OnDrag>(r, "OnDrag");
    RegisterPointer<UIEvent, &UIEvent::OnPointerClick>(r, "OnPointerClick");
    // Scripts can store this value directly or call SetListenType, which runs the method's own
    // code.
    Var<&UIEvent::ListenType>(r, "ListenType");
    Var<&UIEvent::OnEvent>(r, "OnEvent");
    r.EndClass();
}
