/*
 * Builds a modal dialog, arranged with Qt layouts, that shows and edits the fields of a send:
 * name, description, resource, app id, read-only size and use texts, and mode checkboxes.
 * setFields fills the widgets from a SendInfo, converting the name and description from CP932 for
 * display. fields() reads the widgets back, converting those two fields to CP932 again and passing
 * the other texts through as UTF-8 from toStdString. The name and description edits carry a
 * ShiftJisLimit validator, and OK stays disabled while the name is empty. A name problem, when
 * given, shows in red above the buttons, and showEvent centres the dialog on its screen.
 */
#include "ferrymate/operations/dialogs/send_info_frm.h"

#include "ferrymate/link/dialogs/dialog_frame.h"
#include "ferrymate/operations/dialogs/shift_jis_limit.h"
#include "ferrymate/platform/qt_text.h"
#include "ferrymate/platform/text_codec.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pf {
namespace {

// Cartridge text typed into an edit; the edit's limit lets through only text
// that has a Shift-JIS spelling.
std::string cartridgeText(const QLineEdit* edit) {
    // A text the conversion refuses comes back as an empty string rather than an error.
    return utf8ToCp932(edit->text().toStdString()).value_or(std::string());
}

// Sets the Qt object name and returns the widget as its own type, so it can be created, named and
// stored in one expression.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Makes an edit that cannot be typed into and is skipped by keyboard focus. Its base colour is set
// to the window colour so it reads as a display rather than an entry.
QLineEdit* readOnlyEdit(const char* name) {
    auto* edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette grey = edit->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    edit->setPalette(grey);
    return edit;
}

} // namespace

TSendInfoFrm::TSendInfoFrm(QWidget* parent) : QDialog(parent, kDialogFrame) {
    setObjectName(QStringLiteral("SendInfoFrm"));
    setWindowTitle(QStringLiteral("以下の情報で送信します"));
    setModal(true);

    NameEdit = named(new QLineEdit, "NameEdit");
    NameEdit->setValidator(new ShiftJisLimit(kSendNameLimit, NameEdit));
    InfoEdit = named(new QLineEdit, "InfoEdit");
    InfoEdit->setValidator(new ShiftJisLimit(kSendInfoLimit, InfoEdit));
    // ResEdit and AppIDEdit have no validator, and their text is stored and read back without
    // CP932 conversion.
    ResEdit = named(new QLineEdit, "ResEdit");
    SizeEdit = readOnlyEdit("SizeEdit");
    UseEdit = readOnlyEdit("UseEdit");
    AppIDEdit = named(new QLineEdit, "AppIDEdit");

    // The widgets were created without a parent; once the layouts are installed on the dialog
    // through the outer QVBoxLayout, Qt reparents them to the dialog.
    auto* fieldsForm = new QFormLayout;
    fieldsForm->addRow(QStringLiteral("名前："), NameEdit);
    fieldsForm->addRow(QStringLiteral("説明："), InfoEdit);
    fieldsForm->addRow(QStringLiteral("リソース："), ResEdit);
    fieldsForm->addRow(QStringLiteral("サイズ："), SizeEdit);
    fieldsForm->addRow(QStringLiteral("使用量："), UseEdit);
    fieldsForm->addRow(QStringLiteral("app_id："), AppIDEdit);

    GroupBox1 = named(new QGroupBox(QStringLiteral("  モード：")), "GroupBox1");
    ExecutableCheck = named(new QCheckBox(QStringLiteral("実行可能")), "ExecutableCheck");
    WritableCheck = named(new QCheckBox(QStringLiteral("書き込み可能")), "WritableCheck");
    ReadableCheck = named(new QCheckBox(QStringLiteral("読み出し可能")), "ReadableCheck");
    MMappableCheck = named(new QCheckBox(QStringLiteral("mmap 禁止")), "MMappableCheck");
    StreamDeviceCheck = named(new QCheckBox(QStringLiteral("Stream Device")), "StreamDeviceCheck");
    IndirectLibCheck = named(new QCheckBox(QStringLiteral("Indirect Library")), "IndirectLibCheck");
    DirectoryFileCheck = named(new QCheckBox(QStringLiteral("Directory File")), "DirectoryFileCheck");
    // Directory File can be shown but not changed by the user; setFields still sets it and
    // fields() still reads it.
    DirectoryFileCheck->setEnabled(false);
    auto* modes = new QGridLayout(GroupBox1);
    QCheckBox* const order[] = {ExecutableCheck,   WritableCheck,    ReadableCheck,     MMappableCheck,
                                StreamDeviceCheck, IndirectLibCheck, DirectoryFileCheck};
    // Places the boxes down columns of four: i % 4 is the row and i / 4 the column. For example, i
    // = 5 (IndirectLibCheck) goes to row 1, column 1, and the last three boxes fill rows 0–2 of
    // column 1.
    for (int i = 0; i < 7; ++i)
        modes->addWidget(order[i], i % 4, i / 4);

    NameProblem = named(new QLabel, "NameProblem");
    NameProblem->setWordWrap(true);
    NameProblem->setStyleSheet(QStringLiteral("color: #c00000"));
    // Hidden until setFields receives a non-empty nameProblem.
    NameProblem->hide();

    OKButton = named(new QPushButton(QStringLiteral("OK")), "OKButton");
    // Enter presses OK only while OK is enabled, which means only while there is a name.
    OKButton->setDefault(true);
    CancelButton = named(new QPushButton(QStringLiteral("キャンセル")), "CancelButton");
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // An entry needs a name: without one the cartridge would refuse the
    // whole file only after it arrived.
    connect(NameEdit, &QLineEdit::textChanged, OKButton,
            [this](const QString& name) { OKButton->setEnabled(!name.isEmpty()); });
    // OK starts disabled; a setFields call with a non-empty name changes the text, emits
    // textChanged and enables it.
    OKButton->setEnabled(false);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* whole = new QVBoxLayout(this);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and it
    // resizes itself when NameProblem is shown or hidden.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    whole->addLayout(fieldsForm);
    whole->addWidget(GroupBox1);
    whole->addWidget(NameProblem);
    whole->addLayout(buttons);
    NameEdit->setMinimumWidth(220);
    // The tab chain runs name, description, resource, app id; the size and use edits take no focus
    // and are left out.
    setTabOrder(NameEdit, InfoEdit);
    setTabOrder(InfoEdit, ResEdit);
    setTabOrder(ResEdit, AppIDEdit);
}

