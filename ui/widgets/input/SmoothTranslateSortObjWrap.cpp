#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/input/SmoothTranslateSortObj.h"

using namespace engine::lua;

namespace smooth_translate_sort_obj_wrap {

void SmoothTranslateSortObjWrap(Registrar& r) {
    r.BeginClass<SmoothTranslateSortObj, engine::Component>("SmoothTranslateSortObj");
    r.Function("SmoothTranslateSort", Function<&SmoothTranslateSortObj::SmoothTranslateSort>);
    r.EndClass();
}

void RegisterSmoothTranslateSortObjComponents(engine::ComponentRegistry& registry) {
    registry.Register<SmoothTranslateSortObj>("SmoothTranslateSortObj")
        .Field("m_cardOffset", &SmoothTranslateSortObj::m_cardOffset)
        .Field("m_cardWidth", &SmoothTranslateSortObj::m_cardWidth);
}

const shell::ClassOffer kSmoothTranslateSortObjOffer{
    "ui", "SmoothTranslateSortObj", SmoothTranslateSortObjWrap, RegisterSmoothTranslateSortObjComponents};

}  // namespace smooth_translate_sort_obj_wrap
