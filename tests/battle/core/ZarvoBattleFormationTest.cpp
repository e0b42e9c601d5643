#include "battle/core/ZarvoBattleFormation.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"

using engine::Vector3;
using F = ZarvoBattleFormation;

namespace {

// A 3 by 3 grid of force 1: ids 1 to 9 at (col, row) = (1..3, 1..3), id = (row - 1) * 3 + col,
// each at (col * 10, 0, row).
class ZarvoBattleFormationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        F::ResetClassState();
        F::SetFormationSize(3, 3, 2.5f);
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col)
                F::SetFormationPos(1, (row - 1) * 3 + col, col, row, col * 10.0f, 0, float(row));
    }
    void TearDown() override { F::ResetClassState(); }
};

TEST_F(ZarvoBattleFormationTest, RowsColumnsCentresAndFronts) {
    EXPECT_EQ(*F::GetSameRowIds(5), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(*F::GetSameColIds(5), (std::vector<int32_t>{2, 5, 8}));
    EXPECT_EQ(F::GetColumnFrontPos(1, 5), (Vector3{10, 0, 2}));
    EXPECT_EQ(F::GetRowCenter(1, 5), (Vector3{20, 0, 2}));
    EXPECT_EQ(F::GetFormationCenterPos(1), (Vector3{20, 0, 2}));
    EXPECT_EQ(F::GetFormationCenterPos(2), (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(F::DefaultDis, 2.5f);
}

TEST_F(ZarvoBattleFormationTest, TheQueriesFillTheClassBuffersAndAllocateNothing) {
    const std::vector<int32_t>* first = F::GetSameRowIds(1);
    const int32_t* storage = first->data();
    const std::vector<int32_t>* second = F::GetSameRowIds(9);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->data(), storage);
    EXPECT_EQ(*first, (std::vector<int32_t>{7, 8, 9}));  // the first result now holds the second's
}

TEST_F(ZarvoBattleFormationTest, FirstRegistrationsHoldAcrossForces) {
    // Id 5 moves and force 2 takes force 1's cells: positions change, ids and cells stay.
    F::SetFormationPos(1, 5, 3, 1, 99, 0, 0);
    F::SetFormationPos(2, 50, 1, 2, 1, 1, 1);
    EXPECT_EQ(*F::GetSameRowIds(5), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(F::GetColumnFrontPos(1, 2), (Vector3{10, 0, 1}));
    EXPECT_EQ(F::GetFormationCenterPos(2), (Vector3{1, 1, 1}));
    EXPECT_EQ(*F::GetSameRowIds(50), (std::vector<int32_t>{4, 5, 6}));  // the cells keep force 1's ids
    // A row with an empty cell gives 0 there, and the row centre still divides by the count.
    F::SetFormationPos(3, 10, 1, 4, 3, 0, 0);
    F::SetFormationPos(3, 11, 2, 4, 6, 0, 0);
    EXPECT_EQ(*F::GetSameRowIds(10), (std::vector<int32_t>{10, 11, 0}));
    EXPECT_EQ(F::GetRowCenter(3, 10), (Vector3{3, 0, 0}));
    EXPECT_THROW(F::GetRowCenter(1, 10), engine::Error);  // force 1 has nothing in row 4
    EXPECT_THROW(F::GetColumnFrontPos(1, 77), engine::Error);
}

TEST_F(ZarvoBattleFormationTest, BeforeASizeThereIsNoBuffer) {
    F::ResetClassState();
    F::SetFormationPos(1, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(F::GetSameRowIds(1), nullptr);
    EXPECT_EQ(F::GetSameColIds(1), nullptr);
}

}  // namespace
