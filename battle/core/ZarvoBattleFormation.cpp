/*
 * Keeps the battle's slot grid and answers questions about it. SetFormationSize sizes the grid and
 * its result buffers, and SetFormationPos fills the slots one by one; the queries then turn an id
 * into its cell and look up positions or neighbouring ids from there. Positions are kept per
 * force, while the links between ids and cells are shared by all forces.
 */
#include "battle/core/ZarvoBattleFormation.h"

#include "engine/base/Error.h"
#include "engine/base/StaticState.h"

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kReset =
    engine::StaticState::Register("ZarvoBattleFormation", [] { ZarvoBattleFormation::ResetClassState(); });

// Uses find because operator[] would insert a missing row, and the map is const here. The
// reference points into the map.
const engine::Vector3& At(const std::map<int32_t, engine::Vector3>& rows, int32_t row) {
    auto it = rows.find(row);
    if (it == rows.end()) throw engine::Error("ZarvoBattleFormation: no slot in row " + std::to_string(row));
    return it->second;
}
}  // namespace

void ZarvoBattleFormation::ResetClassState() {
    m_kPositions.clear();
    m_kIdToCell.clear();
    m_kCellToId.clear();
    m_iRowCount = m_iColCount = 0;
    m_bSized = false;
    m_kRowIds.clear();
    m_kColIds.clear();
    PlayerForce = 0;
    DefaultDis = 0;
    SceneCenter = {};
}

// A row crosses every column, so the row buffer is sized by the column count and the other way
// round: 2 rows and 3 columns give m_kRowIds 3 entries and m_kColIds 2. Slots already registered
// are kept.
void ZarvoBattleFormation::SetFormationSize(int32_t rowCount, int32_t colCount, float defaultDis) {
    // The fields are set in this order, so those before a bad count keep their new values.
    if (rowCount < 0) throw engine::Error("SetFormationSize: negative row count");
    m_iRowCount = rowCount;
    m_kColIds.assign(static_cast<size_t>(rowCount), 0);
    if (colCount < 0) throw engine::Error("SetFormationSize: negative column count");
    m_iColCount = colCount;
    m_kRowIds.assign(static_cast<size_t>(colCount), 0);
    DefaultDis = defaultDis;
    m_bSized = true;
}

void ZarvoBattleFormation::SetFormationPos(int32_t force, int32_t id, int32_t col, int32_t row, float x,
                                           float y, float z) {
    const FormationCell cell{col, row};
    // emplace keeps the first entry while the position below is overwritten. If id 5 is set at
    // column 1, row 2 and then at column 3, row 2, it still maps to column 1, yet both cells map
    // to 5.
    m_kIdToCell.emplace(id, cell);
    m_kCellToId.emplace(cell, id);
    m_kPositions[force][col][row] = {x, y, z};
}

const FormationCell& ZarvoBattleFormation::CellOf(int32_t id) {
    auto it = m_kIdToCell.find(id);
    if (it == m_kIdToCell.end())
        throw engine::Error("ZarvoBattleFormation: no slot id " + std::to_string(id));
    return it->second;
}

engine::Vector3 ZarvoBattleFormation::GetFormationCenterPos(int32_t force) {
    auto it = m_kPositions.find(force);
    if (it == m_kPositions.end()) return {};
    engine::Vector3 sum{};
    int count = 0;
    for (const auto& [col, rows] : it->second)
        for (const auto& [row, p] : rows) {
            sum = sum + p;
            ++count;
        }
    // A force whose maps hold no slot would otherwise divide by zero.
    return count ? sum / static_cast<float>(count) : sum;
}

// Column 1 is the front. The id supplies only the row, so an id at column 3, row 2 yields the
// given force's position at column 1, row 2.
engine::Vector3 ZarvoBattleFormation::GetColumnFrontPos(int32_t force, int32_t id) {
    const FormationCell& cell = CellOf(id);
    auto forceIt = m_kPositions.find(force);
    if (forceIt == m_kPositions.end())
        throw engine::Error("GetColumnFrontPos: no force " + std::to_string(force));
    auto colIt = forceIt->second.find(1);
    if (colIt == forceIt->second.end()) throw engine::Error("GetColumnFrontPos: no column 1");
    return At(colIt->second, cell.Row);
}

engine::Vector3 ZarvoBattleFormation::GetRowCenter(int32_t force, int32_t id) {
    const FormationCell& cell = CellOf(id);
    auto forceIt = m_kPositions.find(force);
    if (forceIt == m_kPositions.end()) throw engine::Error("GetRowCenter: no force " + std::to_string(force));
    engine::Vector3 sum{};
    // Each column registered for the force must have a slot in this row, or At throws.
    for (const auto& [col, rows] : forceIt->second)
        sum = sum + At(rows, cell.Row);
    return sum / static_cast<float>(m_iColCount);
}

// Cells without an id give 0. With 3 columns, and ids 7 and 8 in the first two cells of the row,
// the result is {7, 8, 0}. Before sizing, the column count is 0, so the loop never touches the
// empty buffer.
const std::vector<int32_t>* ZarvoBattleFormation::GetSameRowIds(int32_t id) {
    const FormationCell& cell = CellOf(id);
    for (int32_t i = 1; i <= m_iColCount; ++i) {
        auto it = m_kCellToId.find({i, cell.Row});
        m_kRowIds[static_cast<size_t>(i - 1)] = it == m_kCellToId.end() ? 0 : it->second;
    }
    return m_bSized ? &m_kRowIds : nullptr;
}

// Walks the rows of the id's column in the same way, using a separate buffer, so an earlier row
// result stays intact.
const std::vector<int32_t>* ZarvoBattleFormation::GetSameColIds(int32_t id) {
    const FormationCell& cell = CellOf(id);
    for (int32_t i = 1; i <= m_iRowCount; ++i) {
        auto it = m_kCellToId.find({cell.Col, i});
        m_kColIds[static_cast<size_t>(i - 1)] = it == m_kCellToId.end() ? 0 : it->second;
    }
    return m_bSized ? &m_kColIds : nullptr;
}
