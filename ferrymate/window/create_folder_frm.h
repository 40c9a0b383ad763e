#pragma once
// TCreateFolderFrm, "フォルダ作成": the name of the folder to create in
// `FolderNameEdit`, emptied every time the dialog is shown; "作成" (the
// default button) accepts, "キャンセル" rejects.

#include "ferrymate/operations/dialogs/centred_dialog.h"

class QLineEdit;
class QPushButton;

namespace pf {

class TCreateFolderFrm : public CentredDialog {
    Q_OBJECT
  public:
    explicit TCreateFolderFrm(QWidget* parent = nullptr);

    QLineEdit* FolderNameEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

  protected:
    // The name box emptied and focused each time the dialog shows.
    void showEvent(QShowEvent* event) override;
};

} // namespace pf
