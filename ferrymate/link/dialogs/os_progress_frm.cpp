/*
 * Builds the fixed-size VeldaOS transfer dialog: a public PacketNum label that starts at "0", and
 * a Cancel button wired to DM's OSXModem.
 */
#include "ferrymate/link/dialogs/os_progress_frm.h"

#include "ferrymate/link/data_module.h"

#include <QLabel>
#include <QPushButton>

namespace pf {

TOSProgressFrm::TOSProgressFrm(QWidget* parent) : CancelOnCloseDialog(parent) {
    setObjectName(QStringLiteral("OSProgressFrm"));
    setWindowTitle(QStringLiteral("VeldaOSを転送しています"));
    setFixedSize(294, 100);
    auto* label = new QLabel(QStringLiteral("パケット数："), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(72, 20, 64, 16);
    PacketNum = new QLabel(QStringLiteral("0"), this);
    PacketNum->setObjectName(QStringLiteral("PacketNum"));
    PacketNum->setGeometry(136, 20, 90, 16);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(109, 60, 75, 22);
    // Unlike the connecting and file dialogs, no signal is emitted here. The click goes straight
    // to DM.OSXModem.RequestCancel, so Esc and the close box, which press this button, do the
    // same.
    connect(CancelButton, &QPushButton::clicked, this, [] { DM.OSXModem.RequestCancel(); });
    setCancelButton(CancelButton);
}

} // namespace pf
