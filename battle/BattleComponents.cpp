#include "battle/BattleComponents.h"

#include "battle/actor/AudioCtrl.h"
#include "battle/actor/RoleExpressionCtrl.h"
#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/audio/AudioManager.h"
#include "battle/audio/PlaySoundID.h"
#include "battle/cutscene/CutsceneComponents.h"
#include "battle/dialogue/DialogueAction.h"
#include "battle/dialogue/DialogueMgr.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager");
    registry.Register<PlaySoundID>("PlaySoundID")
        .Field(engine::fields::Member("soundID", &PlaySoundID::soundID));
    RegisterCutsceneComponents(registry);
    registry.Register<ZarvoActorCtrl>("ZarvoActorCtrl");
    registry.Register<AudioCtrl>("AudioCtrl")
        .Field(engine::fields::AssetListMember("Clips", &AudioCtrl::Clips));
    using Expression = RoleExpressionCtrl::ExpressionData;
    engine::fields::Record<Expression> expression;
    expression.Field("expType", &Expression::expType);
    engine::fields::AssetField(expression, "mainTex", &Expression::mainTex);
    engine::fields::AssetField(expression, "normalTex", &Expression::normalTex);
    registry.Register<RoleExpressionCtrl>("RoleExpressionCtrl")
        .Ref("faceRoot", &RoleExpressionCtrl::faceRoot)
        .Field(engine::fields::Member("expressions", &RoleExpressionCtrl::expressions, expression));
    registry.Register<DialogueMgr>("DialogueMgr");
    registry.Register<DialogueAction>("DialogueAction");
}
