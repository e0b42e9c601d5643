#include "ui/widgets/input/GestrixForLua.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "support/RecordingScriptFunction.h"
#include "support/UiEventFixture.h"

using namespace engine;
using testing_support::RecordingScriptFunction;

namespace {

// A scene camera at the origin looking along +z with a crate 10 units ahead and a wall behind it,
// under the middle of a 1334 x 750 screen of 100 pixels a centimetre; a UI canvas above it all.
class GestrixTest : public testing_support::UiEventFixture {
  protected:
    void SetUp() override {
        UiEventFixture::SetUp();
        Log::SetConsoleEnabled(false);
        Application::Get().device.dpi = 254.0f;
        camera = SceneObject::Create("SceneCamera");
        camera->Add<Camera>();
        crate = Box("Crate", {0, 0, 10});
        Box("Wall", {0, 0, 20});
    }
    void TearDown() override {
        StaticState::ResetAll();
        UiEventFixture::TearDown();
    }
    static SceneObject* Box(const char* name, Vector3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        o->Add<BoxCollider>()->SetSize({2, 2, 2});
        return o;
    }
    // The objects each call of the handler got.
    static std::vector<Object*> Hits(const RecordingScriptFunction& fn) {
        std::vector<Object*> out;
        for (const shell::ScriptValues& args : fn.calls) {
            const auto* h = args.size() == 1 ? std::get_if<Handle<Object>>(&args[0]) : nullptr;
            out.push_back(h ? h->Get() : nullptr);
        }
        return out;
    }
    std::shared_ptr<RecordingScriptFunction> Handler(const std::string& name) {
        auto fn = std::make_shared<RecordingScriptFunction>(name, log);
        GestrixForLua::AddClick(name, fn);
        return fn;
    }

    const Vector2 kMiddle{kCenterX, kCenterY};
    SceneObject* camera = nullptr;
    SceneObject* crate = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// A tap casts a ray from the scene camera; every handler gets the object of the first collider hit.
TEST_F(GestrixTest, EveryHandlerGetsTheFirstObjectTheTapsRayHits) {
    auto a = Handler("a");
    auto b = Handler("b");
    Tap(kMiddle);
    EXPECT_TRUE(log.empty()) << "no scene camera yet";
    GestrixForLua::SetMainCamera(camera);
    Tap(kMiddle);
    EXPECT_EQ(Hits(*a), std::vector<Object*>{crate});
    EXPECT_EQ(Hits(*b), std::vector<Object*>{crate});
    Tap({10, 10});  // nothing there
    EXPECT_EQ(log.size(), 2u);

    // A held touch or one that moves more than a centimetre is no tap.
    input.TouchDown(0, kMiddle);
    rt.Frames(30);
    input.TouchUp(0);
    rt.Frame();
    Drag(kMiddle, {{60, 0}, {60, 0}, {-120, 0}});
    EXPECT_EQ(log.size(), 2u);
}

// A tap that begins over a UI element reaches no handler, even with a crate behind the element.
TEST_F(GestrixTest, ATapOnTheUiReachesNoHandler) {
    GestrixForLua::SetMainCamera(camera);
    auto a = Handler("a");
    MakeTarget("Button", kMiddle, {100, 100});
    Tap(kMiddle);
    EXPECT_TRUE(log.empty());
    Tap({kCenterX, kCenterY + 60});  // just above the button, still on the crate
    EXPECT_EQ(Hits(*a), std::vector<Object*>{crate});
}

// Names are unique: a second AddClick under a name fails and the first handler stays; after
// RemoveClick the name can be used again. A camera object without a camera leaves none.
TEST_F(GestrixTest, HandlersComeAndGoByName) {
    GestrixForLua::SetMainCamera(camera);
    auto first = Handler("tap");
    auto second = std::make_shared<RecordingScriptFunction>("second", log);
    EXPECT_THROW(GestrixForLua::AddClick("tap", second), Error);
    Tap(kMiddle);
    EXPECT_EQ(log, (std::vector<std::string>{"tap(obj)"}));

    GestrixForLua::RemoveClick("tap");
    EXPECT_FALSE(GestrixForLua::Has("tap"));
    Tap(kMiddle);
    EXPECT_EQ(log.size(), 1u);
    LogCapture logs;
    GestrixForLua::RemoveClick("tap");  // no longer there: the kit's warning, nothing else
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1u);
    GestrixForLua::AddClick("tap", second);
    Tap(kMiddle);
    EXPECT_EQ(log.back(), "second(obj)");

    GestrixForLua::SetMainCamera(SceneObject::Create("NoCamera"));
    EXPECT_EQ(GestrixForLua::MainCamera(), nullptr);
    Tap(kMiddle);
    EXPECT_EQ(log.size(), 2u);
}
