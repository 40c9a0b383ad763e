#pragma once
// The prompt that the window's operations use: the window's own, except
// while a close of the window waits for the running command to unwind. The
// user has left then: nothing is shown and every question is answered No,
// so the command ends without a box that nobody would answer.

#include "ferrymate/link/command_activity.h"
#include "ferrymate/operations/prompt_interface.h"

namespace pf {

class ClosingPrompt final : public Prompt {
  public:
    ClosingPrompt(Prompt& prompt, const CommandActivity& activity) : m_prompt(prompt), m_activity(activity) {}

    void message(std::string_view text) override {
        if (!m_activity.ClosePending())
            m_prompt.message(text);
    }
    bool confirm(std::string_view text) override {
        return !m_activity.ClosePending() && m_prompt.confirm(text);
    }
    bool askYesNo(std::string_view caption, std::string_view text) override {
        return !m_activity.ClosePending() && m_prompt.askYesNo(caption, text);
    }
    void reportError(std::string_view text) override {
        if (!m_activity.ClosePending())
            m_prompt.reportError(text);
    }

  private:
    Prompt& m_prompt;
    const CommandActivity& m_activity;
};

} // namespace pf
