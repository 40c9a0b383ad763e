// The cartridge's own commands through the window, against the cartridge
// simulator over a pseudo-terminal: the Delete key, deleting, renaming in
// place, the description dialog, tidying and clearing an area, the clock
// and the cartridge information. The operations themselves are tested in
// tests/operations; here, what the window adds.

#include "window_rig.h"

#include "ferrymate/link/port_names.h"
#include "ferrymate/operations/dialogs/date_time_setting_frm.h"
#include "ferrymate/operations/dialogs/set_info_frm.h"
#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/pf_about_frm.h"
#include "ferrymate/window/protocol_log_view.h"
#include "tests/support/named_child.h"
#include "tests/support/virtual_link_clock.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <memory>

using namespace pf;
using namespace pf::test;

namespace {

const QString kSelectFile = QStringLiteral("転送するファイルを選択してください。");

// The log lines from `first` on.
QStringList logFrom(const TMainFrm& window, qsizetype first) {
    return logTexts(window).mid(first);
}

// The line edit of an in-place edit open in `view`, or null.
QLineEdit* nameEditor(QTreeWidget* view) {
    return view->viewport()->findChild<QLineEdit*>();
}

// Types `name` into the open in-place editor of `view` and presses Enter;
// returns once the rename has run.
void finishRename(TMainFrm& window, const QString& name) {
    QLineEdit* editor = nameEditor(child<QTreeWidget>(window, "RemoteFileView"));
    QVERIFY(editor);
    editor->selectAll();
    typeText(editor, name);
    const qsizetype before = logTexts(window).size();
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return logTexts(window).size() > before; }));
    QVERIFY(QTest::qWaitFor([&] { return window.centralWidget()->isEnabled(); }));
}

} // namespace

class TestCartridgeCommands : public WindowFixture {
    Q_OBJECT

  private:
    static QAction* action(const TMainFrm& window, const char* name) { return child<QAction>(window, name); }

  private slots:
    void init() { startFixture(); }
    void cleanup() { stopFixture(); }

    void theCommandsAreOffered() {
        auto window = newWindow();
        for (const char* name :
             {"Defrag", "Newfs", "MainMenuDateSetting", "AboutPocketforge", "RemoteDefrag", "RemoteNewfs",
              "DateSetting", "RemoteAboutPocketforge", "SetInfo", "RemoteDelete", "RemoteRename"})
            QVERIFY2(action(*window, name) && action(*window, name)->isEnabled(), name);
    }

