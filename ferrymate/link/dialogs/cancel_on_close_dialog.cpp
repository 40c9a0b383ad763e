#include "ferrymate/link/dialogs/cancel_on_close_dialog.h"

#include "ferrymate/link/dialogs/dialog_frame.h"

#include <QPushButton>

namespace pf {

CancelOnCloseDialog::CancelOnCloseDialog(QWidget* parent) : QDialog(parent, kDialogFrame) {
    setModal(false);
}

void CancelOnCloseDialog::reject() {
    // QDialog's close event rejects and then lets the close go on only when
    // the dialog has hidden itself, which it does not do here.
    if (m_cancel)
        m_cancel->click();
}

} // namespace pf
