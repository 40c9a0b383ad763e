#pragma once
// The frame of the program's fixed dialogs: a title and no minimise,
// maximise or close button (they close by their own buttons; a window
// manager that draws a close box anyway closes them as Esc does).

#include <Qt>

namespace pf {

inline constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace pf