    // The selection is checked before the connection, whatever modifier is
    // held with Delete.
    void deleteKeyWithNothingSelectedWhileNotConnected_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Delete") << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Delete") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+Delete") << (Qt::ControlModifier | Qt::AltModifier);
    }
    void deleteKeyWithNothingSelectedWhileNotConnected() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        auto window = newWindow();
        QTest::keyClick(child<QTreeWidget>(*window, "RemoteFileView"), Qt::Key_Delete, modifiers);
        QCOMPARE(shownMessages(), QStringList({kSelectFile}));
        QVERIFY(child<ProtocolLogView>(*window, "ProtocolMonitor")->lines().empty());
    }

    // Delete on two selected rows deletes them, top to bottom, without a
    // question, and lists the area again.
    void deleteKeyDeletesTheSelection() {
        TMainFrm* window = connectedWindow();
        QVERIFY(window);
        selectRows(child<QTreeWidget>(*window, "RemoteFileView"), {"gamma", "alpha"});
        const qsizetype before = logTexts(*window).size();
        QTest::keyClick(child<QTreeWidget>(*window, "RemoteFileView"), Qt::Key_Delete, Qt::ShiftModifier);
        const QStringList log = logFrom(*window, before);
        QCOMPARE(log.filter(QRegularExpression("^(delete|ls)")),
                 QStringList({"delete \"/rom0/alpha\"", "delete \"/rom0/gamma\"", "ls -l /rom0"}));
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0), QStringList({"beta"}));
        QVERIFY(shownMessages().isEmpty());
        QVERIFY(window->centralWidget()->isEnabled());
    }

    // The description dialog shows the row's description; Cancel sends
    // nothing but lists the area again, OK sends the new text.
    void changeDescriptionCancelAndOk() {
        TMainFrm* window = connectedWindow();
        QVERIFY(window);
        selectRows(child<QTreeWidget>(*window, "RemoteFileView"), {"beta"});
        QString shown;
        QWidget* shownDialog = nullptr;
        answerModal([&](QWidget* modal) {
            shownDialog = modal;
            shown = child<TSetInfoFrm>(*window, "SetInfoFrm")->Edit->text();
            child<TSetInfoFrm>(*window, "SetInfoFrm")->CancelButton->click();
        });
        qsizetype before = logTexts(*window).size();
        action(*window, "SetInfo")->trigger();
        QCOMPARE(shownDialog, child<TSetInfoFrm>(*window, "SetInfoFrm"));
        QCOMPARE(shown, QStringLiteral("second"));
        QCOMPARE(logFrom(*window, before).filter(QRegularExpression("^(setinfo|ls)")),
                 QStringList({"ls -l /rom0"}));

        selectRows(child<QTreeWidget>(*window, "RemoteFileView"),
                   {"beta"}); // the listing read again has no selection

        answerModal([&](QWidget*) {
            child<TSetInfoFrm>(*window, "SetInfoFrm")->Edit->selectAll();
            typeText(child<TSetInfoFrm>(*window, "SetInfoFrm")->Edit, QStringLiteral("二番目"));
            child<TSetInfoFrm>(*window, "SetInfoFrm")->OkButton->click();
        });
        before = logTexts(*window).size();
        action(*window, "SetInfo")->trigger();
        QCOMPARE(logFrom(*window, before).filter(QRegularExpression("^(setinfo|ls)")),
                 QStringList({"setinfo \"/rom0/beta\" \"二番目\"", "ls -l /rom0"}));
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 4),
                 QStringList({"first", "二番目", "third"}));
        QVERIFY(shownMessages().isEmpty());
    }

    // Renaming in place, from the menu and from a slow second click on a
    // selected name: one rename line, the new name shown, no new listing.
    void renameInPlace() {
        TMainFrm* window = connectedWindow();
        QVERIFY(window);
        selectRows(child<QTreeWidget>(*window, "RemoteFileView"), {"beta"});
        action(*window, "RemoteRename")->trigger();
        const qsizetype before = logTexts(*window).size();
        finishRename(*window, QStringLiteral("omega"));
        QCOMPARE(logFrom(*window, before).filter(QRegularExpression("^(rename|ls)")),
                 QStringList({"rename \"/rom0/beta\" \"omega\""}));
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0),
                 QStringList({"alpha", "omega", "gamma"}));
        QCOMPARE(window->remoteListing()[1].name, std::string("omega"));

        // The list's own slow click on the selected name.
        QTreeWidgetItem* gamma = child<QTreeWidget>(*window, "RemoteFileView")->topLevelItem(2);
        selectRows(child<QTreeWidget>(*window, "RemoteFileView"), {"gamma"});
        child<QTreeWidget>(*window, "RemoteFileView")->setCurrentItem(gamma, 0);
        const QPoint at =
            child<QTreeWidget>(*window, "RemoteFileView")->visualItemRect(gamma).topLeft() + QPoint(30, 3);
        QTest::mouseClick(child<QTreeWidget>(*window, "RemoteFileView")->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(QTest::qWaitFor(
            [&] { return nameEditor(child<QTreeWidget>(*window, "RemoteFileView")) != nullptr; }));
        finishRename(*window, QStringLiteral("delta"));
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0),
                 QStringList({"alpha", "omega", "delta"}));
        QVERIFY(shownMessages().isEmpty());

        // Escape ends the edit without a rename.
        selectRows(child<QTreeWidget>(*window, "RemoteFileView"), {"alpha"});
        const qsizetype lines = logTexts(*window).size();
        action(*window, "RemoteRename")->trigger();
        QLineEdit* editor = nameEditor(child<QTreeWidget>(*window, "RemoteFileView"));
        QVERIFY(editor);
        typeText(editor, QStringLiteral("zeta"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(logTexts(*window).size(), lines);
        QCOMPARE(child<QTreeWidget>(*window, "RemoteFileView")->topLevelItem(0)->text(0),
                 QStringLiteral("alpha"));
    }

    // A rename that times out shows the old name again and no message.
    void renameThatTimesOutKeepsTheOldName() {
        TMainFrm* window = connectedWindow({"--silent-before-final", "rename"});
        QVERIFY(window);
        VirtualLinkClock clock(8);
        selectRows(child<QTreeWidget>(*window, "RemoteFileView"), {"alpha"});
        action(*window, "RemoteRename")->trigger();
        finishRename(*window, QStringLiteral("omega"));
        QVERIFY(logTexts(*window).contains(QStringLiteral("rename \"/rom0/alpha\" \"omega\"")));
        QCOMPARE(child<QTreeWidget>(*window, "RemoteFileView")->topLevelItem(0)->text(0),
                 QStringLiteral("alpha"));
        QCOMPARE(window->remoteListing()[0].name, std::string("alpha"));
        QVERIFY(shownMessages().isEmpty());
        QVERIFY(window->centralWidget()->isEnabled());
    }

    // Tidying sends defrag with the bare area name and lists the area;
    // clearing asks first.
    void tidyAndClearTheWorkArea() {
        TMainFrm* window = connectedWindow();
        QVERIFY(window);
        child<QComboBox>(*window, "RemoteDirCombo")->setCurrentIndex(1);
        window->RemoteDirComboChange(1);
        qsizetype before = logTexts(*window).size();
        action(*window, "RemoteDefrag")->trigger();
        QCOMPARE(logFrom(*window, before).filter(QRegularExpression("^(defrag|ls)")),
                 QStringList({"defrag ram0", "ls -l /ram0"}));

        before = logTexts(*window).size();
        action(*window, "Newfs")->trigger(); // the script answers No
        QCOMPARE(logTexts(*window).size(), before);
        m_prompt.answers = {true};
        action(*window, "RemoteNewfs")->trigger();
        QCOMPARE(toQStrings(m_prompt.questions),
                 QStringList(
                     2, "/ram0を全クリアします。エリア内のファイルは全て消去されます。\r\nよろしいですか？"));
        QCOMPARE(logFrom(*window, before).filter(QRegularExpression("^(newfs|ls)")),
                 QStringList({"newfs ram0", "ls -l /ram0"}));
        QCOMPARE(child<QTreeWidget>(*window, "RemoteFileView")->topLevelItemCount(), 0);
        QVERIFY(shownMessages().isEmpty());
        // The empty list keeps its columns as designed, not at its captions.
        const int designed[] = {100, 60, 120, 50, 100};
        for (int column = 0; column < 5; ++column)
            QCOMPARE(child<QTreeWidget>(*window, "RemoteFileView")->columnWidth(column), designed[column]);
    }

    // The clock dialog shows the cartridge's clock and sets the picked one.
    void clockDialogReadsAndSets() {
        TMainFrm* window = connectedWindow();
        QVERIFY(window);
        QString date, time, difference;
        QWidget* shownDialog = nullptr;
        answerModal([&](QWidget* modal) {
            shownDialog = modal;
            date = child<TDateTimeSettingFrm>(*window, "DateTimeSettingFrm")->CasDateLabel->text();
            time = child<TDateTimeSettingFrm>(*window, "DateTimeSettingFrm")->CasTimeLabel->text();
            difference = child<TDateTimeSettingFrm>(*window, "DateTimeSettingFrm")->DifferenceLabel->text();
            child<TDateTimeSettingFrm>(*window, "DateTimeSettingFrm")->SetDate->setDate(QDate(2000, 8, 22));
            child<TDateTimeSettingFrm>(*window, "DateTimeSettingFrm")->SetTime->setTime(QTime(15, 30, 45));
            child<TDateTimeSettingFrm>(*window, "DateTimeSettingFrm")->OkButton->click();
        });
        const qsizetype before = logTexts(*window).size();
        action(*window, "DateSetting")->trigger();
        QCOMPARE(shownDialog, child<TDateTimeSettingFrm>(*window, "DateTimeSettingFrm"));
        QVERIFY2(QRegularExpression("^\\d{4}年\\d\\d月\\d\\d日$").match(date).hasMatch(), qPrintable(date));
        QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(time).hasMatch(), qPrintable(time));
        QVERIFY2(difference.startsWith(QStringLiteral("PC")), qPrintable(difference));
        QCOMPARE(logFrom(*window, before).filter(QRegularExpression("^date")),
                 QStringList({"date", "date 200008221530.45"}));
        QVERIFY(shownMessages().isEmpty());
    }

    // The lines of the greeting's information text go into Note.
    void cartridgeInformationInNote() {
        TMainFrm* window = connectedWindow();
        QVERIFY(window);
        QStringList note;
        QWidget* shownDialog = nullptr;
        answerModal([&](QWidget* modal) {
            shownDialog = modal;
            note = child<TPFAboutFrm>(*window, "PFAboutFrm")->Note->toPlainText().split('\n');
            child<TPFAboutFrm>(*window, "PFAboutFrm")->accept();
        });
        action(*window, "AboutPocketforge")->trigger();
        QCOMPARE(shownDialog, child<TPFAboutFrm>(*window, "PFAboutFrm"));
        QCOMPARE(note.size(), 5);
        QVERIFY2(note[0].startsWith(QStringLiteral("VeldaOS 1.00 (cartsim")), qPrintable(note[0]));
        QCOMPARE(note[1], QStringLiteral("Pocketforge cartridge simulator"));
        QVERIFY2(note[4].startsWith(QStringLiteral("Hello, ")) &&
                     note[4].contains("Ferrymate version 1.03 beta"),
                 qPrintable(note[4]));
        QVERIFY(shownMessages().isEmpty());
    }
};

QTEST_MAIN(TestCartridgeCommands)
#include "tst_cartridge_commands.moc"
