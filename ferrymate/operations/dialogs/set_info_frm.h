#pragma once
// TSetInfoFrm, "情報の変更": one line for a cartridge file's description, OK
// (the default button) and Cancel. Typing is limited to the 24 bytes of
// Shift-JIS that the cartridge's description field holds; a longer text put
// in by the program is shown whole and may only be shortened.

#include "ferrymate/operations/dialogs/centred_dialog.h"

#include <QString>

#include <string>

class QLineEdit;
class QPushButton;

namespace pf {

class ShiftJisLimit;

// The description field's size on the cartridge, in Shift-JIS bytes.
inline constexpr std::size_t kDescriptionLimit = 24;

class TSetInfoFrm : public CentredDialog {
    Q_OBJECT
  public:
    explicit TSetInfoFrm(QWidget* parent = nullptr);

    QLineEdit* Edit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Puts a description (Shift-JIS bytes) into Edit, whole.
    void setDescription(const std::string& cp932);
    // Edit's text as Shift-JIS bytes. A description left as it was put in
    // comes back byte for byte, even where its bytes are no Shift-JIS text.
    std::string description() const;

  private:
    ShiftJisLimit* m_limit = nullptr;
    std::string m_given;
    QString m_givenShown;
};

} // namespace pf