void TSendInfoFrm::setFields(const SendInfo& fields) {
    // The name and description are held as CP932 in SendInfo and converted for display; the other
    // texts are shown as given.
    NameEdit->setText(qtText(cp932ToUtf8(fields.name)));
    InfoEdit->setText(qtText(cp932ToUtf8(fields.info)));
    ResEdit->setText(qtText(fields.resource));
    AppIDEdit->setText(qtText(fields.appId));
    SizeEdit->setText(qtText(fields.sizeText));
    UseEdit->setText(qtText(fields.useText));
    ExecutableCheck->setChecked(fields.executable);
    WritableCheck->setChecked(fields.writable);
    ReadableCheck->setChecked(fields.readable);
    MMappableCheck->setChecked(fields.mmapForbidden);
    StreamDeviceCheck->setChecked(fields.streamDevice);
    IndirectLibCheck->setChecked(fields.indirectLibrary);
    DirectoryFileCheck->setChecked(fields.directoryFile);
    NameProblem->setText(qtText(fields.nameProblem));
    // The label takes space only when there is a problem to report.
    NameProblem->setVisible(!fields.nameProblem.empty());
}

SendInfo TSendInfoFrm::fields() const {
    SendInfo fields;
    fields.name = cartridgeText(NameEdit);
    fields.info = cartridgeText(InfoEdit);
    fields.resource = ResEdit->text().toStdString();
    fields.appId = AppIDEdit->text().toStdString();
    fields.sizeText = SizeEdit->text().toStdString();
    fields.useText = UseEdit->text().toStdString();
    fields.executable = ExecutableCheck->isChecked();
    fields.writable = WritableCheck->isChecked();
    fields.readable = ReadableCheck->isChecked();
    fields.mmapForbidden = MMappableCheck->isChecked();
    fields.streamDevice = StreamDeviceCheck->isChecked();
    fields.indirectLibrary = IndirectLibCheck->isChecked();
    fields.directoryFile = DirectoryFileCheck->isChecked();
    // The problem text is returned exactly as the label holds it, so fields() after setFields
    // gives back the same text.
    fields.nameProblem = NameProblem->text().toStdString();
    return fields;
}

void TSendInfoFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // rect() is the client area, so for an available area at 0,0 sized 1920x1040 and a 400x300
    // dialog, the centres (959,519) and (199,149) give the position 760,370.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace pf
