#include "ferrymate/operations/dialogs/shift_jis_limit.h"

#include "ferrymate/operations/send_info.h"

namespace pf {

QValidator::State ShiftJisLimit::validate(QString& input, int&) const {
    return FitsTypingLimit(input.toStdString(), m_bytes) ? Acceptable : Invalid;
}

} // namespace pf
