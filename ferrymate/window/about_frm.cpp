/*
 * Builds the fixed-size about dialog: an icon, a banner, a bold version line and an OK button,
 * each at a fixed pixel position within 318 by 182. The only behaviour is that OK accepts the
 * dialog.
 */
#include "ferrymate/window/about_frm.h"

#include "ferrymate/link/dialogs/dialog_frame.h"
#include "ferrymate/link/ferrymate_version.h"
#include "ferrymate/platform/qt_text.h"
#include "ferrymate/window/form_font.h"
#include "ferrymate/window/pictures.h"

#include <QLabel>
#include <QPushButton>

namespace pf {

TAboutFrm::TAboutFrm(QWidget* parent) : CentredDialog(parent, kDialogFrame) {
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowTitle(QStringLiteral("Ferrymateについて"));
    setFont(formFont());
    setFixedSize(318, 182);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(aboutIcon());
    icon->setGeometry(17, 23, 32, 32);
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image2"));
    banner->setPixmap(aboutBanner());
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    banner->setGeometry(49, 8, 256, 57);
    // The version is UTF-8 text, turned into a QString through qtText.
    auto* version = new QLabel(QStringLiteral("Version ") + qtText(kFerrymateVersion), this);
    version->setObjectName(QStringLiteral("Label1"));
    QFont bold = formFont();
    bold.setPixelSize(16);
    bold.setBold(true);
    version->setFont(bold);
    // Only the top-left corner is fixed. adjustSize runs after setFont, so the label's size fits
    // the bold 16-pixel text.
    version->move(169, 64);
    version->adjustSize();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(223, 144, 75, 22);
    // setDefault lets Enter press OK, and clicked leads to accept(), which ends exec() with
    // Accepted.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace pf
