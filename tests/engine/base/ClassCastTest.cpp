#include <gtest/gtest.h>

#include "engine/base/ClassCast.h"
#include "engine/base/ShortList.h"

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct RoleA {
    virtual ~RoleA() = default;
    int a = 1;
};
struct RoleB {
    virtual ~RoleB() = default;
    int b = 2;
};
// The roles lie at different offsets in each class, and one class holds RoleA twice (ambiguous).
struct OnlyA : Base, RoleA {};
struct BThenA : Base, RoleB, RoleA {};
struct Neither : Base {};
struct TwiceA1 : RoleA {};
struct TwiceA2 : RoleA {};
struct TwiceA : Base, TwiceA1, TwiceA2 {};
struct Shared : virtual RoleA {};
struct Diamond : Base, Shared, virtual RoleB {};

// Asked twice each, in turns, so the kept answers are used and must agree with dynamic_cast.
TEST(ClassCast, AgreesWithDynamicCastForEveryClassAndRole) {
    OnlyA onlyA;
    BThenA bThenA;
    Neither neither;
    TwiceA twiceA;
    Diamond diamond;
    Base* objects[] = {&onlyA, &bThenA, &neither, &twiceA, &diamond};
    for (int round = 0; round < 2; ++round)
        for (Base* o : objects) {
            SCOPED_TRACE(typeid(*o).name());
            EXPECT_EQ(engine::ClassCast<RoleA>(o), dynamic_cast<RoleA*>(o));
            EXPECT_EQ(engine::ClassCast<RoleB>(o), dynamic_cast<RoleB*>(o));
            EXPECT_EQ(engine::ClassCast<Neither>(o), dynamic_cast<Neither*>(o));
        }
    EXPECT_EQ(engine::ClassCast<RoleA>(static_cast<Base*>(nullptr)), nullptr);
    EXPECT_EQ(engine::ClassCast<RoleA>(&bThenA)->a, 1);
}

TEST(ShortList, KeepsOrderPastItsInlineRoom) {
    int values[12];
    engine::ShortList<int*, 4> list;
    for (int& v : values)
        list.push_back(&v);
    ASSERT_EQ(list.size(), 12u);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i], &values[i]);
}

}  // namespace
