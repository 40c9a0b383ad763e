/*
 * Tracks nested command scopes and holds back a window close until the outermost scope ends:
 * RequestClose marks the close pending and runs the abort action, and leaving the last scope
 * queues the close.
 */
#include "ferrymate/link/command_activity.h"

#include <utility>

namespace pf {

CommandActivity::CommandActivity(Action abort, Action closeLater)
    : m_abort(std::move(abort)), m_closeLater(std::move(closeLater)) {}

CommandActivity::Scope::Scope(CommandActivity& activity) : m_activity(activity) {
    ++m_activity.m_depth;
    if (m_activity.m_closePending && m_activity.m_abort)
        m_activity.m_abort();
}

CommandActivity::Scope::~Scope() {
    m_activity.leave();
}

bool CommandActivity::RequestClose() {
    if (m_depth == 0) {
        m_closePending = false;
        return true;
    }
    m_closePending = true;
    if (m_abort)
        m_abort();
    return false;
}

void CommandActivity::leave() noexcept {
    // With two scopes open, the inner scope's leave brings the depth to 1 and returns. Only the
    // step to 0 with a close pending queues the close.
    if (--m_depth > 0 || !m_closePending || !m_closeLater)
        return;
    try {
        m_closeLater();
    } catch (...) {
        // Queuing a call does not fail; should it, the close box still works.
    }
}

} // namespace pf
