// The two lists as a user handles them with the mouse and the keyboard,
// against the cartridge simulator over a pseudo-terminal: rows dragged from
// one list to the other, a slow click's name editor left open while a
// button starts a command, the progress dialogs' close box and Esc, right
// clicks on empty space, the menu key, Ctrl+A, F2 and the focus mark.
//
// Runs on Qt's "minimal" platform, whose drag and drop runs a real drag
// loop fed by the mouse events (the offscreen platform ends every drag at
// once). Mouse events go through the window, as the platform delivers
// them, so that a right press also brings its context menu event.

#include "window_rig.h"

#include "ferrymate/link/dialogs/os_progress_frm.h"
#include "ferrymate/link/dialogs/progress_frm.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/window/file_list_view.h"
#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/os_transfer_window.h"
#include "tests/support/named_child.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <utility>

using namespace pf;
using namespace pf::test;

namespace {

const QString kUserBreak = QString::fromUtf8(messages::kUserBreak.data());

int rowOf(const QTreeWidget* view, const QString& name) {
    return column(view, 0).indexOf(name);
}

// The middle of the name cell of `name`, in the view's viewport.
QPoint nameCell(const QTreeWidget* view, const QString& name) {
    const QTreeWidgetItem* item = view->topLevelItem(rowOf(view, name));
    return item ? view->visualItemRect(item).topLeft() + QPoint(30, 6) : QPoint();
}

// A point of `view`'s viewport in the coordinates of its window.
QPoint inWindow(const QTreeWidget* view, QPoint at) {
    return view->viewport()->mapTo(view->window(), at);
}

// A click through the window, as the platform delivers one.
void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(widget->window()->windowHandle(), button, modifiers,
                      widget->mapTo(widget->window(), at));
}

// Presses on `at` in `from`, moves past the drag distance and, inside the
// drag's loop, moves over `to` and releases there. The release waits for
// the drag to have begun (its QDrag exists), however long a loaded machine
// takes to get there; a drag that never begins is released after 5 s.
void drag(QTreeWidget* from, QPoint at, QTreeWidget* to, QPoint over) {
    QWindow* window = from->window()->windowHandle();
    const QPoint start = inWindow(from, at);
    const QPoint end = inWindow(to, over);
    QElapsedTimer waited;
    waited.start();
    bool released = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (released || (!from->findChild<QDrag*>() && waited.elapsed() < 5000))
            return;
        released = true;
        QTest::mouseMove(window, end - QPoint(5, 0));
        QTest::mouseMove(window, end);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    });
    poll.start(10);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    const int distance = QApplication::startDragDistance();
    QTest::mouseMove(window, start + QPoint(distance / 2 + 1, 0));
    QTest::mouseMove(window, start + QPoint(distance * 3, 0));
    QTRY_VERIFY_WITH_TIMEOUT(released, 10000);
    QTest::qWait(50);
    QCoreApplication::processEvents();
}

QLineEdit* nameEditor(QTreeWidget* view) {
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    return editor && editor->isVisible() ? editor : nullptr;
}

// The slow second click on the selected row `name`: the editor opens once
// the double-click time has passed.
void slowClick(QTreeWidget* view, const QString& name) {
    click(view->viewport(), nameCell(view, name));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    click(view->viewport(), nameCell(view, name));
}

QMenu* shownPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void closePopup() {
    if (QMenu* menu = shownPopup())
        menu->close();
    QCoreApplication::processEvents();
}

// Calls `act` once, from the event loop, when `ready` holds (checked every
// millisecond while a transfer pumps the loop).
void onceWhen(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(1);
}

} // namespace

class TestListGestures : public WindowFixture {
    Q_OBJECT

