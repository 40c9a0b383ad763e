/*
 * Holds the window's side of the operating-system upgrade and backup: two file dialogs, built once
 * as children of the owner and kept for the window's life so each remembers the last folder and
 * name, and a progress display over TOSProgressFrm. chooseImage runs the load dialog for an
 * upgrade and the save dialog for any other kind, and returns the first selected file. The
 * progress display is driven as show, then startFile per file, then update for each step, then
 * close. show and startFile process pending events so the form is painted before the transfer goes
 * on.
 */
#include "ferrymate/window/os_transfer_window.h"

#include "ferrymate/link/dialogs/os_progress_frm.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace pf {
namespace {

// "すべてのファイル" is "*": on Linux many files have no extension.
const QStringList kImageFilters{QStringLiteral("バイナリファイル (*.bin)"),
                                QStringLiteral("すべてのファイル (*)")};

// Open dialogs accept only an existing file, while save dialogs accept any name, so a new backup
// file can be named.
QFileDialog* imageDialog(QWidget* owner, const char* name, QFileDialog::AcceptMode mode,
                         const QString& file) {
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The backup never overwrites a good file before its transfer ended well.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, mode == QFileDialog::AcceptSave);
    // A name typed without an extension gets ".bin", so "backup" is returned as "backup.bin".
    dialog->setDefaultSuffix(QStringLiteral("bin"));
    dialog->setNameFilters(kImageFilters);
    dialog->selectFile(file);
    return dialog;
}

} // namespace

OsProgressDisplay::OsProgressDisplay(TOSProgressFrm& form) : m_form(form) {}

void OsProgressDisplay::show() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_form.move(screen->availableGeometry().center() - m_form.rect().center());
    m_form.show();
    QCoreApplication::processEvents();
}

void OsProgressDisplay::startFile(std::string_view, int) {
    m_form.PacketNum->setText(QStringLiteral("0"));
    // The pace kept from the previous file is reset.
    m_pace.reset();
    QCoreApplication::processEvents();
}

void OsProgressDisplay::update(const TransferProgress& progress) {
    // Only updates the pace marks as due rewrite the label, which keeps repaints few during a long
    // transfer.
    if (m_pace.due(progress))
        m_form.PacketNum->setText(QString::number(progress.blocks));
}

void OsProgressDisplay::close() {
    m_form.hide();
}

// The first offers are velda.bin to load and backup.bin to save; after that each dialog offers its
// last chosen file.
OsTransferWindow::OsTransferWindow(QWidget* owner, TOSProgressFrm& progress)
    : OSLoadDialog(imageDialog(owner, "OSLoadDialog", QFileDialog::AcceptOpen, QStringLiteral("velda.bin"))),
      OSSaveDialog(imageDialog(owner, "OSSaveDialog", QFileDialog::AcceptSave, QStringLiteral("backup.bin"))),
      m_progress(progress) {}

std::optional<std::filesystem::path> OsTransferWindow::chooseImage(OsTransfer kind) {
    QFileDialog* dialog = kind == OsTransfer::Upgrade ? OSLoadDialog : OSSaveDialog;
    // A cancel and an accepted dialog with no selection both give nullopt.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog->selectedFiles().front();
    dialog->selectFile(chosen); // the name offered next time
    return std::filesystem::path(chosen.toStdString());
}

} // namespace pf
