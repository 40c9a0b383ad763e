#pragma once
// A typing limit counted in Shift-JIS bytes, a double-byte character
// counting two: an edit with it refuses a keystroke or a paste that would
// pass the limit or that has no Shift-JIS spelling.

#include <QValidator>

#include <cstddef>

namespace pf {

class ShiftJisLimit final : public QValidator {
  public:
    ShiftJisLimit(std::size_t bytes, QObject* parent) : QValidator(parent), m_bytes(bytes) {}
    State validate(QString& input, int& position) const override;

  private:
    std::size_t m_bytes;
};

} // namespace pf
