#include "ferrymate/window/message_box_prompt.h"
#include "ferrymate/platform/qt_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace pf {
namespace {

const QString kCaption = QStringLiteral("Ferrymate");

// Every box of the program looks the same: a caption, no icon, and at
// least wide enough that the window manager's title bar shows the whole
// caption beside its buttons.
QMessageBox::StandardButton showPlainBox(const QString& caption, std::string_view message,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) {
    QMessageBox box(QMessageBox::NoIcon, caption, qtText(message), buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(MessageBoxWidthFor(caption, box.font()), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

int MessageBoxWidthFor(const QString& caption, const QFont& font) {
    // Title bars set their caption in a bold face, often larger than the
    // dialog's text; a row of up to four title-bar buttons and the icon
    // take about 110 pixels.
    QFont title = font;
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) * 5 / 4 + 110;
}

void MessageBoxPrompt::message(std::string_view message) {
    showPlainBox(kCaption, message, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxPrompt::confirm(std::string_view question) {
    return showPlainBox(kCaption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

bool MessageBoxPrompt::askYesNo(std::string_view caption, std::string_view question) {
    return showPlainBox(qtText(caption), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void MessageBoxPrompt::reportError(std::string_view error) {
    showPlainBox(kCaption, error, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace pf
