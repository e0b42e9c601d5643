#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/math/Vector3.h"

// A cell of the formation grid; columns and rows of the queries start at 1.
struct FormationCell {
    int32_t Col = 0;
    int32_t Row = 0;
    friend bool operator<(const FormationCell& a, const FormationCell& b) {
        return a.Col != b.Col ? a.Col < b.Col : a.Row < b.Row;
    }
    friend bool operator==(const FormationCell& a, const FormationCell& b) = default;
};

// The class-wide formation grid of the battle: slot positions by force, column and row, the first
// cell of each id and the first id of each cell (shared by all forces), the player's force, the
// default distance and the scene centre. The row and column queries fill and return the class's
// own buffers, so they allocate nothing; the next call overwrites them. Queries about an id never
// registered throw engine::Error.
class ZarvoBattleFormation {
  public:
    static void SetFormationSize(int32_t rowCount, int32_t colCount, float defaultDis);
    static void SetPlayerForce(int32_t force) { PlayerForce = force; }
    static void SetSceneCenter(const engine::Vector3& centre) { SceneCenter = centre; }
    static engine::Vector3 GetSceneCenter() { return SceneCenter; }
    static void SetFormationPos(int32_t force, int32_t id, int32_t col, int32_t row, float x, float y,
                                float z);
    static engine::Vector3 GetFormationCenterPos(int32_t force);
    static engine::Vector3 GetColumnFrontPos(int32_t force, int32_t id);
    static engine::Vector3 GetRowCenter(int32_t force, int32_t id);
    // None before SetFormationSize.
    static const std::vector<int32_t>* GetSameRowIds(int32_t id);
    static const std::vector<int32_t>* GetSameColIds(int32_t id);

    static inline int32_t PlayerForce = 0;
    static inline float DefaultDis = 0;
    static inline engine::Vector3 SceneCenter{};

    static void ResetClassState();

  private:
    static const FormationCell& CellOf(int32_t id);

    static inline std::map<int32_t, std::map<int32_t, std::map<int32_t, engine::Vector3>>> m_kPositions;
    static inline std::map<int32_t, FormationCell> m_kIdToCell;
    static inline std::map<FormationCell, int32_t> m_kCellToId;
    static inline int32_t m_iRowCount = 0;
    static inline int32_t m_iColCount = 0;
    static inline bool m_bSized = false;
    static inline std::vector<int32_t> m_kRowIds;
    static inline std::vector<int32_t> m_kColIds;
};
