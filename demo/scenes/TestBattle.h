#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"

class HPBarFollow;

// The set-up of a test battle that the scripts read and write: a trainer and six team slots of id
// and level for each side, the battle's flags and number, display switches and the scene's
// interface objects. It has no behaviour of its own.
// The set-up's plain fields in their order, for the template fields and the script registration.
#define TEST_BATTLE_PLAIN_FIELDS(X) \
    X(ShowGroup1)                   \
    X(ShowGroup2)                   \
    X(SelfTrainerID)                \
    X(SelfCritterId1)               \
    X(SelfCritterLv1)               \
    X(SelfCritterId2)               \
    X(SelfCritterLv2)               \
    X(SelfCritterId3)               \
    X(SelfCritterLv3)               \
    X(SelfCritterId4)               \
    X(SelfCritterLv4)               \
    X(SelfCritterId5)               \
    X(SelfCritterLv5)               \
    X(SelfCritterId6)               \
    X(SelfCritterLv6)               \
    X(EnemyTrainerID)               \
    X(EnemyCritterId1)              \
    X(EnemyCritterLv1)              \
    X(EnemyCritterId2)              \
    X(EnemyCritterLv2)              \
    X(EnemyCritterId3)              \
    X(EnemyCritterLv3)              \
    X(EnemyCritterId4)              \
    X(EnemyCritterLv4)              \
    X(EnemyCritterId5)              \
    X(EnemyCritterLv5)              \
    X(EnemyCritterId6)              \
    X(EnemyCritterLv6)              \
    X(NormalSkill)                  \
    X(BlowSkill)                    \
    X(MoreHP)                       \
    X(ShowUI)                       \
    X(ShowHP)

class TestBattle : public engine::Component {
  public:
    bool ShowGroup1 = false;
    bool ShowGroup2 = false;
    int32_t SelfTrainerID = 0;
    int32_t SelfCritterId1 = 101;
    int32_t SelfCritterLv1 = 1;
    int32_t SelfCritterId2 = 0;
    int32_t SelfCritterLv2 = 1;
    int32_t SelfCritterId3 = 0;
    int32_t SelfCritterLv3 = 1;
    int32_t SelfCritterId4 = 0;
    int32_t SelfCritterLv4 = 1;
    int32_t SelfCritterId5 = 0;
    int32_t SelfCritterLv5 = 1;
    int32_t SelfCritterId6 = 0;
    int32_t SelfCritterLv6 = 1;
    int32_t EnemyTrainerID = 0;
    int32_t EnemyCritterId1 = 101;
    int32_t EnemyCritterLv1 = 1;
    int32_t EnemyCritterId2 = 0;
    int32_t EnemyCritterLv2 = 1;
    int32_t EnemyCritterId3 = 0;
    int32_t EnemyCritterLv3 = 1;
    int32_t EnemyCritterId4 = 0;
    int32_t EnemyCritterLv4 = 1;
    int32_t EnemyCritterId5 = 0;
    int32_t EnemyCritterLv5 = 1;
    int32_t EnemyCritterId6 = 0;
    int32_t EnemyCritterLv6 = 1;
    bool NormalSkill = true;
    bool BlowSkill = true;
    int32_t MoreHP = 1;
    bool ShowUI = false;
    bool ShowHP = false;
    engine::Handle<engine::SceneObject> Canvas;
    std::vector<engine::Handle<HPBarFollow>> HPS;
    engine::Handle<engine::SceneObject> HPPanel;
};
