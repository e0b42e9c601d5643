// fuzz-libs: boot
// fuzz-options: -max_len=65536 -timeout=30 -entropic=0 -dict=fuzz/dicts/json.dict
// fuzz-fixtures: template-int-out-of-range.json template-destroys-itself.json
// Template and scene documents from arbitrary JSON, built with the component types of every
// library as the client registers them (on a composed client with its scripts and game manager),
// then run as content runs: a few frames (creation, start, updates, the canvas pass), then
// destroyed with the scene.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzClient.h"
#include "FuzzInput.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/io/JsonText.h"
#include "engine/world/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // Read as the asset loaders and the scene files read their documents.
    nlohmann::json doc = engine::ParseJsonText(fuzz::Text(data, size));
    if (doc.is_discarded()) return 0;
    fuzz::Client client;
    if (auto t = engine::Template::FromJson("fuzz", doc)) engine::Instantiate(*t);
    std::vector<engine::TemplateNode> roots;
    std::string why;
    if (engine::ParseSceneRoots(doc, roots, &why))
        engine::InstantiateRoots(roots, client.runtime.CreateScene("fuzz"), "fuzz");
    client.runtime.Frames(4, fuzz::Client::Tick());
    return 0;
}