  private:
    QTreeWidget* local() { return child<QTreeWidget>(*m_window, "LocalFileView"); }
    QTreeWidget* remote() { return child<QTreeWidget>(*m_window, "RemoteFileView"); }
    // The log lines that are file commands or final replies, from `first` on.
    QStringList exchange(qsizetype first) const {
        QStringList lines;
        for (const QString& line : logTexts(*m_window).mid(first))
            if (line.contains(QRegularExpression("^(get|put|rename|delete) |^(200|4[0-9]{2}|5[0-9]{2}) ")))
                lines << line;
        return lines;
    }

    // Fills the PC folder past what its list shows.
    void fillPcFolder() {
        for (int i = 0; i < 40; ++i)
            writeBytes(pcPath(QStringLiteral("file%1.bin").arg(i, 2, 10, QLatin1Char('0'))), "x");
    }
    // A folder of 20 entries for the simulator's program area.
    QString manyEntries() {
        const QString folder = m_folder->filePath(QStringLiteral("many"));
        QDir().mkpath(folder);
        for (int i = 0; i < 20; ++i)
            writeEntry(folder + QStringLiteral("/e%1.vx").arg(i), "entry" + std::to_string(10 + i), "", 10);
        return folder;
    }

  private slots:
    void init() {
        startFixture();
        preparePcFolder();
    }
    void cleanup() {
        closePopup();
        stopFixture();
    }

    // An unselected PC row dragged to the cartridge list is sent; cartridge
    // rows dragged by one of their selected rows go to the PC together.
    void dragRowsBetweenTheLists() {
        openWindow();
        QVERIFY(local()->selectedItems().isEmpty());
        drag(local(), nameCell(local(), "ready.vx"), remote(), QPoint(40, 40));
        QCOMPARE(shownMessages(), QStringList());
        QVERIFY(column(remote(), 0).contains(QStringLiteral("ready")));

        selectRows(remote(), {"alpha", "gamma"});
        drag(remote(), nameCell(remote(), "gamma"), local(), QPoint(40, 40));
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(readAll(pcPath(QStringLiteral("alpha.vx"))).size(), 3200);
        QCOMPARE(readAll(pcPath(QStringLiteral("gamma.vx"))).size(), 1152);
        QVERIFY(!QFile::exists(pcPath(QStringLiteral("beta.vx"))));
    }

    // Rows dropped back on their own list, or on ".." , move nothing.
    void dragWithinOneListDoesNothing() {
        openWindow();
        const qsizetype lines = logTexts(window()).size();
        drag(remote(), nameCell(remote(), "alpha"), remote(), QPoint(40, 60));
        drag(local(), nameCell(local(), ".."), remote(), QPoint(40, 40));
        QCOMPARE(exchange(lines), QStringList());
        QCOMPARE(shownMessages(), QStringList());
    }

