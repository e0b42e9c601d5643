/*
 * Taps the middle of the screen in a town of box colliders and checks what the scene control
 * reports. Each reported hit is logged as name, type and id, and "end" closes the tap; a delayed
 * action adds an entry of its own in a later frame. The boxes stand on the camera's axis, so their
 * z gives the order in which the ray meets them. Taps that follow each other too closely are
 * swallowed, which is why frames run between them. A separate test covers the default camera
 * settings and what a copy of them keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/world/TagsAndLayers.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "scenes/town/PlayerMoveController.h"
#include "scenes/town/TownFixture.h"
#include "shell/timers/DelayLuaFun.h"

using namespace engine;

namespace {

// A town whose camera stands at the origin looking along +z; objects stand on the camera's axis.
class TownClickTest : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        DelayLuaFun::ClearTime();
        // 0.3 s in all, more than the 0.2 s for which the guard holds taps back.
        runtime.Frames(15, 0.02f);  // past the click guard of the start
        // Tag definitions are static, so one made by an earlier test may still be there.
        if (!Tags::IsDefined("BlockWall")) Tags::Define("BlockWall");
        SceneObject* cam = SceneObject::Create("Camera");
        cam->SetTag("MainCamera");
        camera = cam->Add<Camera>();
        town = SceneObject::Create("Town")->Add<GameTownSceneControl>();
        // Gives scene objects their ids by name; the number comes back as the last one of a log
        // entry, as in "PF_Well 2 3".
        town->SetSceneObjTable({{"PF_Well", 3}, {"PF_Fish", 9}});
        // The own player (user 7) stands behind the camera; without a head-look camera it is only named.
        town->CreateOwnPlayer("Hero", 100, 7, "Me", {0, 0, -50}, false, false, 100);
        town->SetClickObjCallbackLuaFunc(
            [this](int32_t type, Vector3, SceneObject* target, int32_t id) {
                log.push_back(target->GetName() + " " + std::to_string(type) + " " + std::to_string(id));
            },
            [this] { log.push_back("end"); }, nullptr, nullptr,
            [this](int32_t type, SceneObject* target, int32_t id) {
                log.push_back("action " + target->GetName() + " " + std::to_string(type) + " " +
                              std::to_string(id));
            },
            nullptr, nullptr, nullptr);
    }
    SceneObject& Box(const std::string& name, float z) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition({0, 0, z});
        o->Add<BoxCollider>();
        return *o;
    }
    // A tap in the middle of the screen.
    void Tap(bool overUi = false, bool blocked = false) {
        const float w = static_cast<float>(camera->PixelWidth()),
                    h = static_cast<float>(camera->PixelHeight());
        town->OnTap({w / 2, h / 2, 0}, overUi, blocked, w, h);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    Camera* camera = nullptr;
    GameTownSceneControl* town = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// The number in a doll's name becomes its id, so OtherPlayer_12_doll reports 12. The own user is
// 7, which makes Pet_7_doll the own pet with type 5, while Pet_9_doll is reported with type 7. The
// own player and the ground have no number to give and report -2 and -3.
TEST_F(TownClickTest, EveryHitIsReportedNearestFirstWithWhatItIs) {
    // Made far first, so that only the sort puts them in order.
    SceneObject& ground = Box("Ground_01", 30);
    Box("Pet_9_doll", 25).Add<DollControl>();
    Box("Pet_7_doll", 20).Add<DollControl>();
    Box("OwnPlayer_doll", 15).Add<DollControl>();
    Box("OtherPlayer_12_doll", 10).Add<DollControl>();
    SceneObject& wall = Box("Wall", 5);
    wall.SetTag("BlockWall");  // skipped, not a stop: what lies behind is still reported
    SceneObject& well = Box("PF_Well", 8);
    auto* config = well.Add<HeadLookCameraConfigObj>();
    config->m_Config->m_HeadLookCameraType = HeadLookCameraType::TargetObj;
    ground.SetLayer(Layers::IndexOf("Default"));
    Tap();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"PF_Well 2 3", "OtherPlayer_12_doll 6 12", "OwnPlayer_doll 4 -2",
                                        "Pet_7_doll 5 7", "Pet_9_doll 7 9", "Ground_01 1 -3", "end"}));
    // Six hits were reported and the ground came last with -3, but the id kept is that of the
    // object from the table.
    EXPECT_EQ(town->Now_ClickId, 3);
}

// A refused tap logs nothing at all, while a tap that is taken but meets nothing worth reporting
// still logs "end". The two expectations tell the guard apart from the filter on hits.
TEST_F(TownClickTest, TheGuardTheUiAndTheCharacterLayer) {
    SceneObject& ground = Box("Ground_01", 30);
    Tap();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Ground_01 1 -3", "end"}));
    Tap();
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "a second tap within 0.2 s";
    runtime.Frames(15, 0.02f);
    Tap(true);
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "over UI in the middle of the screen";
    runtime.Frames(15, 0.02f);
    ground.SetLayer(Layers::IndexOf("Character"));
    Tap();
    EXPECT_EQ(Take(), (std::vector<std::string>{"end"})) << "ground on the character layer is not reported";
    runtime.Frames(15, 0.02f);
    town->CanClick = false;
    Tap();
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(TownClickTest, AConfiguredObjectFiresItsDelayedAction) {
    SceneObject& area = Box("PF_Fish", 10);
    auto* config = area.Add<HeadLookCameraConfigObj>();
    // An area object is reported with type 3, where the target object of the first test gave 2.
    config->m_Config->m_HeadLookCameraType = HeadLookCameraType::AreaObj;
    config->m_Config->m_ActionTimeDelay = 0;
    Tap();
    EXPECT_EQ(Take(), (std::vector<std::string>{"PF_Fish 3 9", "end"}));
    runtime.Frames(2);  // 0 waits a thousandth of a second
    EXPECT_EQ(Take(), (std::vector<std::string>{"action PF_Fish 3 9"}));
    // The check is a static function object that may be empty, so it is tested before it is
    // called; calling an empty std::function would throw.
    EXPECT_TRUE(PlayerMoveController::ArriveCloseCheck && PlayerMoveController::ArriveCloseCheck())
        << "the own player walks up close to the fishing spot";
}

TEST(HeadLookCameraConfigTest, DefaultsAndTheScriptCopy) {
    HeadLookCameraConfig source;
    EXPECT_EQ(source.m_CameraFOV, 45);
    EXPECT_EQ(source.m_Distance, 20);
    EXPECT_EQ(source.m_YawAngle, -15);
    EXPECT_EQ(source.m_PitchAngle, 30);
    EXPECT_EQ(source.m_ActionTimeDelay, -1);
    EXPECT_EQ(source.m_DistancePect, 100);
    source.m_ChangeSpeed = 5;
    source.m_DistancePectMin = 40;
    source.m_Distance = 12;
    source.m_Level = 4;
    source.m_HasCurve = true;
    // The copy is partial. Change speed, minimum percentage and level come out as 1, 20 and 0
    // although the source holds 5, 40 and 4, while the distance of 12 and the curve flag are
    // carried over.
    const HeadLookCameraConfig copy = HeadLookCameraConfig::CopyOf(source);
    EXPECT_EQ(copy.m_ChangeSpeed, 1);
    EXPECT_EQ(copy.m_DistancePectMin, 20);
    EXPECT_EQ(copy.m_Level, 0);
    EXPECT_EQ(copy.m_Distance, 12);
    EXPECT_TRUE(copy.m_HasCurve);
}
