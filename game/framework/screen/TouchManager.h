#pragma once
// A touch tracker over the engine's pointer: call UpdateTouchIds once per frame, then read the
// first touch's phase and position. The engine reports one pointer (touch id 0), so the pinch
// distance, which needs two touches, reads INVAILD_PINCH_DISTANCE.
#include <map>
#include <vector>

#include <glm/vec2.hpp>

class TouchManager {
public:
    static constexpr int INVALID_TOUCH_ID = -1;
    static constexpr glm::vec2 INVAILD_POSITION{-1.0f, -1.0f};
    static constexpr float INVAILD_PINCH_DISTANCE = -1.0f;

    enum class ControlPhase { None = 0, Began = 1, Moved = 2, Ended = 3 };

    struct TouchInfo {
        glm::vec2 TouchPos{-1.0f, -1.0f};
        ControlPhase Phase = ControlPhase::None;
        int TouchId = INVALID_TOUCH_ID;
        bool IsTouchEnd = false;
    };

    static void UpdateTouchIds();
    // Empty (TouchId INVALID_TOUCH_ID) for an id that is not down.
    static TouchInfo GetTouchInfo(int touchId);
    static void ResetTouchInfo();
    // Touches that began this frame.
    static const std::vector<int>& BeganTouchIds() { return m_beganTouchIds; }
    static ControlPhase GetPhase();
    static glm::vec2 GetPosition();
    static float GetPinchDistance();

private:
    static inline std::map<int, TouchInfo> m_touchIdTable;
    static inline std::vector<int> m_removeTouchIds;
    static inline std::vector<int> m_beganTouchIds;
};
