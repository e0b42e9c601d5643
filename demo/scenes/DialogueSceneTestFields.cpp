/*
 * Registers DialogueSceneTest with its settings as named fields and offers that registration under
 * "demo". The private row indexes and tables are not registered, so a new component begins at row
 * 0 and loads its tables itself.
 */
#include "demo/scenes/DialogueSceneTest.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace dialogue_scene_test_fields {

void RegisterDialogueSceneTestComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // Each name is paired with a member pointer, so renaming a member in C++ leaves its registered
    // name as it is. ActorID and TamerID are listed too, but PlayCustomStage overwrites both
    // before it sends them.
    registry.Register<DialogueSceneTest>("DialogueSceneTest")
        .Field(Member("DialogueID", &DialogueSceneTest::DialogueID))
        .Field(Member("TamerMode", &DialogueSceneTest::TamerMode))
        .Field(Member("ActorScale", &DialogueSceneTest::ActorScale))
        .Field(Member("ActorIDMin", &DialogueSceneTest::ActorIDMin))
        .Field(Member("ActorIDMax", &DialogueSceneTest::ActorIDMax))
        .Field(Member("RenderTextureSizeRatio", &DialogueSceneTest::RenderTextureSizeRatio))
        .Field(Member("ModelRotate", &DialogueSceneTest::ModelRotate))
        .Field(Member("ActorID", &DialogueSceneTest::ActorID))
        .Field(Member("TamerID", &DialogueSceneTest::TamerID))
        .Field(Member("ActorPos", &DialogueSceneTest::ActorPos))
        .Field(Member("RawImageSize", &DialogueSceneTest::RawImageSize))
        .Field(Member("RawImageAnchoredPosition", &DialogueSceneTest::RawImageAnchoredPosition))
        .Field(Member("ModelPosToCamera", &DialogueSceneTest::ModelPosToCamera))
        .Field(Member("antiAliasing", &DialogueSceneTest::antiAliasing));
}

const shell::ClassOffer kDialogueSceneTestOffer{"demo", nullptr, RegisterDialogueSceneTestComponents};

}  // namespace dialogue_scene_test_fields
