// The dialogs of the cartridge commands: the description dialog's Shift-JIS
// typing limit and its whole long texts, the clock dialog's controls and its
// pickers at the PC's clock on every show, and the window's side of the
// operations' questions (CartridgeDialogWindows) with the real forms.

#include "window_rig.h"

#include "ferrymate/operations/clock_value.h"
#include "ferrymate/operations/dialogs/date_time_setting_frm.h"
#include "ferrymate/operations/dialogs/set_info_frm.h"
#include "ferrymate/platform/text_codec.h"
#include "ferrymate/window/cartridge_dialog_windows.h"
#include "ferrymate/window/pf_about_frm.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using namespace pf;
using namespace pf::test;

namespace {

// Shift-JIS bytes of a UTF-8 literal, for comparing with what the forms return. The conversion's
// result is taken as present, so only text that has a Shift-JIS spelling is passed here.
std::string sjis(const char* utf8) {
    return *utf8ToCp932(utf8);
}

// Geometry is relative to the parent widget, so the expected rectangles are positions inside the
// dialog or group box that holds the control.
QRect bounds(const QWidget* widget) {
    return widget->geometry();
}

} // namespace

// QTEST_MAIN runs each private slot as one test. A slot ending in _data supplies the rows for the
// slot of the same name.
class TestCartridgeDialogs : public QObject {
    Q_OBJECT

  private slots:
    // Checks the form's layout and its missing system menu. It also checks that Return typed in
    // the edit accepts the dialog, since OK is its default button.
    void setInfoControls() {
        TSetInfoFrm dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("情報の変更"));
        QCOMPARE(dialog.size(), QSize(322, 75));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(bounds(dialog.Edit), QRect(20, 12, 289, 20));
        QCOMPARE(bounds(dialog.OkButton), QRect(152, 44, 75, 22));
        QCOMPARE(bounds(dialog.CancelButton), QRect(236, 44, 75, 22));
        QCOMPARE(dialog.OkButton->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.CancelButton->text(), QStringLiteral("キャンセル"));
        QVERIFY(dialog.OkButton->isDefault());

