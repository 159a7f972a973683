/*
 * Compares the layer's current state with a recorded hash. HasLayer guards each read of the layer,
 * both when recording and when waiting.
 */
#include "game/framework/popup/WaitForAnimation.h"

WaitForAnimation::WaitForAnimation(engine::Ref<engine::Animator> animator, int layerNo)
    : m_animator(animator), m_layerNo(layerNo) {
    if (HasLayer()) m_lastStateHash = static_cast<int>(m_animator->currentState(m_layerNo).fullPathHash);
}

// The hash comes from the caller, so if the layer is in another state at the first check, the wait
// ends at once.
void WaitForAnimation::Init(engine::Ref<engine::Animator> animator, int layerNo, int hash) {
    m_animator = animator;
    m_layerNo = layerNo;
    m_lastStateHash = hash;
}

bool WaitForAnimation::HasLayer() const {
    return m_animator && m_animator->controller() && m_layerNo >= 0 && m_layerNo < m_animator->layerCount();
}

bool WaitForAnimation::keepWaiting() const {
    if (!HasLayer()) return false;
    const engine::AnimatorStateInfo info = m_animator->currentState(m_layerNo);
    // At normalised time 0.4 in the recorded state the wait goes on; at 1.0, or after a change of
    // state, it ends.
    return static_cast<int>(info.fullPathHash) == m_lastStateHash && info.normalizedTime < 1.0;
}
