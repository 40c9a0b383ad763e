#pragma once
// A typing limit counted in Shift-JIS bytes, a double-byte character
// counting two: the edit it guards refuses a keystroke or a paste that would
// pass the limit or that has no Shift-JIS spelling. A text that the program
// puts in whole (putWhole) is kept however long; while the text is past the
// limit, an edit is taken only when it makes the text shorter, so that it
// can be cut down but never grow.

#include <QValidator>

#include <cstddef>

class QLineEdit;

namespace pf {

class ShiftJisLimit final : public QValidator {
  public:
    // Guards `edit` (its parent too).
    ShiftJisLimit(std::size_t bytes, QLineEdit* edit);
    State validate(QString& input, int& position) const override;

    // Puts `text` into the edit without cutting it.
    void putWhole(const QString& text);

  private:
    QLineEdit* m_edit;
    std::size_t m_bytes;
    // The Shift-JIS length of the edit's text as it last changed (0 when it
    // has no spelling): an edit is checked only once the text has it.
    std::size_t m_current = 0;
    bool m_puttingWhole = false;
};

} // namespace pf
