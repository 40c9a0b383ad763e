/*
 * Builds the fixed-size connecting dialog. It has a message label and a Cancel button whose click
 * is re-emitted as cancelClicked and handed to the base as the dialog's cancel button.
 */
#include "ferrymate/link/dialogs/connecting_frm.h"

#include <QLabel>
#include <QPushButton>

namespace pf {

TConnectingFrm::TConnectingFrm(QWidget* parent) : CancelOnCloseDialog(parent) {
    setObjectName(QStringLiteral("ConnectingFrm"));
    setWindowTitle(QStringLiteral("接続中"));
    setFixedSize(260, 90);
    auto* label = new QLabel(QStringLiteral("Pocketforgeに接続しています・・・"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(16, 16, 228, 20);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(92, 54, 75, 22);
    connect(CancelButton, &QPushButton::clicked, this, &TConnectingFrm::cancelClicked);
    // Handing the button to the base is what makes Esc and the close box press it too, reaching
    // the same signal.
    setCancelButton(CancelButton);
}

} // namespace pf
