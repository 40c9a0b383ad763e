// Sending and receiving through TMainFrm against the cartridge simulator over
// a pseudo-terminal: the buttons, double click and Enter, drag and drop, the
// send dialog answered by the test, and the progress dialog.

#include "window_rig.h"

#include "ferrymate/link/dialogs/progress_frm.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/operations/dialogs/send_info_frm.h"
#include "ferrymate/platform/private_work_folder.h"
#include "ferrymate/platform/text_codec.h"
#include "ferrymate/window/close_on_signals.h"
#include "ferrymate/window/file_list_view.h"
#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/progress_display.h"
#include "tests/support/named_child.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <csignal>
#include <memory>
#include <utility>

using namespace pf;
using namespace pf::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(pf::TransferProgress)

namespace {

// A received copy: the entry followed by the filler of its last block.
QByteArray padded(QByteArray bytes) {
    bytes.append(QByteArray((128 - bytes.size() % 128) % 128, '\x1A'));
    return bytes;
}

// Drops `data` on `view` as the desktop would, and lets the drop run.
bool drop(QTreeWidget* view, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    return event.isAccepted();
}

} // namespace

class TestWindowTransfers : public WindowFixture {
    Q_OBJECT

  private slots:
    void init() {
        startFixture();
        preparePcFolder();
        QDir(m_folder->path()).mkpath(QStringLiteral("desk"));
    }
    void cleanup() { stopFixture(); }

    // A plain file goes through the dialog and hdrgen; the entry the
    // cartridge took comes back byte for byte by a double click.
    void sendThroughTheDialogAndReceiveBack() {
        openWindow();
        selectRows(child<QTreeWidget>(window(), "LocalFileView"), {"note.txt"});
        QString size, use, name;
        answerModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TSendInfoFrm*>(modal);
            QVERIFY(dialog);
            size = dialog->SizeEdit->text();
            use = dialog->UseEdit->text();
            name = dialog->NameEdit->text();
            dialog->NameEdit->setText(QStringLiteral("メモ"));
            dialog->InfoEdit->setText(QStringLiteral("覚え書き"));
            dialog->ExecutableCheck->setChecked(true);
            QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(child<QToolButton>(window(), "SendButton"), Qt::LeftButton);
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(size, QStringLiteral("1,152 (9 blocks)"));
        QCOMPARE(use, QStringLiteral("1,000"));
        QCOMPARE(name, QStringLiteral("note.txt"));
        QVERIFY(column(child<QTreeWidget>(window(), "RemoteFileView"), 0).contains(QStringLiteral("メモ")));
        QVERIFY(!child<TProgressFrm>(window(), "ProgressFrm")->isVisible());
        QCOMPARE(child<TProgressFrm>(window(), "ProgressFrm")->ProgressBar->value(), 0);
        QVERIFY2(child<TProgressFrm>(window(), "ProgressFrm")
                     ->Details->text()
                     .startsWith(QStringLiteral("1,000 / 1,000 バイト")),
                 qPrintable(child<TProgressFrm>(window(), "ProgressFrm")->Details->text()));
        // The dialog keeps what was typed for the fields no prefill touches.
        QCOMPARE(window().sendFields().name, *utf8ToCp932("メモ"));

        const QByteArray built = readAll(QString::fromStdString((PrivateWorkFolder() / "tmp.vx").string()));
        QCOMPARE(built.size(), 1128);
        selectRows(child<QTreeWidget>(window(), "RemoteFileView"), {"メモ"});
        doubleClickSelected(child<QTreeWidget>(window(), "RemoteFileView"));
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(readAll(pcPath(QStringLiteral("メモ.vx"))), padded(built));
        QVERIFY(column(child<QTreeWidget>(window(), "LocalFileView"), 0).contains(QStringLiteral("メモ.vx")));
    }

