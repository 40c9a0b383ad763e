/*
 * Shows every prompt as one modal QMessageBox built by showPlainBox. message and reportError show
 * the same single-OK box, and askYesNo shows Yes and No with No as the default.
 */
#include "ferrymate/window/prompt.h"

#include <QMessageBox>

namespace pf {
namespace {

// Every box of the program looks the same: captioned "Ferrymate", no icon.
QMessageBox::StandardButton showPlainBox(QWidget* owner, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Ferrymate"), text, buttons, owner);
    box.setDefaultButton(defaultButton);
    // exec returns the clicked standard button's value, so it casts back to StandardButton.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessageBoxPrompt::message(QWidget* owner, const QString& text) {
    showPlainBox(owner, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxPrompt::askYesNo(QWidget* owner, const QString& text) {
    // Any result other than Yes counts as false.
    return showPlainBox(owner, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompt::reportError(QWidget* owner, const QString& text) {
    showPlainBox(owner, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace pf
