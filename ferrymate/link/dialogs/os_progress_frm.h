#pragma once
// TOSProgressFrm, "VeldaOSを転送しています": the block count and Cancel,
// which sets OSXModem's cancel flag; Esc and the close box press Cancel.

#include "ferrymate/link/dialogs/cancel_on_close_dialog.h"

class QLabel;
class QPushButton;

namespace pf {

class TOSProgressFrm : public CancelOnCloseDialog {
    Q_OBJECT
  public:
    explicit TOSProgressFrm(QWidget* parent = nullptr);
    QLabel* PacketNum = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace pf
