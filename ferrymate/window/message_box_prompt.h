#pragma once
// The window's prompt: the operations' messages and questions shown with
// QMessageBox, owned by the active window. The boxes are all plain: a
// caption ("Ferrymate" unless a question names another), no icon, the
// message and the buttons.

#include "ferrymate/operations/prompt_interface.h"

class QFont;
class QString;

namespace pf {

// The least width of a box captioned `caption` (its text set in `font`).
int MessageBoxWidthFor(const QString& caption, const QFont& font);

class MessageBoxPrompt final : public Prompt {
  public:
    void message(std::string_view text) override;
    bool confirm(std::string_view text) override;
    bool askYesNo(std::string_view caption, std::string_view text) override;
    void reportError(std::string_view text) override;
};

} // namespace pf
