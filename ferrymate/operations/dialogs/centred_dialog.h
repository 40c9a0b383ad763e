#pragma once
// CentredDialog: a dialog shown in the middle of the screen its owner is on,
// not over its owner (the About boxes).

#include <QDialog>

namespace pf {

class CentredDialog : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;
    void setVisible(bool visible) override;

  private:
    // Puts the frame in the middle of the available area of the owner's
    // screen. Before the first show the frame is not known yet, so this runs
    // once before showing and once after.
    void centreOnScreen();
};

} // namespace pf