    // The name editor of a slow click, left open when a button is clicked:
    // an unchanged name sends nothing, a changed one is renamed before the
    // button's command starts.
    void slowClickThenAButton() {
        openWindow();
        slowClick(remote(), "beta");
        QVERIFY(QTest::qWaitFor([&] { return nameEditor(remote()) != nullptr; }));
        qsizetype lines = logTexts(window()).size();
        QTest::mouseClick(child<QToolButton>(window(), "RecvButton"), Qt::LeftButton);
        QCOMPARE(exchange(lines), QStringList({"get \"/rom0/beta\"", "200 OK"}));
        QCOMPARE(shownMessages(), QStringList());
        QVERIFY(!nameEditor(remote()));

        slowClick(remote(), "beta");
        QVERIFY(QTest::qWaitFor([&] { return nameEditor(remote()) != nullptr; }));
        QLineEdit* editor = nameEditor(remote());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("bravo"));
        lines = logTexts(window()).size();
        m_prompt.answers = {true};
        QTest::mouseClick(child<QToolButton>(window(), "RecvButton"), Qt::LeftButton);
        QCOMPARE(exchange(lines),
                 QStringList({"rename \"/rom0/beta\" \"bravo\"", "200 OK", "get \"/rom0/bravo\"", "200 OK"}));
        QCOMPARE(shownMessages(), QStringList());
        QVERIFY(QFile::exists(pcPath(QStringLiteral("bravo.vx"))));
    }

    // A slow click whose editor has not opened yet when the button is
    // clicked never opens one, during the command or after it.
    void slowClickWaitingWhenAButtonIsClicked() {
        openWindow();
        click(remote()->viewport(), nameCell(remote(), "beta"));
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        click(remote()->viewport(), nameCell(remote(), "beta"));
        const qsizetype lines = logTexts(window()).size();
        QTest::mouseClick(child<QToolButton>(window(), "RecvButton"), Qt::LeftButton);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QVERIFY(!nameEditor(remote()));
        QCOMPARE(exchange(lines), QStringList({"get \"/rom0/beta\"", "200 OK"}));
    }

    // The file transfer dialog's close box and Esc cancel the transfer as
    // its キャンセル does; the dialog stays until the transfer has unwound.
    void fileProgressCloseBoxAndEscape_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("send");
        QTest::newRow("receive, close box") << true << false;
        QTest::newRow("receive, Esc") << false << false;
        QTest::newRow("send, close box") << true << true;
    }
    void fileProgressCloseBoxAndEscape() {
        QFETCH(bool, closeBox);
        QFETCH(bool, send);
        openWindow({"--baud", "38400"}); // paced, so that the cancel lands inside the transfer
        writeEntry(pcPath(QStringLiteral("large.vx")), "large", "", 6000);
        window().LocalFileListRefreshClick();
        TProgressFrm* dialog = child<TProgressFrm>(window(), "ProgressFrm");
        bool shownWhenCancelled = false;
        // The bar follows a few times a second: cancel once it shows two blocks or more.
        bool cancelled = false;
        auto cancel = connect(dialog->ProgressBar, &QProgressBar::valueChanged, this, [&](int value) {
            if (value < 2 || std::exchange(cancelled, true))
                return;
            if (closeBox)
                dialog->windowHandle()->close();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
            shownWhenCancelled = dialog->isVisible();
        });
        if (send) {
            selectRows(local(), {"large.vx"});
            QTest::mouseClick(child<QToolButton>(window(), "SendButton"), Qt::LeftButton);
        } else {
            selectRows(remote(), {"alpha"});
            QTest::mouseClick(child<QToolButton>(window(), "RecvButton"), Qt::LeftButton);
        }
        disconnect(cancel);
        QCOMPARE(shownMessages(), QStringList({kUserBreak}));
        QVERIFY(shownWhenCancelled);
        QVERIFY(!dialog->isVisible());
        QVERIFY(window().centralWidget()->isEnabled());
        QVERIFY(!column(remote(), 0).contains(QStringLiteral("large")));
        QVERIFY(!QFile::exists(pcPath(QStringLiteral("alpha.vx"))));
    }

    // The same for the operating-system transfer's dialog, during an
    // upgrade of a cartridge in its monitor mode.
    void osProgressCloseBoxAndEscape_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close box") << true;
        QTest::newRow("Esc") << false;
    }
    void osProgressCloseBoxAndEscape() {
        QFETCH(bool, closeBox);
        const QString received = m_folder->filePath(QStringLiteral("received.bin"));
        openWindow({"--recv-system", received, "--baud", "38400"}, Connect::No);
        const QString image = m_folder->filePath(QStringLiteral("velda.bin"));
        writeBytes(image, QByteArray(40000, 'v'));
        answerModal([image](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            QVERIFY(chooser);
            chooser->selectFile(image);
            static_cast<QDialog*>(chooser)->accept();
        });
        m_prompt.answers = {true};
        TOSProgressFrm* dialog = child<TOSProgressFrm>(window(), "OSProgressFrm");
        bool shownWhenCancelled = false;
        onceWhen([dialog] { return dialog->isVisible() && dialog->PacketNum->text().toInt() >= 2; },
                 [&] {
                     if (closeBox)
                         dialog->windowHandle()->close();
                     else
                         QTest::keyClick(dialog, Qt::Key_Escape);
                     shownWhenCancelled = dialog->isVisible();
                 });
        child<QAction>(window(), "Upgrade")->trigger();
        QCOMPARE(shownMessages(), QStringList({kUserBreak}));
        QVERIFY(shownWhenCancelled);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!window().connected());
        QVERIFY(window().centralWidget()->isEnabled());
        QVERIFY(!QFile::exists(received));
    }

    // A right click on empty space of a full list, under its last row or
    // right of its last column, clears the selection and shows the list's
    // own menu; on a row it shows the menu of the selection.
    void rightClicksInFullLists() {
        fillPcFolder();
        openWindow({"--seed-rom0", manyEntries()});
        window().setOuterSize(1600, 480); // room right of the last columns
        QCoreApplication::processEvents();

        struct Case {
            QTreeWidget* view;
            QMenu* listMenu;
            QMenu* itemMenu;
            QString row;
        };
        const Case cases[] = {{local(), child<QMenu>(window(), "LocalFileViewPopup"),
                               child<QMenu>(window(), "LocalFileItemPopup"), "file05.bin"},
                              {remote(), child<QMenu>(window(), "RemoteFileViewPopup"),
                               child<QMenu>(window(), "RemoteFileItemPopup"), "entry15"}};
        for (const Case& list : cases) {
            QScrollBar* bar = list.view->verticalScrollBar();
            QVERIFY2(bar->maximum() > 0, "the list is full");
            QTreeWidget* view = list.view;
            QWidget* space = view->viewport();

            // Under the last row, once the list is scrolled to its end.
            selectRows(view, {list.row});
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            const QPoint below(40, space->height() - 4);
            QVERIFY(!view->indexAt(below).isValid());
            click(space, below, Qt::RightButton);
            QVERIFY(view->selectedItems().isEmpty());
            QCOMPARE(bar->value(), bar->maximum());
            QCOMPARE(shownPopup(), list.listMenu);
            closePopup();

            // On a row: the row is selected and its menu shows.
            bar->setValue(0);
            QCoreApplication::processEvents();
            click(space, nameCell(view, list.row), Qt::RightButton);
            QCOMPARE(view->selectedItems().size(), 1);
            QCOMPARE(shownPopup(), list.itemMenu);
            closePopup();

            // Right of the last column, on the level of a row.
            const QPoint right(space->width() - 4, nameCell(view, list.row).y());
            QVERIFY2(view->header()->length() < right.x(), qPrintable(view->objectName()));
            QVERIFY(!view->indexAt(right).isValid());
            click(space, right, Qt::RightButton);
            QVERIFY(view->selectedItems().isEmpty());
            QCOMPARE(shownPopup(), list.listMenu);
            closePopup();
        }
        QCOMPARE(shownMessages(), QStringList());
    }

    // The menu key and Shift+F10 show the menu of the selection, or the
    // list's own menu when nothing is selected; a disconnected cartridge
    // list has none.
    void menuKeyAndShiftF10() {
        openWindow();
        struct Case {
            QTreeWidget* view;
            QMenu* listMenu;
            QMenu* itemMenu;
            QString row;
        };
        const Case cases[] = {{local(), child<QMenu>(window(), "LocalFileViewPopup"),
                               child<QMenu>(window(), "LocalFileItemPopup"), "note.txt"},
                              {remote(), child<QMenu>(window(), "RemoteFileViewPopup"),
                               child<QMenu>(window(), "RemoteFileItemPopup"), "beta"}};
        for (const Case& list : cases) {
            list.view->setFocus();
            selectRows(list.view, {list.row});
            list.view->setCurrentItem(list.view->topLevelItem(rowOf(list.view, list.row)), 0,
                                      QItemSelectionModel::NoUpdate);
            QTest::keyClick(list.view, Qt::Key_Menu);
            QCOMPARE(shownPopup(), list.itemMenu);
            closePopup();
            list.view->clearSelection();
            QTest::keyClick(list.view, Qt::Key_F10, Qt::ShiftModifier);
            QCOMPARE(shownPopup(), list.listMenu);
            closePopup();
        }
        window().DisconnectClick();
        QTest::keyClick(remote(), Qt::Key_Menu);
        QCOMPARE(shownPopup(), nullptr);
    }

    // Ctrl+A in the PC list takes the files, not ".." or the folders; a
    // selection with folders in it says once that folders are not sent.
    void selectAllTakesFilesOnly() {
        openWindow();
        QDir(m_folder->path()).mkpath(QStringLiteral("pc/second"));
        window().LocalFileListRefreshClick();
        local()->setFocus();
        QTest::keyClick(local(), Qt::Key_A, Qt::ControlModifier);
        QStringList chosen;
        for (const QTreeWidgetItem* item : local()->selectedItems())
            chosen << item->text(0);
        chosen.sort();
        QCOMPARE(chosen, QStringList({"note.txt", "ready.vx"}));

        selectRows(local(), {"..", "folder", "second", "ready.vx"});
        QTest::mouseClick(child<QToolButton>(window(), "SendButton"), Qt::LeftButton);
        QCOMPARE(shownMessages(), QStringList({QString::fromUtf8(messages::kNoFolderSend.data())}));
        QVERIFY(column(remote(), 0).contains(QStringLiteral("ready")));
    }

    // F2 and a slow click edit a PC name in place, as in the cartridge
    // list; the Enter that ends the edit sends nothing.
    void pcListRenameGestures() {
        openWindow();
        selectRows(local(), {"note.txt"});
        local()->setCurrentItem(local()->topLevelItem(rowOf(local(), "note.txt")), 0,
                                QItemSelectionModel::NoUpdate);
        local()->setFocus();
        QTest::keyClick(local(), Qt::Key_F2);
        QLineEdit* editor = nameEditor(local());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("memo.txt"));
        const qsizetype lines = logTexts(window()).size();
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(pcPath(QStringLiteral("memo.txt"))); }));
        QCOMPARE(exchange(lines), QStringList());
        QVERIFY(m_prompt.questions.empty());

        slowClick(local(), "memo.txt");
        QVERIFY(QTest::qWaitFor([&] { return nameEditor(local()) != nullptr; }));
        editor = nameEditor(local());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("memo2.txt"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(pcPath(QStringLiteral("memo2.txt"))); }));

        // ".." is never edited.
        selectRows(local(), {".."});
        local()->setCurrentItem(local()->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        QTest::keyClick(local(), Qt::Key_F2);
        QVERIFY(!nameEditor(local()));
        QCOMPARE(shownMessages(), QStringList());
    }

    // A cartridge name is typed up to 16 Shift-JIS bytes.
    void cartridgeNameEditorLimit() {
        openWindow();
        selectRows(remote(), {"beta"});
        child<QAction>(window(), "RemoteRename")->trigger();
        QLineEdit* editor = nameEditor(remote());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("abcdefghijklmnopqrstuvwx"));
        QCOMPARE(editor->text(), QStringLiteral("abcdefghijklmnop"));
        editor->selectAll();
        typeText(editor, QStringLiteral("あいうえおかきくけ"));
        QCOMPARE(editor->text(), QStringLiteral("あいうえおかきく"));
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // A list with the focus and no current row marks its first row as the
    // current one, without selecting it.
    void focusShowsOnTheFirstRow() {
        openWindow();
        local()->setFocus();
        window().LocalFileListRefreshClick(); // a fill has no current row
        QVERIFY(local()->hasFocus());
        QCOMPARE(local()->currentIndex().row(), 0);
        QVERIFY(local()->selectedItems().isEmpty());
    }
};

QTEST_MAIN(TestListGestures)
#include "tst_list_gestures.moc"
