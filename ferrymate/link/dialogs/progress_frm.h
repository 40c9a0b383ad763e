#pragma once
// TProgressFrm, "ファイル転送中・・・": the file name and a bar of blocks,
// and Cancel, which only reports the click (whoever runs the transfer binds
// it to the transfer); Esc and the close box press Cancel. Under them a line
// of bytes done, speed and time left.

#include "ferrymate/link/dialogs/cancel_on_close_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace pf {

class TProgressFrm : public CancelOnCloseDialog {
    Q_OBJECT
  public:
    explicit TProgressFrm(QWidget* parent = nullptr);
    QLabel* FileName = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CancelButton = nullptr;
    // "12,800 / 25,600 バイト", then "3.63Kバイト/秒　残り 0:04".
    QLabel* Details = nullptr;

  signals:
    void cancelClicked();
};

} // namespace pf
