/*
 * Centres a dialog on the screen of its owner's window, or on its own screen when it has no
 * parent.
 */
#include "ferrymate/operations/dialogs/centred_dialog.h"

#include <QScreen>

namespace pf {

void CentredDialog::setVisible(bool visible) {
    if (visible)
        centreOnScreen();
    QDialog::setVisible(visible);
    if (visible)
        centreOnScreen(); // now with the frame it was given
}

void CentredDialog::centreOnScreen() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : this;
    const QScreen* screen = owner->screen();
    // Without a screen the dialog stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    // For an available area at 0,0 sized 1920x1040 and a 400x300 frame, the dialog moves to
    // 760,370.
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

} // namespace pf
