/*
 * Builds the fixed-size folder-name dialog in code: a label, the name edit and two buttons at set
 * positions. The buttons are wired to QDialog's accept and reject. Each show clears and focuses
 * the edit before the CentredDialog base handles the event.
 */
#include "ferrymate/window/create_folder_frm.h"

#include "ferrymate/link/dialogs/dialog_frame.h"
#include "ferrymate/window/form_font.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pf {

TCreateFolderFrm::TCreateFolderFrm(QWidget* parent) : CentredDialog(parent, kDialogFrame) {
    setObjectName(QStringLiteral("CreateFolderFrm"));
    setWindowTitle(QStringLiteral("フォルダ作成"));
    setFont(formFont());
    setFixedSize(293, 85);
    auto* label = new QLabel(QStringLiteral("作成するフォルダの名前の入力してください。"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(12, 4);
    // Only the label's position is given, so adjustSize sizes it to its text.
    label->adjustSize();
    FolderNameEdit = new QLineEdit(this);
    FolderNameEdit->setObjectName(QStringLiteral("FolderNameEdit"));
    FolderNameEdit->setGeometry(12, 28, 269, 20);
    OkButton = new QPushButton(QStringLiteral("作成"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(124, 56, 75, 22);
    // As the default button, it is pressed by Return in the edit, so Return accepts the name.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(208, 56, 75, 22);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TCreateFolderFrm::showEvent(QShowEvent* event) {
    // Clearing here rather than once in the constructor means a name typed earlier never carries
    // over when the same dialog object is shown again.
    FolderNameEdit->clear();
    FolderNameEdit->setFocus();
    CentredDialog::showEvent(event);
}

} // namespace pf
