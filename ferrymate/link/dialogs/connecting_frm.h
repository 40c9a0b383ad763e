#pragma once
// TConnectingFrm, "接続中": shown without being modal while a connection is
// opened; its Cancel button only reports the click. Esc and the window's
// close box act as Cancel: they report the same click and leave the dialog
// shown, since it is the connection that hides it when it ends.

#include "ferrymate/link/dialogs/cancel_on_close_dialog.h"

class QPushButton;

namespace pf {

class TConnectingFrm : public CancelOnCloseDialog {
    Q_OBJECT
  public:
    explicit TConnectingFrm(QWidget* parent = nullptr);
    QPushButton* CancelButton = nullptr;

  signals:
    void cancelClicked();
};

} // namespace pf
