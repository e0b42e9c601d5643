#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/CameraServices.h"
#include "camera/module/CameraModule.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ManagerNames.h"
#include "shell/ScriptValue.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "support/ShellFixture.h"

// A script function that records its calls.
struct RecordingFunction : shell::ScriptFunction {
    bool IsAlive() const override { return true; }
    void Dispose() override {}
    void Call(const shell::ScriptValues& args) override {
        calls.push_back(args);
        if (onCall) onCall();
    }
    std::vector<shell::ScriptValues> calls;
    std::function<void()> onCall;
};

// A running game manager whose "CameraModule" is the camera library's, and helpers that make
// main cameras under parent nodes.
class CameraFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        InstallCameraServices();
        engine::SceneObject::Create(ManagerNames::GameManager);
        GameFacade::Instance().RegisterManager<ClientFramework::GameManager>(ManagerNames::GameManager);
        module = CameraModule::Find();
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        module.reset();
        ShellFixture::TearDown();
    }

    // A camera tagged "MainCamera" on an object named name, under a parent node (and that under a
    // grandparent) when asked.
    engine::Camera* MakeCamera(const std::string& name, bool parent = true, bool grandparent = false) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetTag("MainCamera");
        auto* camera = object->Add<engine::Camera>();
        if (parent) {
            engine::SceneObject* node = engine::SceneObject::Create(name + "Parent");
            object->GetTransform().SetParent(&node->GetTransform(), false);
            if (grandparent) {
                engine::SceneObject* grand = engine::SceneObject::Create(name + "Grand");
                node->GetTransform().SetParent(&grand->GetTransform(), false);
            }
        }
        return camera;
    }

    // A main camera 10 units above the origin looking straight down, bound by the module.
    engine::Camera* MakeTopDownCamera() {
        engine::Camera* camera = MakeCamera("Camera", false);
        camera->GetTransform().SetPosition({0, 10, 0});
        camera->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        return camera;
    }
    static engine::Vector2 Screen(const engine::Camera& camera, engine::Vector3 world) {
        const engine::Vector3 s = camera.WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    std::shared_ptr<CameraModule> module;
    engine::InputSystem input{runtime};
};
