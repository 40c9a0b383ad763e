#pragma once
// TConnectingFrm, "接続中": shown without being modal while a connection is
// opened; its Cancel button only reports the click. Esc and the window's
// close box act as Cancel: they report the same click and leave the dialog
// shown, since it is the connection that hides it when it ends.

#include <QDialog>

class QPushButton;

namespace pf {

class TConnectingFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TConnectingFrm(QWidget* parent = nullptr);
    QPushButton* CancelButton = nullptr;

    // Esc and the close box: the same as Cancel.
    void reject() override;

  signals:
    void cancelClicked();
};

} // namespace pf
