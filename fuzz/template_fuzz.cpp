// fuzz-libs: engine
// fuzz-options: -max_len=65536
// fuzz-fixtures: deep-template-30000.json template-destroys-itself.json template-int-out-of-range.json
// Template and scene documents from arbitrary JSON: parsed, then built into live objects with the
// test component types (plain and reference fields, two execution orders, and one whose create
// hook destroys the object its field names); a scene's render settings are checked and applied.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneSettings.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/JsonText.h"
#include "engine/render/RenderSettings.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "support/TemplateTestTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        template_test::RegisterTypes();
        engine::RenderSettings::RegisterSceneReader();
        return true;
    }();
    (void)ready;
    // Read as the asset loaders and the scene files read their documents.
    nlohmann::json doc = engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (doc.is_discarded()) return 0;
    engine::Runtime runtime;
    template_test::Journal().clear();
    if (auto t = engine::Template::FromJson("fuzz", doc)) engine::Instantiate(*t);
    std::vector<engine::TemplateNode> roots;
    std::string why;
    if (engine::ParseSceneRoots(doc, roots, &why)) {
        engine::SceneSettings::Check(doc);
        engine::SceneSettings::Apply("fuzz", engine::SceneSettings::Of(doc));
        engine::InstantiateRoots(roots, runtime.CreateScene("fuzz"), "fuzz");
    }
    return 0;
}
