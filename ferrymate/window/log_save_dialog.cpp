/*
 * Offers the protocol log for saving through a widget-based save dialog with two file types, text
 * and rich text. Each save first resets the dialog to the text type, its suffix and the default
 * name, then writes the log in the type whose filter was chosen. While the dialog is open,
 * typeChanged follows the user's choice of filter by changing the default suffix and the extension
 * of the name already in the box.
 */
#include "ferrymate/window/log_save_dialog.h"

#include "ferrymate/operations/prompt_interface.h"
#include "ferrymate/platform/qt_text.h"
#include "ferrymate/window/log_line.h"
#include "ferrymate/window/protocol_log_view.h"

#include <QLineEdit>

#include <exception>

namespace pf {
namespace {

const QString kTextFilter = QStringLiteral("テキストファイル(*.txt)");
const QString kRtfFilter = QStringLiteral("リッチテキストファイル(*.rtf)");

// The extension of a protocol log file of the type `filter`: ".txt" or ".rtf".
QString logFileExtension(const QString& filter) {
    // Only an exact match with the rich text filter gives ".rtf"; any other string, an empty one
    // included, gives ".txt".
    return filter == kRtfFilter ? QStringLiteral(".rtf") : QStringLiteral(".txt");
}

} // namespace

LogSaveDialog::LogSaveDialog(QWidget* parent)
    : QFileDialog(parent, QString(), QString(), kTextFilter + QStringLiteral(";;") + kRtfFilter) {
    setObjectName(QStringLiteral("LogSaveDialog"));
    setAcceptMode(QFileDialog::AcceptSave);
    // The box that typeChanged looks up as "fileNameEdit" exists only in the widget-based dialog,
    // not in a native one.
    setOption(QFileDialog::DontUseNativeDialog);
    setDefaultSuffix(QStringLiteral("txt"));
    connect(this, &QFileDialog::filterSelected, this, &LogSaveDialog::typeChanged);
}

void LogSaveDialog::save(const ProtocolLogView& log, Prompt& prompt) {
    // Programmatic choices emit no filterSelected: set the extension with the type.
    selectNameFilter(kTextFilter);
    // mid(1) drops the leading dot, so ".txt" becomes "txt", the form that setDefaultSuffix takes.
    setDefaultSuffix(logFileExtension(kTextFilter).mid(1));
    selectFile(QStringLiteral("名称未設定.txt"));
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return;
    // The type is read back from the filter chosen when the dialog closed, so a name typed with
    // another extension still saves in the filter's type.
    const bool rich = selectedNameFilter() == kRtfFilter;
    const std::string file = selectedFiles().front().toStdString();
    try {
        log.saveTo(file, rich ? ProtocolLogView::SaveMode::RichText : ProtocolLogView::SaveMode::PlainText);
    } catch (const std::exception& error) {
        // A failed write ends the save here with the error shown; the dialog has already closed.
        prompt.reportError(error.what());
    }
}

void LogSaveDialog::typeChanged(const QString& filter) {
    const QString extension = logFileExtension(filter);
    setDefaultSuffix(extension.mid(1));
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // When the box cannot be found, only the default suffix follows the new type.
    if (!nameBox)
        return;
    nameBox->setText(qtText(swapExtension(nameBox->text().toStdString(), extension.toStdString())));
}

} // namespace pf
