/*
 * Polls the engine's primary pointer into a static table of touches keyed by id, which the getters
 * read back. An ended touch stays in the table until the next UpdateTouchIds, so readers see Ended
 * for one update before the table empties.
 */
#include "game/framework/screen/TouchManager.h"

#include <cmath>

#include "engine/input/Input.h"

void TouchManager::UpdateTouchIds() {
    for (int id : m_removeTouchIds) m_touchIdTable.erase(id);
    m_removeTouchIds.clear();
    m_beganTouchIds.clear();

    const engine::PointerState p = engine::Input::primary();
    constexpr int id = 0;
    auto it = m_touchIdTable.find(id);
    // A held pointer with no entry also begins a touch, so a press still down after ResetTouchInfo
    // is picked up again as Began.
    if (p.pressed || (p.held && it == m_touchIdTable.end())) {
        m_touchIdTable[id] = TouchInfo{p.position, ControlPhase::Began, id, false};
        m_beganTouchIds.push_back(id);
        it = m_touchIdTable.find(id);
    } else if (p.held && it != m_touchIdTable.end()) {
        it->second.Phase = ControlPhase::Moved;
        it->second.TouchPos = p.position;
    }
    // Tested apart from the branches above: a press and release in one update leaves the phase at
    // Ended, while the id is still listed in m_beganTouchIds.
    if (p.released && it != m_touchIdTable.end()) {
        it->second.Phase = ControlPhase::Ended;
        it->second.TouchPos = p.position;
        it->second.IsTouchEnd = true;
        m_removeTouchIds.push_back(id);
    }
}

TouchManager::TouchInfo TouchManager::GetTouchInfo(int touchId) {
    auto it = m_touchIdTable.find(touchId);
    return it == m_touchIdTable.end() ? TouchInfo{} : it->second;
}

void TouchManager::ResetTouchInfo() {
    m_touchIdTable.clear();
    m_removeTouchIds.clear();
    m_beganTouchIds.clear();
}

TouchManager::ControlPhase TouchManager::GetPhase() {
    return m_touchIdTable.empty() ? ControlPhase::None : m_touchIdTable.begin()->second.Phase;
}

glm::vec2 TouchManager::GetPosition() {
    return m_touchIdTable.empty() ? INVAILD_POSITION : m_touchIdTable.begin()->second.TouchPos;
}

float TouchManager::GetPinchDistance() {
    if (m_touchIdTable.size() < 2) return INVAILD_PINCH_DISTANCE;
    auto a = m_touchIdTable.begin();
    auto b = std::next(a);
    return std::hypot(a->second.TouchPos.x - b->second.TouchPos.x,
                      a->second.TouchPos.y - b->second.TouchPos.y);
}