    // Receiving over a PC file asks first; the progress dialog's Cancel stops
    // the transfer and the file that was there stays as it was.
    void receiveOverwriteAndCancel() {
        openWindow();
        writeBytes(pcPath(QStringLiteral("alpha.vx")), "old");
        selectRows(child<QTreeWidget>(window(), "RemoteFileView"), {"alpha"});
        m_prompt.answers = {false};
        window().RecvButtonClick();
        QCOMPARE(toQStrings(m_prompt.questions),
                 QStringList({"同じ名前のファイルがあります。上書きしてもよろしいですか？\r\n\r\n"
                              "カートリッジ：/rom0/alpha\r\nPC：" +
                              pcPath(QStringLiteral("alpha.vx"))}));
        QCOMPARE(readAll(pcPath(QStringLiteral("alpha.vx"))), QByteArray("old"));

        QProgressBar* bar = child<TProgressFrm>(window(), "ProgressFrm")->ProgressBar;
        QStringList labels;
        // The bar follows a few times a second: Cancel once it shows two blocks or more.
        bool clicked = false;
        auto cancelAtTwo = connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            labels << child<TProgressFrm>(window(), "ProgressFrm")->FileName->text();
            if (value >= 2 && !std::exchange(clicked, true))
                QTest::mouseClick(child<TProgressFrm>(window(), "ProgressFrm")->CancelButton, Qt::LeftButton);
        });
        m_prompt.answers = {true};
        child<QAction>(window(), "RemoteTrans")->trigger();
        disconnect(cancelAtTwo);
        QCOMPARE(shownMessages(), QStringList({"ユーザにより転送は中断されました。"}));
        QCOMPARE(labels.value(0), QStringLiteral("/rom0/alpha"));
        QCOMPARE(bar->maximum(), 25);
        QCOMPARE(readAll(pcPath(QStringLiteral("alpha.vx"))), QByteArray("old"));
        QVERIFY(window().centralWidget()->isEnabled());

        // Nothing stays bound: the next receive runs to its end.
        m_prompt.messages.clear();
        m_prompt.answers = {true};
        window().RecvButtonClick();
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(readAll(pcPath(QStringLiteral("alpha.vx"))).size(), 3200);
    }

    // SIGTERM (a logout, `kill`) during a receive closes the window as its
    // close box does: the transfer is cancelled with CAN CAN, so the
    // cartridge leaves its send and the next connection works without
    // waiting for it to give up; the old file stays.
    void signalDuringAReceiveClosesTheWindowAndTellsTheCartridge() {
        openWindow({"--baud", "9600"});
        const CloseOnSignals closer(window());
        writeBytes(pcPath(QStringLiteral("alpha.vx")), "old");
        selectRows(child<QTreeWidget>(window(), "RemoteFileView"), {"alpha"});
        m_prompt.answers = {true};
        bool raised = false;
        auto raiseAtFirstBlock = connect(child<TProgressFrm>(window(), "ProgressFrm")->ProgressBar,
                                         &QProgressBar::valueChanged, this, [&](int value) {
                                             if (value > 0 && !std::exchange(raised, true))
                                                 ::raise(SIGTERM);
                                         });
        QTimer::singleShot(0, &window(), &TMainFrm::RecvButtonClick);
        QCOMPARE(QApplication::exec(), 0); // ends when the window has closed
        disconnect(raiseAtFirstBlock);
        QVERIFY(raised);
        QVERIFY(!window().isVisible());
        QVERIFY(!window().connected());
        QVERIFY2(shownMessages().isEmpty(), qPrintable(shownMessages().join('|')));
        QCOMPARE(readAll(pcPath(QStringLiteral("alpha.vx"))), QByteArray("old"));

        // Told, the cartridge ends its send within its one-second drain;
        // untold, it would go on for a hundred seconds of retries.
        QTest::qWait(2000);
        auto again = windowAfterConnect(*m_cart);
        QVERIFY2(again->connected(), qPrintable(shownMessages().join('|')));
        QCOMPARE(column(child<QTreeWidget>(*again, "RemoteFileView"), 0).size(), 3);
    }

    // Enter and double click on a PC row: a file is sent (an entry goes
    // without the dialog), a folder is gone into instead.
    void enterAndDoubleClickOnPcRows() {
        openWindow();
        QTreeWidget* local = child<QTreeWidget>(window(), "LocalFileView");
        selectRows(local, {"folder"});
        QTest::keyClick(local, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(window().currentPcFolder()), pcPath(QStringLiteral("folder")));
        selectRows(local, {".."});
        QTest::keyClick(local, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(window().currentPcFolder()), pcPath(QString()));
        QCOMPARE(shownMessages(), QStringList());
        QVERIFY(!column(child<QTreeWidget>(window(), "RemoteFileView"), 0).contains(QStringLiteral("ready")));

        selectRows(local, {"ready.vx"});
        QTest::keyClick(local, Qt::Key_Enter);
        QCOMPARE(shownMessages(), QStringList());
        QVERIFY(column(child<QTreeWidget>(window(), "RemoteFileView"), 0).contains(QStringLiteral("ready")));

        selectRows(local, {"note.txt"});
        bool asked = false;
        answerModal([&](QWidget* modal) {
            asked = true;
            QTest::mouseClick(qobject_cast<TSendInfoFrm*>(modal)->CancelButton, Qt::LeftButton);
        });
        doubleClickSelected(local);
        QVERIFY(asked);
        QVERIFY(
            !column(child<QTreeWidget>(window(), "RemoteFileView"), 0).contains(QStringLiteral("note.txt")));
    }

    // Sending a name the cartridge list shows asks before anything goes out;
    // Yes puts the new file in under a temporary name, then deletes the old
    // one and renames the new one, so the cartridge never lacks the file.
    void sendingATakenNameAsksFirstAndReplacesWithoutAGap() {
        openWindow();
        QTreeWidget* local = child<QTreeWidget>(window(), "LocalFileView");
        selectRows(local, {"ready.vx"});
        QTest::keyClick(local, Qt::Key_Enter);
        QVERIFY(column(child<QTreeWidget>(window(), "RemoteFileView"), 0).contains(QStringLiteral("ready")));
        const auto putsSoFar = [&] { return logTexts(window()).filter(QStringLiteral("put /rom0")).size(); };
        const qsizetype puts = putsSoFar();

        m_prompt.answers = {false};
        selectRows(local, {"ready.vx"});
        QTest::keyClick(local, Qt::Key_Enter);
        QCOMPARE(m_prompt.questions.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(m_prompt.questions.front()).contains(QStringLiteral("上書き")));
        QCOMPARE(putsSoFar(), puts);

        m_prompt.answers = {true};
        selectRows(local, {"ready.vx"});
        QTest::keyClick(local, Qt::Key_Enter);
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(putsSoFar(), puts + 1);
        QVERIFY(logTexts(window()).contains(QStringLiteral("rename \"/rom0/~ready\" \"ready\"")));
        const QStringList names = column(child<QTreeWidget>(window(), "RemoteFileView"), 0);
        QVERIFY(names.contains(QStringLiteral("ready")));
        QVERIFY(!names.contains(QStringLiteral("~ready")));
    }

    // Rows dragged from one list to the other, and files from the desktop.
    void dropsSendAndReceive() {
        openWindow();
        QTreeWidget* local = child<QTreeWidget>(window(), "LocalFileView");
        QTreeWidget* remote = child<QTreeWidget>(window(), "RemoteFileView");

        selectRows(local, {"ready.vx"});
        QMimeData pcRows;
        pcRows.setData(kFileRowsMimeType, "LocalFileView");
        QVERIFY(drop(remote, pcRows));
        QVERIFY(column(remote, 0).contains(QStringLiteral("ready")));

        selectRows(remote, {"beta"});
        QMimeData cartRows;
        cartRows.setData(kFileRowsMimeType, "RemoteFileView");
        QVERIFY(drop(local, cartRows));
        QCOMPARE(readAll(pcPath(QStringLiteral("beta.vx"))).size(), 256);
        QVERIFY(column(local, 0).contains(QStringLiteral("beta.vx")));

        // A list takes no rows of its own, and the PC list no desktop files.
        QMimeData ownRows;
        ownRows.setData(kFileRowsMimeType, "RemoteFileView");
        QVERIFY(!drop(remote, ownRows));
        const QString desk = m_folder->filePath(QStringLiteral("desk/drop.vx"));
        writeEntry(desk, "dropped", "from the desktop", 50);
        QMimeData toPc;
        toPc.setUrls({QUrl::fromLocalFile(desk)});
        QVERIFY(!drop(local, toPc));

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(desk), QUrl(QStringLiteral("https://example.org/x.vx"))});
        QVERIFY(drop(remote, files));
        QCOMPARE(shownMessages(), QStringList());
        QVERIFY(column(remote, 0).contains(QStringLiteral("dropped")));
    }

    // Typing stops at 16 and 24 Shift-JIS bytes, a double-byte character
    // counting two; text without a Shift-JIS spelling is not taken.
    void dialogTypingLimits_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("name, double-byte") << "NameEdit"
                                           << "あいうえおかきくけ"
                                           << "あいうえおかきく";
        QTest::newRow("name, odd byte left") << "NameEdit"
                                             << "abcあいうえおかきd"
                                             << "abcあいうえおかd";
        QTest::newRow("name, single-byte kana") << "NameEdit"
                                                << "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ"
                                                << "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ";
        QTest::newRow("description") << "InfoEdit"
                                     << "説明文は二十四バイトまでです"
                                     << "説明文は二十四バイトまで";
        QTest::newRow("no Shift-JIS spelling") << "NameEdit"
                                               << "a한b"
                                               << "ab";
        QTest::newRow("resource, no limit") << "ResEdit"
                                            << "a.vr b.vr c.vr d.vr e.vr"
                                            << "a.vr b.vr c.vr d.vr e.vr";
    }
    void dialogTypingLimits() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TSendInfoFrm dialog;
        auto* edit = dialog.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        typeText(edit, typed);
        QCOMPARE(edit->text(), kept);
    }

    // OK waits for a name: an entry without one would be refused only after
    // the whole file went over.
    void okWaitsForAName() {
        TSendInfoFrm dialog;
        SendInfo shown;
        shown.name = "memo";
        dialog.setFields(shown);
        QVERIFY(dialog.OKButton->isEnabled());
        dialog.NameEdit->selectAll();
        QTest::keyClick(dialog.NameEdit, Qt::Key_Delete);
        QVERIFY(!dialog.OKButton->isEnabled());
        dialog.show();
        QTest::keyClick(dialog.NameEdit, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QTest::keyClicks(dialog.NameEdit, QStringLiteral("x"));
        QVERIFY(dialog.OKButton->isEnabled());
    }

    // What the dialog shows and gives back, and a PC name it cannot spell.
    void dialogFieldsAndNameProblem() {
        SendInfo shown;
        shown.name = *utf8ToCp932("メモ");
        shown.info = *utf8ToCp932("覚え書き");
        shown.appId = "42";
        shown.sizeText = "128 (1 blocks)";
        shown.useText = "0";
        shown.indirectLibrary = true;
        TSendInfoFrm dialog;
        dialog.setFields(shown);
        QCOMPARE(dialog.NameEdit->text(), QStringLiteral("メモ"));
        QVERIFY(dialog.SizeEdit->isReadOnly() && dialog.SizeEdit->focusPolicy() == Qt::NoFocus);
        QVERIFY(!dialog.DirectoryFileCheck->isEnabled());
        QVERIFY(dialog.NameProblem->isHidden());
        const SendInfo back = dialog.fields();
        QCOMPARE(back.name, shown.name);
        QCOMPARE(back.info, shown.info);
        QCOMPARE(ModeBits(back), ModeBits(shown));

        openWindow();
        writeBytes(pcPath(QStringLiteral("한국.txt")), "x");
        window().LocalFileListRefreshClick();
        selectRows(child<QTreeWidget>(window(), "LocalFileView"), {"한국.txt"});
        QString problem, name;
        answerModal([&](QWidget* modal) {
            auto* shownDialog = qobject_cast<TSendInfoFrm*>(modal);
            problem = shownDialog->NameProblem->isVisible() ? shownDialog->NameProblem->text() : QString();
            name = shownDialog->NameEdit->text();
            shownDialog->reject();
        });
        window().SendButtonClick();
        QVERIFY2(problem.contains(QStringLiteral("한국.txt")), qPrintable(problem));
        QCOMPARE(name, QString());
    }

    void progressDetails_data() {
        QTest::addColumn<int>("blocks");
        QTest::addColumn<qulonglong>("total");
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("before any time") << 1 << 25600ULL << 0 << "128 / 25,600 バイト";
        QTest::newRow("on its way") << 100 << 25600ULL << 3000
                                    << "12,800 / 25,600 バイト\n4.17Kバイト/秒　残り 0:03";
        QTest::newRow("last block padded")
            << 8 << 1000ULL << 1000 << "1,000 / 1,000 バイト\n1024バイト/秒　残り 0:00";
        QTest::newRow("minutes left")
            << 10 << 1048576ULL << 1000 << "1,280 / 1,048,576 バイト\n1.25Kバイト/秒　残り 13:38";
        QTest::newRow("large file, line speed")
            << 100 << 9999999ULL << 3700 << "12,800 / 9,999,999 バイト\n3.38Kバイト/秒　残り 48:07";
        QTest::newRow("the widest numbers") << 78124 << 9999999ULL << 0 << "9,999,872 / 9,999,999 バイト";
    }
    void progressDetails() {
        QFETCH(int, blocks);
        QFETCH(qulonglong, total);
        QFETCH(int, elapsedMs);
        QFETCH(QString, text);
        TransferProgress progress;
        progress.blocks = blocks;
        progress.totalBytes = total;
        progress.elapsed = std::chrono::milliseconds(elapsedMs);
        QCOMPARE(progressDetailsText(progress), text);
        // The whole text fits the dialog's line, numbers and all.
        TProgressFrm dialog;
        dialog.Details->setText(text);
        const QRect needed =
            dialog.Details->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignCenter, text);
        QVERIFY2(needed.width() <= dialog.Details->contentsRect().width(), qPrintable(text));
        QVERIFY2(needed.height() <= dialog.Details->contentsRect().height(), qPrintable(text));
    }
};

QTEST_MAIN(TestWindowTransfers)
#include "tst_window_transfers.moc"
