#pragma once
// CancelOnCloseDialog: a dialog shown without being modal while something
// runs (connecting, a transfer), with a Cancel button. Esc and the window's
// close box act as that button: they press it and leave the dialog shown,
// since it is whoever runs the work that hides the dialog once the work has
// unwound.

#include <QDialog>

class QPushButton;

namespace pf {

class CancelOnCloseDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CancelOnCloseDialog(QWidget* parent = nullptr);

    // Esc and the close box: a click of the Cancel button.
    void reject() override;

  protected:
    // The button that Esc and the close box press.
    void setCancelButton(QPushButton* button) { m_cancel = button; }

  private:
    QPushButton* m_cancel = nullptr;
};

} // namespace pf
