/*
 * Builds TPFAboutFrm with fixed positions: the cartridge picture at the top left, the Note text
 * area, and a default OK button that accepts the dialog. Note is read-only, has no frame and is
 * painted in the button colour, so it reads as dialog text. It starts empty and is filled through
 * the public member.
 */
#include "ferrymate/window/pf_about_frm.h"

#include "ferrymate/link/dialogs/dialog_frame.h"
#include "ferrymate/window/form_font.h"
#include "ferrymate/window/pictures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pf {

TPFAboutFrm::TPFAboutFrm(QWidget* parent) : CentredDialog(parent, kDialogFrame) {
    setObjectName(QStringLiteral("PFAboutFrm"));
    setWindowTitle(QStringLiteral("カートリッジ情報"));
    setFont(formFont());
    // The children use absolute geometry inside this fixed size, so any change of size needs the
    // positions below changed with it.
    setFixedSize(346, 162);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(cartridgePicture());
    picture->setGeometry(8, 12, 32, 32);
    Note = new QPlainTextEdit(this);
    Note->setObjectName(QStringLiteral("Note"));
    Note->setReadOnly(true);
    Note->setFrameShape(QFrame::NoFrame);
    // Without focus, Note never takes keystrokes, and OK, the default button, answers Enter.
    Note->setFocusPolicy(Qt::NoFocus);
    Note->setBackgroundRole(QPalette::Button);
    Note->viewport()->setBackgroundRole(QPalette::Button);
    Note->setGeometry(52, 16, 285, 93);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(140, 124, 75, 22);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace pf
