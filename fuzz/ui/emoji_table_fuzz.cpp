// fuzz-libs: ui
// fuzz-options: -max_len=16384 -dict=fuzz/dicts/json.dict
// The emoji atlas table ("ui/UIEmojiConfig") from outside bytes, then drawn: the input is the
// table, a 0x1E byte, and a text (its first byte chooses whether links are handled). The table
// must keep only rows with a key and three numbers; the text is laid out on a canvas with what
// loaded, its mesh built, measured and clicked.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/app/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SceneObject.h"
#include "resources/ResourceBundles.h"
#include "support/FakeResourceBundles.h"
#include "support/ShellState.h"
#include "support/TestRuntime.h"
#include "ui/text/EmojiConfig.h"
#include "ui/text/EmojiText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 2);
    for (const auto& [key, info] : EmojiConfig::Parse(parts[0]))
        if (info.Length != 0) std::abort();

    testing_support::ResetShellState();
    testing_support::TestRuntime runtime;
    auto bundles = std::make_shared<FakeResourceBundles>();
    bundles->files[std::string("Config/") + EmojiConfig::kConfigPath + ".json"] = parts[0];
    ResourceBundles::Set(bundles);
    engine::Application::Get().device.screenWidth = 1334;
    engine::Application::Get().device.screenHeight = 750;

    engine::SceneObject* root = engine::SceneObject::Create("Canvas");
    auto* canvas = root->Add<engine::Canvas>();
    engine::SceneObject* label = engine::SceneObject::Create("Label");
    auto* rect = label->Add<engine::RectTransform>();
    rect->SetParent(canvas->GetRectTransform(), false);
    rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}, {0, 1});
    auto* text = label->Add<EmojiText>();
    const std::string& shown = parts[1];
    text->IsHandleHref = !shown.empty() && (shown[0] & 1);
    text->SetFontSize(20);
    text->SetText(shown);
    engine::UiSystem::Current().RunCanvasPass();
    if (!std::isfinite(text->PreferredWidth()) || !std::isfinite(text->PreferredHeight())) std::abort();
    for (const EmojiText::HrefInfo& link : text->HrefInfos())
        for (const engine::Rect& box : link.Boxes) {
            const engine::Vector3 world =
                text->GetTransform().TransformPoint({box.center().x, box.center().y, 0});
            engine::PointerEventData click(nullptr);
            click.position = {world.x, world.y};
            text->OnPointerClick(click);
        }
    // The same text once more after a change of width: the mesh is built again from the table.
    rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {37, 200}, {0, 1});
    engine::UiSystem::Current().RunCanvasPass();

    runtime.DestroyAllRoots();
    ResourceBundles::Set(nullptr);
    testing_support::ResetShellState();
    return 0;
}