        dialog.setDescription(sjis("説明"));
        dialog.show();
        QTest::keyClick(dialog.Edit, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Typing stops at 24 Shift-JIS bytes, a double-byte character counting
    // two, however the text began.
    void descriptionTypingLimit_data() {
        // start is the text already in the field, typed is what the user then types at its end,
        // and kept is what the field holds afterwards.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The typed text is 14 double-byte characters, 28 bytes; the first 12 make exactly 24
        // bytes, so "です" is refused.
        QTest::newRow("double-byte") << ""
                                     << "説明文は二十四バイトまでです"
                                     << "説明文は二十四バイトまで";
        // Single-byte characters count one each: 30 typed, 24 kept.
        QTest::newRow("single-byte") << "" << QString(30, 'x') << QString(24, 'x');
        // "abc" uses 3 bytes and ten kana bring it to 23. The eleventh kana would need 25, so it
        // is refused and one byte stays unused.
        QTest::newRow("odd byte left over") << "abc"
                                            << "あいうえおかきくけこさ"
                                            << "abcあいうえおかきくけこ";
        // A character with no Shift-JIS spelling is dropped on its own, while the characters
        // around it are still taken.
        QTest::newRow("no Shift-JIS spelling") << ""
                                               << "a한b"
                                               << "ab";
    }
    // Clearing the selection and moving the cursor to the end makes typing append to the starting
    // text instead of replacing it. The bytes returned must then match the Shift-JIS spelling of
    // what is shown.
    void descriptionTypingLimit() {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TSetInfoFrm dialog;
        dialog.setDescription(*utf8ToCp932(start.toStdString()));
        dialog.Edit->deselect();
        dialog.Edit->end(false);
        typeText(dialog.Edit, typed);
        QCOMPARE(dialog.Edit->text(), kept);
        QCOMPARE(dialog.description(), *utf8ToCp932(kept.toStdString()));
    }

    // A description longer than the field, as a listing may give it, is
    // shown whole; typing cannot make it longer, but it can be cut down.
    void longDescriptionShownWholeAndShortened() {
        // 18 double-byte characters, 36 bytes, well past the 24-byte limit.
        const QString longText = QStringLiteral("とても長い説明文がここに入っています");
        const std::string bytes = *utf8ToCp932(longText.toStdString());
        QCOMPARE(bytes.size(), std::size_t(36));
        TSetInfoFrm dialog;
        dialog.setDescription(bytes);
        QCOMPARE(dialog.Edit->text(), longText);
        QCOMPARE(dialog.description(), bytes);

        // Text already over the limit refuses any further character.
        dialog.Edit->end(false);
        typeText(dialog.Edit, QStringLiteral("x"));
        QCOMPARE(dialog.Edit->text(), longText);
        // Backspace removes "す", two bytes, leaving 34 bytes; shortening is allowed even while
        // still over the limit.
        QTest::keyClick(dialog.Edit, Qt::Key_Backspace);
        QCOMPARE(dialog.Edit->text(), longText.chopped(1));
        QCOMPARE(dialog.description(), bytes.substr(0, 34));
        // Replacing the whole text with "短い", 4 bytes, brings it under the limit.
        dialog.Edit->selectAll();
        typeText(dialog.Edit, QStringLiteral("短い"));
        QCOMPARE(dialog.description(), sjis("短い"));
    }

    // Bytes that are no Shift-JIS text come back as they were when the text
    // is left alone, rather than being lost in the decoding.
    void untouchedDescriptionKeepsItsBytes() {
        // The length is given explicitly so the string holds exactly these four bytes. Setting
        // them and reading them back with no edit in between must return them unchanged.
        const std::string bytes("ab\x81\xff", 4);
        TSetInfoFrm dialog;
        dialog.setDescription(bytes);
        QCOMPARE(dialog.description(), bytes);
    }

    // The cartridge-clock group is disabled, so its labels only display. Its placeholders show
    // until a clock is given. No button is default or auto-default, so Return in a picker presses
    // nothing.
    void dateTimeControls() {
        TDateTimeSettingFrm dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("時刻設定"));
        QCOMPARE(dialog.size(), QSize(375, 143));
        QCOMPARE(bounds(dialog.GroupBox1), QRect(8, 8, 265, 57));
        QCOMPARE(dialog.GroupBox1->title(), QStringLiteral("カートリッジ時刻"));
        QVERIFY(!dialog.GroupBox1->isEnabled());
        QCOMPARE(bounds(dialog.CasDateLabel), QRect(17, 24, 97, 12));
        QCOMPARE(bounds(dialog.CasTimeLabel), QRect(166, 24, 61, 12));
        QCOMPARE(dialog.CasDateLabel->text(), QStringLiteral("yyyy年mm月dd日"));
        QCOMPARE(dialog.CasTimeLabel->text(), QStringLiteral("hh:mm:ss"));
        QCOMPARE(bounds(dialog.GroupBox2), QRect(8, 76, 265, 57));
        QCOMPARE(dialog.GroupBox2->title(), QStringLiteral("設定時刻"));
        QCOMPARE(bounds(dialog.SetDate), QRect(12, 22, 137, 21));
        QCOMPARE(bounds(dialog.SetTime), QRect(160, 22, 93, 21));
        QCOMPARE(bounds(dialog.OkButton), QRect(288, 8, 75, 22));
        QCOMPARE(bounds(dialog.CancelButton), QRect(288, 40, 75, 22));
        QCOMPARE(dialog.CancelButton->text(), QStringLiteral("キャンセル"));
        QVERIFY(!dialog.OkButton->isDefault() && !dialog.OkButton->autoDefault());
        QVERIFY(!dialog.CancelButton->autoDefault());

        // Enter in a picker does not set the clock.
        dialog.show();
        // Return in the date picker leaves the dialog open; Esc then rejects it.
        dialog.SetDate->setFocus();
        QTest::keyClick(dialog.SetDate, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(dialog.SetDate, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The pickers show the PC's date and time on every show, whatever was
    // picked before; a 24-hour time.
    void pickersAtThePcClockOnEveryShow() {
        // The lambda captures pc by reference, so assigning pc later changes what the dialog reads
        // each time it asks for the PC's time.
        ClockValue pc{2000, 8, 22, 15, 30, 45};
        TDateTimeSettingFrm dialog;
        dialog.setPcClock([&pc] { return pc; });
        dialog.show();
        // The picker shows month and day without leading zeros.
        QCOMPARE(dialog.SetDate->text(), QStringLiteral("2000年8月22日"));
        QCOMPARE(dialog.SetTime->text(), QStringLiteral("15:30:45"));
        QCOMPARE(dialog.chosen(), pc);

        // A picked date is discarded: hiding and showing again resets both pickers to the new PC
        // time. 23:59:58 also confirms the 24-hour format.
        dialog.SetDate->setDate(QDate(2010, 1, 1));
        dialog.hide();
        pc = ClockValue{2026, 12, 31, 23, 59, 58};
        dialog.show();
        QCOMPARE(dialog.chosen(), pc);
        QCOMPARE(dialog.SetTime->text(), QStringLiteral("23:59:58"));
    }

    // Untouched pickers stand for the PC's clock: OK takes its time at that
    // moment. Pickers the user changed keep what they show.
    void okTakesThePcClockUnlessThePickersWereChanged() {
        ClockValue pc{2030, 3, 4, 10, 0, 0};
        TDateTimeSettingFrm dialog;
        dialog.setPcClock([&pc] { return pc; });
        dialog.show();
        // Moving pc forward stands for time passing while the dialog is open. OK with untouched
        // pickers reads the clock again, giving 10:00:42 and not the 10:00:00 shown.
        pc = ClockValue{2030, 3, 4, 10, 0, 42}; // the dialog was open for 42 seconds
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosen(), pc);

        dialog.show();
        // After the second show the pickers read 10:00:42. Up in the hour section makes 11:00:42,
        // and OK keeps that rather than the PC's 10:01:30 at the moment of the click.
        dialog.SetTime->setFocus();
        dialog.SetTime->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClick(dialog.SetTime, Qt::Key_Up);
        pc = ClockValue{2030, 3, 4, 10, 1, 30};
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        QCOMPARE(dialog.chosen(), (ClockValue{2030, 3, 4, 11, 0, 42}));
    }

    // CartridgeDialogWindows with the program's forms, answered as a user
    // would.
    void windowAnswersWithTheForms() {
        // CartridgeDialogWindows is built on these three forms, so the test can inspect and drive
        // them while they are shown modally.
        TSetInfoFrm setInfo;
        TDateTimeSettingFrm dateTime;
        TPFAboutFrm about;
        CartridgeDialogWindows dialogs(setInfo, dateTime, about);

        std::string description = sjis("古い説明");
        QString shown;
        QWidget* shownDialog = nullptr;
        // The handler given to answerModal receives the modal widget once it is shown. Here it
        // records which dialog opened and what it held, then answers as a user would.
        answerModal([&](QWidget* modal) {
            shownDialog = modal;
            shown = setInfo.Edit->text();
            setInfo.Edit->selectAll();
            typeText(setInfo.Edit, QStringLiteral("新しい説明"));
            setInfo.OkButton->click();
        });
        // OK returns true and writes the edited text back as Shift-JIS bytes; Cancel below returns
        // false.
        QVERIFY(dialogs.askDescription(description));
        QCOMPARE(shownDialog, &setInfo);
        QCOMPARE(shown, QStringLiteral("古い説明"));
        QCOMPARE(description, sjis("新しい説明"));
        answerModal([&](QWidget*) { setInfo.CancelButton->click(); });
        QVERIFY(!dialogs.askDescription(description));

        const ClockValue cartridge{2000, 8, 2, 7, 5, 9};
        // The cartridge reads 07:05:09 and the PC 07:08:21, a gap of 3 minutes 12 seconds. The
        // texts in ClockShown are expected on the labels as given, with the date zero-padded,
        // while the time picker shows the PC's hour without a leading zero.
        const ClockShown clock{DateLabel(cartridge), TimeLabel(cartridge), "PCより 3分12秒 遅れています"};
        dateTime.setPcClock([] { return ClockValue{2000, 8, 2, 7, 8, 21}; });
        QStringList labels;
        answerModal([&](QWidget*) {
            labels << dateTime.CasDateLabel->text() << dateTime.CasTimeLabel->text()
                   << dateTime.DifferenceLabel->text() << dateTime.SetTime->text();
            dateTime.SetDate->setDate(QDate(2000, 8, 22));
            dateTime.SetTime->setTime(QTime(15, 30, 45));
            dateTime.OkButton->click();
        });
        ClockValue chosen;
        // chosen receives the values the user set in the pickers, not the PC time.
        QVERIFY(dialogs.askClock(clock, chosen));
        QCOMPARE(labels,
                 QStringList({"2000年08月02日", "07:05:09", "PCより 3分12秒 遅れています", "7:08:21"}));
        QCOMPARE(chosen, (ClockValue{2000, 8, 22, 15, 30, 45}));
        answerModal([&](QWidget*) { dateTime.CancelButton->click(); });
        QVERIFY(!dialogs.askClock(clock, chosen));

        // Pre-filling the note shows that showInformation replaces the old text rather than
        // appending to it.
        about.Note->setPlainText(QStringLiteral("前の情報"));
        QString note;
        answerModal([&](QWidget*) {
            note = about.Note->toPlainText();
            about.accept();
        });
        // The lines are joined with newlines, so the empty middle line becomes a blank line. An
        // empty list below leaves the note empty.
        dialogs.showInformation({sjis("VeldaOS 版 2.1"), "", "ROM 384KB"});
        QCOMPARE(note, QStringLiteral("VeldaOS 版 2.1\n\nROM 384KB"));
        answerModal([&](QWidget*) {
            note = about.Note->toPlainText();
            about.accept();
        });
        dialogs.showInformation({});
        QCOMPARE(note, QString());
    }
};

// QTEST_MAIN supplies main(). The .moc include provides the meta-object code that Q_OBJECT needs
// for a class declared in a .cpp file.
QTEST_MAIN(TestCartridgeDialogs)
#include "tst_cartridge_dialogs.moc"
