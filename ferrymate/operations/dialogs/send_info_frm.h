#pragma once
// TSendInfoFrm, "以下の情報で送信します": the header fields of a file entry
// that hdrgen is to build from a PC file. It lives for the whole program, so
// a field that no prefill touches keeps what was last typed. Name and
// description are limited to 16 and 24 Shift-JIS bytes as they are typed,
// and OK waits for a name; when the PC name has no Shift-JIS spelling the
// dialog says so above its buttons.

#include "ferrymate/operations/send_info.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pf {

class TSendInfoFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TSendInfoFrm(QWidget* parent = nullptr);

    QLineEdit* NameEdit = nullptr;
    QLineEdit* InfoEdit = nullptr;
    QLineEdit* ResEdit = nullptr;
    QLineEdit* SizeEdit = nullptr;
    QLineEdit* UseEdit = nullptr;
    QLineEdit* AppIDEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* ExecutableCheck = nullptr;
    QCheckBox* WritableCheck = nullptr;
    QCheckBox* ReadableCheck = nullptr;
    QCheckBox* MMappableCheck = nullptr;
    QCheckBox* StreamDeviceCheck = nullptr;
    QCheckBox* IndirectLibCheck = nullptr;
    QCheckBox* DirectoryFileCheck = nullptr;
    // Why the name fields are empty (a PC name without a Shift-JIS spelling).
    QLabel* NameProblem = nullptr;

    // Shows `fields` in the controls.
    void setFields(const SendInfo& fields);
    // The controls' contents; the name and description in Shift-JIS.
    SendInfo fields() const;

  protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace pf
