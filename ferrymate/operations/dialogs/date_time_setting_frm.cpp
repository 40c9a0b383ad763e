/*
 * Builds the clock-setting dialog with fixed geometry, shows the cartridge's clock as given to it,
 * and lets the user pick a date and time. Two flags decide what OK sets. m_settingPickers is
 * raised while the dialog fills the pickers itself, so their change signals do not count as edits,
 * and m_pickersEdited records a real edit. On each show the pickers take the PC clock and the edit
 * flag clears. On OK without an edit they are filled again with the PC clock of that moment, so
 * chosen() gives either the user's values or the current PC time.
 */
#include "ferrymate/operations/dialogs/date_time_setting_frm.h"

#include "ferrymate/link/dialogs/dialog_frame.h"
#include "ferrymate/operations/clock_operation.h"
#include "ferrymate/platform/qt_text.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace pf {
namespace {

// Sets the object name and absolute geometry within the parent, and returns the widget as its own
// type for further setup.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* made = placed(new QPushButton(caption, parent), name, 288, top, 75, 22);
    // With autoDefault off, a focused button does not become the default, so Enter presses neither
    // button.
    made->setAutoDefault(false);
    return made;
}

} // namespace

TDateTimeSettingFrm::TDateTimeSettingFrm(QWidget* parent)
    : CentredDialog(parent, kDialogFrame), m_pcClock(LocalClockNow) {
    setObjectName(QStringLiteral("DateTimeSettingFrm"));
    setWindowTitle(QStringLiteral("時刻設定"));
    setFixedSize(375, 143);

    GroupBox1 = placed(new QGroupBox(QStringLiteral("カートリッジ時刻"), this), "GroupBox1", 8, 8, 265, 57);
    // Disabled, so the cartridge's values show greyed and cannot be interacted with.
    GroupBox1->setEnabled(false);
    CasDateLabel =
        placed(new QLabel(QStringLiteral("yyyy年mm月dd日"), GroupBox1), "CasDateLabel", 17, 24, 97, 12);
    CasTimeLabel = placed(new QLabel(QStringLiteral("hh:mm:ss"), GroupBox1), "CasTimeLabel", 166, 24, 61, 12);
    DifferenceLabel = placed(new QLabel(GroupBox1), "DifferenceLabel", 17, 39, 240, 12);

    GroupBox2 = placed(new QGroupBox(QStringLiteral("設定時刻"), this), "GroupBox2", 8, 76, 265, 57);
    SetDate = placed(new QDateEdit(GroupBox2), "SetDate", 12, 22, 137, 21);
    SetDate->setDisplayFormat(QStringLiteral("yyyy年M月d日")); // the long date of a Japanese desktop
    // Limits the years to 1–9999, so every picked year fits the 16-bit field that chosen() fills.
    SetDate->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    SetTime = placed(new QTimeEdit(GroupBox2), "SetTime", 160, 22, 93, 21);
    SetTime->setDisplayFormat(QStringLiteral("H:mm:ss"));

    OkButton = button(this, "OkButton", QStringLiteral("OK"), 8);
    CancelButton = button(this, "CancelButton", QStringLiteral("キャンセル"), 40);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    // Once set, the flag stays true until the next show; changes made by showInPickers are ignored
    // because m_settingPickers is true then.
    const auto edited = [this] { m_pickersEdited = m_pickersEdited || !m_settingPickers; };
    connect(SetDate, &QDateEdit::dateChanged, this, edited);
    connect(SetTime, &QTimeEdit::timeChanged, this, edited);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TDateTimeSettingFrm::showCartridgeClock(const ClockShown& clock) {
    CasDateLabel->setText(qtText(clock.dateLabel));
    CasTimeLabel->setText(qtText(clock.timeLabel));
    DifferenceLabel->setText(qtText(clock.difference));
}

ClockValue TDateTimeSettingFrm::chosen() const {
    const QDate date = SetDate->date();
    const QTime time = SetTime->time();
    // The pickers keep every part within 16 bits (year up to 9999, hour up to 23), so the
    // narrowing casts lose nothing.
    return {static_cast<std::uint16_t>(date.year()),   static_cast<std::uint16_t>(date.month()),
            static_cast<std::uint16_t>(date.day()),    static_cast<std::uint16_t>(time.hour()),
            static_cast<std::uint16_t>(time.minute()), static_cast<std::uint16_t>(time.second())};
}

void TDateTimeSettingFrm::showInPickers(const ClockValue& clock) {
    m_settingPickers = true;
    SetDate->setDate(QDate(clock.year, clock.month, clock.day));
    SetTime->setTime(QTime(clock.hour, clock.minute, clock.second));
    m_settingPickers = false;
}

void TDateTimeSettingFrm::showEvent(QShowEvent* event) {
    // The flag is cleared after the pickers are filled, which drops any edit from an earlier
    // showing of the same dialog.
    showInPickers(m_pcClock());
    m_pickersEdited = false;
    CentredDialog::showEvent(event);
}

void TDateTimeSettingFrm::accept() {
    // If the user left both pickers untouched, OK refills them with the PC time at that moment
    // before accepting.
    if (!m_pickersEdited)
        showInPickers(m_pcClock()); // the PC's time when OK is pressed
    CentredDialog::accept();
}

} // namespace pf
