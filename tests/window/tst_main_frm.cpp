// TMainFrm against the cartridge simulator over a pseudo-terminal, with the
// prompt scripted and the settings in a temporary file.

#include "window_rig.h"

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/dialogs/comm_setting_frm.h"
#include "ferrymate/link/dialogs/connecting_frm.h"
#include "ferrymate/link/exceptions.h"
#include "ferrymate/link/log_sink.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/link/serial_port_discovery.h"
#include "ferrymate/platform/settings_store.h"
#include "ferrymate/window/about_frm.h"
#include "ferrymate/window/clickable_picture.h"
#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/protocol_log_view.h"
#include "ferrymate/window/status_panels.h"
#include "tests/support/fake_system_tree.h"
#include "tests/support/named_child.h"
#include "tests/support/virtual_link_clock.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using namespace pf;
using namespace pf::test;

namespace {

// Each of the four connection-only commands in commandsThatNeedAConnection is expected to show
// exactly this text, so the test compares against four copies of it.
const QString kNotConnected = QStringLiteral("Pocketforgeに接続されていません");

// Clicks three pixels to the right of the section's left edge, halfway down the header, in
// header-viewport coordinates. This lands inside the section rather than on a resize handle, so
// the view's header-click handling runs as it would for a user.
void clickHeader(QTreeWidget* view, int section) {
    QHeaderView* header = view->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 3, header->height() / 2));
}

} // namespace

// Each slot builds its TMainFrm through the WindowFixture helpers. Messages and error prompts are
// captured in shownMessages() and m_prompt instead of being shown, and settings go to the file at
// settingsPath().
class TestMainFrm : public WindowFixture {
    Q_OBJECT

  public:
    // The settings file in a folder the window has to make.
    TestMainFrm() : WindowFixture(QStringLiteral("cfg/Ferrymate.conf")) {}

  private:
    // Builds a new SettingsStore on the fixture's settings path at each call. Assertions therefore
    // read whatever the window last wrote to that file.
    SettingsStore store() const { return SettingsStore(settingsPath().toStdString()); }

  private slots:
    void init() { startFixture(); }
    // Clears any link clock a test installed before the fixture stops, so a VirtualLinkClock
    // cannot carry over into the next test.
    void cleanup() {
        SetLinkClock(nullptr);
        stopFixture();
    }

    // Covers the first start against an empty settings folder, then a second window that must pick
    // up what the first one stored when it closed.
    void firstStartThenRestartAfterClosing() {
        QString folder;
        {
            auto window = newWindow();
            QCOMPARE(window->outerSize(), QSize(640, 480));
            QCOMPARE(window->geometry().topLeft(), QPoint(100, 100));
            QCOMPARE(child<QLineEdit>(*window, "LocalDirEdit")->text(), QDir::homePath());
            QCOMPARE(child<TCommSettingFrm>(*window, "CommSettingFrm")->CommPortCombo->currentText(),
                     QStringLiteral("COM1"));
            QCOMPARE(child<TCommSettingFrm>(*window, "CommSettingFrm")->SpeedCombo->currentText(),
                     QStringLiteral("38400"));
            QCOMPARE(child<ClickablePicture>(*window, "MegButton")->pixmap().size(), QSize(50, 50));
            QCOMPARE(child<StatusPanels>(*window, "StatusBar")->panelText(2), QStringLiteral("切断中"));
            // At the first start the window writes the settings file, including the default
            // mapping of COM1 to /dev/ttyUSB0, before anything is closed.
            QVERIFY(QFile::exists(settingsPath()));
            QCOMPARE(store().readString("COM1"), std::optional<std::string>("/dev/ttyUSB0"));
            folder = m_folder->path();
            child<QLineEdit>(*window, "LocalDirEdit")->setText(folder);
            window->setOuterSize(700, 500);
            window->close();
        }
        // The size is stored by close(), so it must already be in the file before the second
        // window is built.
        QCOMPARE(store().readInteger("Width"), std::optional<std::int32_t>(700));
        auto again = newWindow();
        QCOMPARE(again->outerSize(), QSize(700, 500));
        QCOMPARE(child<QLineEdit>(*again, "LocalDirEdit")->text(), folder);
        QCOMPARE(again->currentPcFolder(), folder.toStdString());
        QCOMPARE(child<QGroupBox>(*again, "LocalGroupBox")->width(),
                 315); // 288 x 700 / 640, laid out at once
    }

    // Start, close and start again gives the same window; one closed
    // maximised comes back at its normal bounds, on the screen.
    void placementRoundTrips_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void placementRoundTrips() {
        QFETCH(bool, maximised);
        QRect normal;
        {
            auto window = newWindow();
            window->setOuterSize(703, 517);
            window->move(40, 60);
            // Lets the resize and move take effect before the geometry is read as the normal
            // bounds.
            QCoreApplication::processEvents();
            normal = window->geometry();
            if (maximised) {
                window->showMaximized();
                QCoreApplication::processEvents();
                // Maximising must change the geometry, or the round trip below would not prove
                // that the normal bounds were kept.
                QVERIFY(window->geometry() != normal);
            }
            window->close();
        }
        // Even after a maximised close, the stored size is 703 by 517, the normal size, and not
        // the maximised one.
        QCOMPARE(store().readInteger("Width"), std::optional<std::int32_t>(703));
        QCOMPARE(store().readInteger("Height"), std::optional<std::int32_t>(517));
        auto again = newWindow();
        QCOMPARE(again->geometry(), normal);
        QCOMPARE(again->outerSize(), QSize(703, 517));
        // The restored frame must fit inside the screen's available area, so a window cannot come
        // back off-screen.
        QVERIFY(again->screen()->availableGeometry().contains(again->frameGeometry()));
        again->close();
        // A third start proves that closing the restored window stores the same bounds again.
        auto third = newWindow();
        QCOMPARE(third->geometry(), normal);
    }

    void exitStoresNothing() {
        {
            auto window = newWindow();
            window->setOuterSize(800, 600);
            // The zero-delay timer fires only once exec() is running, so ExitClick acts on a live
            // message loop.
            QTimer::singleShot(0, window.get(), &TMainFrm::ExitClick);
            QCOMPARE(QApplication::exec(), 0); // the message loop stops at once
        }
        // Exit leaves the settings file without Width or Location. Contrast
        // closeWhileACommandWaits, where closing the window does store them.
        QVERIFY(!store().readInteger("Width"));
        QVERIFY(!store().readString("Location"));
    }

    void storedValuesThatCannotBeUsedGiveTheDefaults() {
        // Width is stored as a string rather than an integer and the folder does not exist. Only
        // Height is usable, so the window is 640 (default width) by 600 (stored height) and the
        // folder falls back to the home directory.
        store().write({{"Location", std::string("/nonexistent/folder")},
                       {"Width", std::string("800")},
                       {"Height", 600}});
        auto window = newWindow();
        QCOMPARE(child<QLineEdit>(*window, "LocalDirEdit")->text(), QDir::homePath());
        QCOMPARE(window->outerSize(), QSize(640, 600));
    }

    // A settings file that cannot be read as one (here: over 1 MiB) is said
    // once the window is up, ignored, and left as it is when the window
    // closes (the failed store is reported, nothing replaces the file).
    void unreadableSettingsAreSaidIgnoredAndKept() {
        // The test writes the file itself, so it must first make the folder that the window would
        // otherwise create.
        QDir().mkpath(QFileInfo(settingsPath()).path());
        {
            QFile file(settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Width=dword:800\n");
            // The file holds one 16-byte line plus kSettingsFileLimit filler bytes. It is
            // therefore 16 bytes over the limit, while its first line is a valid setting that must
            // still be ignored.
            file.write(QByteArray(int(kSettingsFileLimit), '#'));
        }
        // Records the size so the end of the test can prove the file was not rewritten on close.
        const qint64 size = QFileInfo(settingsPath()).size();
        auto window = newWindow();
        QCOMPARE(window->outerSize(), QSize(640, 480));
        // The message comes after the window is up, so QTRY_COMPARE waits for it instead of
        // checking at once.
        QTRY_COMPARE(shownMessages().size(), 1);
        QVERIFY(shownMessages()[0].startsWith(
            QStringLiteral("設定ファイルを読めないため、既定の設定を使います: ")));
        QVERIFY(shownMessages()[0].contains(settingsPath()));
        window->close();
        // Closing tries to store the settings, and exactly one error prompt reports that this
        // store failed.
        QCOMPARE(m_prompt.errors.size(), std::size_t(1));
        QCOMPARE(QFileInfo(settingsPath()).size(), size);
    }

    void outOfRangeStoredIndicesFallBackToTheFirstEntry() {
        // Index 7 is past the end of the port list and -1 is negative. Both must select entry 0
        // instead of leaving the combo empty.
        store().write({{"CommPort", 7}, {"BaudRate", -1}});
        auto window = newWindow();
        QCOMPARE(child<TCommSettingFrm>(*window, "CommSettingFrm")->CommPortCombo->currentIndex(), 0);
        QCOMPARE(child<TCommSettingFrm>(*window, "CommSettingFrm")->SpeedCombo->currentIndex(), 0);
    }

    void layoutAtSizes_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("bounds");
        // Bounds are in parent coordinates. The log's (8, 14) is therefore inside MonitorGroupBox,
        // not the window.
        QTest::newRow("800x600 PC group") << QSize(800, 600) << "LocalGroupBox" << QRect(4, 6, 360, 361);
        QTest::newRow("800x600 log group") << QSize(800, 600) << "MonitorGroupBox" << QRect(3, 370, 784, 160);
        QTest::newRow("800x600 log") << QSize(800, 600) << "ProtocolMonitor" << QRect(8, 14, 768, 139);
        QTest::newRow("560x360 cartridge group")
            << QSize(560, 360) << "RemoteGroupBox" << QRect(300, 4, 250, 217);
        QTest::newRow("640x480 top line") << QSize(640, 480) << "TopLine" << QRect(1, 1, 629, 1);
        QTest::newRow("640x480 log") << QSize(640, 480) << "ProtocolMonitor" << QRect(8, 14, 611, 93);
        // Asking for 400x300 yields the same RemoteGroupBox bounds as 560x360, so the layout does
        // not shrink below that size.
        QTest::newRow("smaller than the minimum")
            << QSize(400, 300) << "RemoteGroupBox" << QRect(300, 4, 250, 217);
    }
    void layoutAtSizes() {
        QFETCH(QSize, outer);
        QFETCH(QString, control);
        QFETCH(QRect, bounds);
        auto window = newWindow();
        window->setOuterSize(outer.width(), outer.height());
        // child<QWidget> looks the control up by object name, so one test body covers every row.
        QCOMPARE(child<QWidget>(*window, control)->geometry(), bounds);
        const QSize shown = window->outerSize();
        // Checks against the size actually shown, which may be clamped. At 800 wide the first
        // status panel is 400 pixels.
        QCOMPARE(child<StatusPanels>(*window, "StatusBar")->panelWidth(0), shown.width() / 2);
        // The status bar's last pixel row must reach exactly the outer height less
        // kOuterExtraHeight, that is, the bottom of the client area.
        QCOMPARE(child<StatusPanels>(*window, "StatusBar")->geometry().bottom() + 1,
                 shown.height() - kOuterExtraHeight);
    }

    // Runs a full connection against the simulator. It then checks the listing, the protocol log
    // and its colours, the refusals while connected, and the teardown done by closing.
    void connectListAndDisconnectOnClose() {
        Cartridge cart;
        QVERIFY(cart.ready());
        auto window = windowAfterConnect(cart);
        // On failure, prints every captured message so the reason for the missing connection is
        // visible.
        QVERIFY2(window->connected(), qPrintable(shownMessages().join('|')));
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE(window->shownPicture(), ConnectionPicture::Connected);
        QCOMPARE(child<StatusPanels>(*window, "StatusBar")->panelText(2), QStringLiteral("接続中"));
        // While connected, the status label holds the disconnect wording but is hidden.
        QCOMPARE(child<QLabel>(*window, "ConnStatus")->text(), QStringLiteral("切断"));
        QVERIFY(!child<QLabel>(*window, "ConnStatus")->isVisible());
        QCOMPARE(window->attachedRemotePopup(), child<QMenu>(*window, "RemoteFileViewPopup"));
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0),
                 QStringList({"alpha", "beta", "gamma"}));
        // Sizes are shown with thousands separators, for example 3128 as "3,128".
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 1),
                 QStringList({"3,128", "228", "1,128"}));
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 4),
                 QStringList({"first", "second", "third"}));
        QVERIFY(window->isEnabled() && window->centralWidget()->isEnabled());
        QVERIFY(!child<TConnectingFrm>(*window, "ConnectingFrm")->isVisible());

        const LogLines lines = child<ProtocolLogView>(*window, "ProtocolMonitor")->lines();
        QVERIFY(lines.size() > 4);
        // The first line sent on connecting is "stty -echo", logged in the command colour.
        QCOMPARE(QString::fromStdString(lines[0].bytes), QStringLiteral("stty -echo"));
        QVERIFY(lines[0].colour == clLogCommand);
        const QStringList texts = logTexts(*window);
        // The greeting is a command and the line right after it must be the reply, so their
        // colours alternate there.
        const int greeting = texts.indexOf(QStringLiteral("HELO \"Ferrymate version 1.03 beta\""));
        QVERIFY(greeting > 0);
        QVERIFY(lines[static_cast<std::size_t>(greeting)].colour == clLogCommand);
        QVERIFY(lines[static_cast<std::size_t>(greeting) + 1].colour == clLogReply);
        // The view shows the colours too.
        QTextBlock first = child<ProtocolLogView>(*window, "ProtocolMonitor")->document()->firstBlock();
        // The first rendered block is pure red and the second pure blue. This shows that the view
        // draws each line with its stored colour.
        QCOMPARE(first.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
        QCOMPARE(first.next().begin().fragment().charFormat().foreground().color(), QColor(0, 0, 255));

        // Connect while connected sends nothing.
        const std::size_t before = child<ProtocolLogView>(*window, "ProtocolMonitor")->lines().size();
        // A second connect while connected only shows a message. The log line count must stay the
        // same, proving nothing was sent.
        window->ConnectClick();
        QCOMPARE(shownMessages(), QStringList({"既に接続されています。"}));
        QCOMPARE(child<ProtocolLogView>(*window, "ProtocolMonitor")->lines().size(), before);
        // So does the settings menu.
        window->CommSettingClick();
        QCOMPARE(shownMessages().last(), QStringLiteral("通信中は設定変更できません。"));

        // Closing the window is what disconnects here, so all the checks below cover the teardown
        // done by close().
        window->close();
        QVERIFY(!window->connected());
        QCOMPARE(
            QString::fromStdString(child<ProtocolLogView>(*window, "ProtocolMonitor")->lines().back().bytes),
            QStringLiteral("(DISCONNECTED)"));
        QVERIFY(child<ProtocolLogView>(*window, "ProtocolMonitor")->lines().back().colour == clLogMarker);
        QCOMPARE(child<QTreeWidget>(*window, "RemoteFileView")->topLevelItemCount(), 0);
        QCOMPARE(window->attachedRemotePopup(), nullptr);
        QCOMPARE(window->shownPicture(), ConnectionPicture::Disconnected);
        QCOMPARE(child<StatusPanels>(*window, "StatusBar")->panelText(2), QStringLiteral("切断中"));
        QCOMPARE(child<StatusPanels>(*window, "StatusBar")->panelText(1),
                 QString()); // no free space of a cartridge gone
    }

    void cartridgeSortsStatusAndAreas() {
        Cartridge cart;
        QVERIFY(cart.ready());
        auto window = windowAfterConnect(cart);
        QVERIFY(window->connected());
        // Size order is ascending: beta 228, gamma 1,128, alpha 3,128.
        child<QAction>(*window, "RemoteSortBySize")->trigger();
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0),
                 QStringList({"beta", "gamma", "alpha"}));
        clickHeader(child<QTreeWidget>(*window, "RemoteFileView"), 3); // "属性": nothing happens
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0),
                 QStringList({"beta", "gamma", "alpha"}));
        // A click on the name header sorts by name again, restoring alpha, beta, gamma.
        clickHeader(child<QTreeWidget>(*window, "RemoteFileView"), 0);
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0),
                 QStringList({"alpha", "beta", "gamma"}));
        // Only the count is checked after a date sort, so the order it gives is left open.
        child<QAction>(*window, "RemoteSortByDate")->trigger();
        QCOMPARE(child<QTreeWidget>(*window, "RemoteFileView")->topLevelItemCount(), 3);

        // Selecting two rows switches the popup to the file-item menu and fills panel 1 with the
        // selection size.
        child<QTreeWidget>(*window, "RemoteFileView")->topLevelItem(0)->setSelected(true);
        child<QTreeWidget>(*window, "RemoteFileView")->topLevelItem(2)->setSelected(true);
        const QString status = child<StatusPanels>(*window, "StatusBar")->panelText(1);
        // The expected 4.16K fits rows 0 and 2 being alpha and gamma: 3128 + 1128 = 4256 bytes,
        // and 4256 / 1024 ≈ 4.16.
        QVERIFY2(status.startsWith(QStringLiteral("4.16Kバイト [空き容量 ")), qPrintable(status));
        QCOMPARE(window->attachedRemotePopup(), child<QMenu>(*window, "RemoteFileItemPopup"));
        QCOMPARE(child<QMenu>(*window, "RemoteFileItemPopup")->defaultAction()->objectName(),
                 QStringLiteral("RemoteTrans"));
        QVERIFY(child<QMenu>(*window, "RemoteFileItemPopup")->defaultAction()->isEnabled());

        // The combo change and the handler are both driven by hand, so the listing of the second
        // area is fetched with "ls -l /ram0".
        child<QComboBox>(*window, "RemoteDirCombo")->setCurrentIndex(1);
        window->RemoteDirComboChange(1);
        QVERIFY(logTexts(*window).contains(QStringLiteral("ls -l /ram0")));
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0), QStringList({"save1"}));
        QVERIFY(child<StatusPanels>(*window, "StatusBar")
                    ->panelText(1)
                    .startsWith(QStringLiteral("0バイト [空き容量 ")));
    }

    // Without a connection, each command shows the not-connected message and sends nothing.
    void commandsThatNeedAConnection() {
        auto window = newWindow();
        child<QComboBox>(*window, "RemoteDirCombo")->setCurrentIndex(1);
        window->RemoteDirComboChange(1);
        child<QAction>(*window, "RemoteSortByName")->trigger();
        window->RemoteFileListRefreshClick();
        window->DisconnectClick();
        // Four messages for the four calls above: area change, sort by name, refresh and
        // disconnect.
        QCOMPARE(shownMessages(), QStringList(4, kNotConnected));
        // The area combo keeps the index that was chosen, even though its listing could not be
        // fetched.
        QCOMPARE(child<QComboBox>(*window, "RemoteDirCombo")->currentIndex(), 1);
        // An empty log proves that none of the refused commands wrote to the port.
        QVERIFY(child<ProtocolLogView>(*window, "ProtocolMonitor")->lines().empty());
        QCOMPARE(window->attachedRemotePopup(), nullptr);
        child<QTreeWidget>(*window, "RemoteFileView")
            ->customContextMenuRequested(QPoint(5, 5)); // no menu to show
    }

    void timeoutWhileConnecting() {
        // The simulator answers nothing after its first zero lines, so the first command waits
        // until it times out.
        Cartridge cart({"--silent-after", "0"});
        QVERIFY(cart.ready());
        // The virtual clock stands in for real time, so the timeout passes without the test
        // waiting for it.
        VirtualLinkClock clock(4);
        auto window = windowAfterConnect(cart);
        QVERIFY(!window->connected());
        QCOMPARE(shownMessages().size(), 1);
        QVERIFY(
            shownMessages()[0].startsWith(QStringLiteral("通信がタイムアウトしました。\r\n\r\n以下の理由")));
        // The log holds only the unanswered first command and the disconnect marker.
        QCOMPARE(logTexts(*window), QStringList({"stty -echo", "(DISCONNECTED)"}));
        QCOMPARE(window->shownPicture(), ConnectionPicture::Disconnected);
        QVERIFY(window->centralWidget()->isEnabled());
        QVERIFY(!child<TConnectingFrm>(*window, "ConnectingFrm")->isVisible());
    }

    // The adapter is unplugged while connected (the simulator ends, closing
    // the pseudo-terminal's other end) and plugged in again under the same
    // name: the next command ends at once with the line-lost message and the
    // disconnection, and connecting again works in the same run.
    void unplugWhileConnectedThenPlugBackIn() {
        // A link in the temporary folder acts as the adapter's stable name. Removing and
        // recreating it plays the part of unplugging and plugging in the same device.
        const QString adapter = m_folder->filePath(QStringLiteral("ttyUSB0"));
        auto cart = std::make_unique<Cartridge>();
        QVERIFY(cart->ready() && QFile::link(QString::fromStdString(cart->device()), adapter));
        auto window = newWindow();
        // COM1 is mapped to the link, not to the simulator's own device, so the second simulator
        // can be reached under the same name.
        SetPortDevice("COM1", adapter.toStdString());
        window->ConnectClick();
        QVERIFY2(window->connected(), qPrintable(shownMessages().join('|')));

        // Destroying the simulator closes the other end of the pseudo-terminal, which is what the
        // window sees as the line being lost.
        cart.reset();
        QFile::remove(adapter);
        VirtualLinkClock clock;
        window->RemoteFileListRefreshClick();
        // Measured on the virtual clock: the failure must come at once, not after a timeout.
        QVERIFY(clock.elapsed() < std::chrono::seconds(1));
        QVERIFY(!window->connected());
        QCOMPARE(shownMessages(), QStringList({QString::fromUtf8(CommLineLostException().what())}));
        QCOMPARE(logTexts(*window).last(), QStringLiteral("(DISCONNECTED)"));
        QCOMPARE(window->shownPicture(), ConnectionPicture::Disconnected);
        QVERIFY(window->centralWidget()->isEnabled());
        // The reconnect below runs without the virtual clock set above.
        SetLinkClock(nullptr);

        Cartridge again;
        QVERIFY(again.ready() && QFile::link(QString::fromStdString(again.device()), adapter));
        window->ConnectClick();
        QVERIFY2(window->connected(), qPrintable(shownMessages().join('|')));
        QCOMPARE(column(child<QTreeWidget>(*window, "RemoteFileView"), 0),
                 QStringList({"alpha", "beta", "gamma"}));
    }

    void aFailedListingStillConnectsWithAnEmptyView() {
        // The simulator stays silent before the final reply to "ls", so connecting succeeds but
        // its first listing times out.
        Cartridge cart({"--silent-before-final", "ls"});
        QVERIFY(cart.ready());
        VirtualLinkClock clock(4);
        auto window = windowAfterConnect(cart);
        // The failed listing does not undo the connection. The window stays connected with an
        // empty view and one timeout message.
        QVERIFY(window->connected());
        QCOMPARE(shownMessages().size(), 1);
        QVERIFY(shownMessages()[0].startsWith(QStringLiteral("通信がタイムアウトしました。")));
        QCOMPARE(child<QTreeWidget>(*window, "RemoteFileView")->topLevelItemCount(), 0);
        QVERIFY(window->remoteListing().empty());
        QCOMPARE(window->shownPicture(), ConnectionPicture::Connected);
        QVERIFY(window->centralWidget()->isEnabled());
    }

    // Cancel, Esc and the dialog's close box all cancel the connection alike.
    void cancelWhileConnecting_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelWhileConnecting() {
        // Selects how the dialog is dismissed: 0 clicks Cancel, 1 presses Esc, 2 closes the
        // dialog.
        QFETCH(int, how);
        Cartridge cart({"--silent-before-final", "HELO"});
        QVERIFY(cart.ready());
        auto window = windowOn(cart);
        // Set inside the pump, so the test can tell afterwards whether the cancel was reached at
        // all and whether Cancel was usable at that moment.
        bool pressed = false;
        bool cancelUsable = false;
        TMainFrm* frame = window.get();
        // The pump runs while the port waits. The simulator holds back its answer to HELO, so the
        // wait lasts long enough for the dismissal to be injected.
        SetMessagePump([&] {
            QCoreApplication::processEvents();
            // The pressed flag limits the dismissal to the first pump turn that sees exactly one
            // HELO line in the log.
            if (!pressed && logTexts(*frame).filter(QStringLiteral("HELO")).size() == 1) {
                pressed = true;
                TConnectingFrm* dialog = child<TConnectingFrm>(*frame, "ConnectingFrm");
                cancelUsable = dialog->isVisible() && dialog->CancelButton->isEnabled();
                if (how == 0)
                    QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
                else if (how == 1)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else
                    dialog->close();
            }
        });
        // ConnectClick returns only after the cancel has been handled, so everything below sees
        // the final state.
        window->ConnectClick();
        QVERIFY(pressed);
        QVERIFY(cancelUsable);
        QVERIFY(!window->connected());
        QCOMPARE(shownMessages(), QStringList({"接続はユーザにより中断されました。"}));
        const QStringList texts = logTexts(*window);
        // A cancel leaves three markers at the end of the log, in this order.
        QCOMPARE(texts.mid(texts.size() - 3), QStringList({"(DISCONNECTED)", "(CANCELED)", "(ABORTED)"}));
        QCOMPARE(window->shownPicture(), ConnectionPicture::Disconnected);
        QVERIFY(!child<TConnectingFrm>(*window, "ConnectingFrm")->isVisible());
        QVERIFY(window->centralWidget()->isEnabled());
    }

    // Closing the window while a command waits in the port's message pump
    // disconnects, stores the settings and ends the message loop normally,
    // without a message box.
    void closeWhileACommandWaits_data() {
        // cartOptions sets how the simulator goes silent, laterRefresh chooses a refresh instead
        // of a connect, closeAt is the log line after which the window is closed, and logTail is
        // the expected end of the log.
        QTest::addColumn<QStringList>("cartOptions");
        QTest::addColumn<bool>("laterRefresh");
        QTest::addColumn<QString>("closeAt");
        QTest::addColumn<QStringList>("logTail");
        QTest::newRow("connecting to a silent cartridge")
            << QStringList{"--silent-after", "0"} << false << "stty -echo"
            << QStringList{"stty -echo", "(DISCONNECTED)", "(CANCELED)", "(ABORTED)"};
        // The listing's lines may come before the window's next turn of events.
        QTest::newRow("refresh that gets no answer")
            << QStringList{"--silent-before-final", "ls"} << true << "ls -l /rom0"
            << QStringList{"(ABORTED)", "(DISCONNECTED)"};
    }
    // Closing happens from inside the port's message pump while a command waits. The window must
    // still disconnect, store its settings and let exec() return normally.
    void closeWhileACommandWaits() {
        QFETCH(QStringList, cartOptions);
        QFETCH(bool, laterRefresh);
        QFETCH(QString, closeAt);
        QFETCH(QStringList, logTail);
        Cartridge cart(cartOptions);
        QVERIFY(cart.ready());
        VirtualLinkClock clock(4); // should the close not abort the wait, it times out soon
        auto window = newWindow();
        window->setOuterSize(700, 500);
        child<QLineEdit>(*window, "LocalDirEdit")->setText(m_folder->path());
        SetPortDevice("COM1", cart.device());
        // In the refresh case, a connection is made first. The messages from its failed listing
        // are cleared so the final check sees only what the close produces.
        if (laterRefresh) {
            window->ConnectClick(); // its own listing times out: connected, with a message
            QVERIFY(window->connected());
            m_prompt.messages.clear();
        }
        TMainFrm* frame = window.get();
        // Counts earlier occurrences of closeAt, such as the connect's own listing command, so the
        // pump reacts only to the new one.
        const qsizetype waitsBefore = logTexts(*frame).count(closeAt);
        int closes = 0;
        SetMessagePump([&] {
            QCoreApplication::processEvents();
            // The closes counter limits the close to the first turn after closeAt appears once
            // more than before.
            if (closes == 0 && logTexts(*frame).count(closeAt) > waitsBefore) {
                ++closes;
                frame->close();
                QVERIFY(frame->isVisible()); // not yet: the command still runs
            }
        });
        // The command starts from a zero-delay timer so it runs inside exec(), where closing the
        // last window can end the loop.
        if (laterRefresh)
            QTimer::singleShot(0, frame, &TMainFrm::RemoteFileListRefreshClick);
        else
            QTimer::singleShot(0, frame, &TMainFrm::ConnectClick);
        QCOMPARE(QApplication::exec(), 0); // ends when the last window has closed
        QCOMPARE(closes, 1);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->connected());
        QVERIFY(!window->commandActivity()->Running());
        QVERIFY2(shownMessages().isEmpty(), qPrintable(shownMessages().join('|')));
        const QStringList texts = logTexts(*window);
        QCOMPARE(texts.mid(texts.size() - logTail.size()), logTail);
        // closeAt was sent exactly once more, so the close did not trigger a retry of the command.
        QCOMPARE(texts.count(closeAt), waitsBefore + 1);
        // Unlike ExitClick, this close stores both the size and the folder.
        QCOMPARE(store().readInteger("Width"), std::optional<std::int32_t>(700));
        QCOMPARE(store().readString("Location"), std::optional<std::string>(m_folder->path().toStdString()));
    }

    // The failing command's message, then the device and why in Japanese with the
    // system's words, then where the port's device is changed: the settings
    // file, or the command line when this run's mapping came from there.
    void portThatDoesNotExist_data() {
        // Each row sets where the mapping of COM1 came from, which changes the last line of the
        // message.
        QTest::addColumn<int>("origin");
        QTest::newRow("settings file") << int(PortDeviceOrigin::Settings);
        QTest::newRow("--port") << int(PortDeviceOrigin::CommandLine);
    }

    void portThatDoesNotExist() {
        QFETCH(int, origin);
        auto window = newWindow();
        // The path does not exist, so opening the port fails before anything is logged.
        SetPortDevice("COM1", "/nonexistent/ttyPF", PortDeviceOrigin(origin));
        window->MegButtonClick();
        QVERIFY(!window->connected());
        QCOMPARE(shownMessages().size(), 1);
        const QString shown = shownMessages()[0];
        // The message has five lines: the failure, one line left unchecked, the device with the
        // system's error text, the explanation, and where to change the mapping.
        const QStringList lines = shown.split('\n');
        QCOMPARE(lines[0], QStringLiteral("通信ポートのオープンに失敗しました。"));
        QVERIFY2(lines.size() == 5, qPrintable(shown));
        // The parenthesised part is the local text of strerror(ENOENT), so the expected string
        // holds on any locale.
        QCOMPARE(lines[2], QStringLiteral("COM1 = /nonexistent/ttyPF: デバイスがありません (") +
                               QString::fromLocal8Bit(std::strerror(ENOENT)) + ")");
        QVERIFY2(lines[3].startsWith(QStringLiteral("このデバイスはありません。")), qPrintable(shown));
        // With a command-line mapping, the message points to --port and never to the settings file
        // or its entry.
        if (PortDeviceOrigin(origin) == PortDeviceOrigin::CommandLine) {
            QVERIFY2(!shown.contains(settingsPath()) && !shown.contains("COM1=sz:"), qPrintable(shown));
            QVERIFY2(lines[4].contains(QStringLiteral("コマンドラインの --port COM1=DEVICE")),
                     qPrintable(shown));
        } else {
            QVERIFY2(lines[4].contains(settingsPath()) && lines[4].contains("\"COM1=sz:\""),
                     qPrintable(shown));
        }
        QCOMPARE(window->shownPicture(), ConnectionPicture::Disconnected);
        QVERIFY(child<ProtocolLogView>(*window, "ProtocolMonitor")->lines().empty());
    }

    void settingsDialogOkAndCancel() {
        Cartridge cart;
        QVERIFY(cart.ready());
        auto window = newWindow();
        // Only COM3 is mapped to the simulator, so connecting succeeds only if the port chosen in
        // the dialog takes effect.
        SetPortDevice("COM3", cart.device());
        // Installs the handler for the next modal dialog before the command that opens it, because
        // the command blocks until the dialog ends.
        answerModal([](QWidget* modal) {
            modal->findChild<QComboBox*>("CommPortCombo")->setCurrentIndex(2);
            modal->findChild<QComboBox*>("SpeedCombo")->setCurrentIndex(1);
            QTest::mouseClick(modal->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        });
        window->CommSettingClick();
        // OK stores the chosen indices at once: port index 2 and speed index 1.
        QCOMPARE(store().readInteger("CommPort"), std::optional<std::int32_t>(2));
        QCOMPARE(store().readInteger("BaudRate"), std::optional<std::int32_t>(1));
        window->ConnectClick();
        QVERIFY2(window->connected(), qPrintable(shownMessages().join('|')));
        QCOMPARE(window->portSettings().portName, std::string("COM3"));
        // Speed index 1 is expected to mean 9600 baud.
        QCOMPARE(window->portSettings().baudRate, 9600u);
        window->DisconnectClick();

        // Button1 dismisses the dialog without OK, as the unchanged CommPort below shows.
        answerModal([](QWidget* modal) {
            modal->findChild<QComboBox*>("CommPortCombo")->setCurrentIndex(1);
            QTest::mouseClick(modal->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        window->CommSettingClick();
        // After the dismissal the stored port index is still 2.
        QCOMPARE(store().readInteger("CommPort"), std::optional<std::int32_t>(2));
        SetPortDevice("COM2", "/nonexistent/ttyPF2");
        window->ConnectClick();
        QCOMPARE(window->portSettings().portName, std::string("COM2"));
        QVERIFY(!window->connected());
    }

    // The dialog shows each COMn's device and whether it is there, offers a
    // device no COMn names, and maps it on OK; Cancel drops the change.
    void settingsDialogMapsDevices() {
        // FakeSystemTree provides a fake device tree, and the dialog discovers ports from it
        // instead of the real system.
        FakeSystemTree tree;
        FakeUsbSerial ftdi;
        ftdi.byId = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
        // Registers a USB serial entry and returns its device path. That path is mapped to COM1
        // below.
        const std::string usb = tree.addUsbSerial(ftdi);
        FakeUsbSerial board;
        board.name = "ttyACM0";
        board.driver = "cdc_acm";
        board.product = "Pocketforge Link";
        const std::string acm = tree.addUsbSerial(board);
        auto window = newWindow();
        // The discovery function reads the fake tree each time it is called, so the dialog lists
        // these two fake devices.
        child<TCommSettingFrm>(*window, "CommSettingFrm")->setDiscovery([&tree] {
            return DiscoverSerialPorts(tree.roots());
        });
        // COM1 gets the present device, COM2 a path in the tree that was never added, and COM3 to
        // COM5 nothing.
        const std::vector<std::string> devices = {usb, tree.devicePath("ttyUSB7"), "", "", ""};
        for (std::size_t i = 0; i < devices.size(); ++i)
            SetPortDevice("COM" + std::to_string(i + 1), devices[i]);

        QStringList states;
        QStringList shownDevices;
        answerModal([&](QWidget* modal) {
            auto* map = modal->findChild<QTreeWidget*>("PortMapView");
            states = column(map, 2);
            shownDevices = column(map, 1);
            modal->findChild<QComboBox*>("CommPortCombo")->setCurrentIndex(1);
            // Row 5 is the device no COMn names. Clicking it while COM2 is selected maps that
            // device to COM2.
            QTest::mouseClick(map->viewport(), Qt::LeftButton, {},
                              map->visualItemRect(map->topLevelItem(5)).center());
            QCoreApplication::processEvents();
            QTest::mouseClick(modal->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        });
        window->CommSettingClick();
        // The six rows are COM1 to COM5 with their mapped paths, then the unmapped device.
        QCOMPARE(shownDevices, QStringList({QString::fromStdString(usb), QString::fromStdString(devices[1]),
                                            "", "", "", QString::fromStdString(acm)}));
        QVERIFY2(states[0].startsWith(QStringLiteral("あります: ")) && states[0].contains("0403:6001"),
                 qPrintable(states[0]));
        // COM2's path is absent ("ありません"), and COM3 to COM5 are unset ("未設定").
        QCOMPARE(states.mid(1, 4), QStringList({QStringLiteral("ありません"), QStringLiteral("未設定"),
                                                QStringLiteral("未設定"), QStringLiteral("未設定")}));
        // The extra row is marked unassigned ("未割り当て") and shows the device's product text.
        QVERIFY2(states[5].startsWith(QStringLiteral("未割り当て: ")) &&
                     states[5].contains("Pocketforge Link"),
                 qPrintable(states[5]));
        // OK applies the mapping both to the running program and to the settings file, and selects
        // COM2 (index 1).
        QCOMPARE(ResolvePortName("COM2"), acm);
        QCOMPARE(store().readString("COM2"), std::optional<std::string>(acm));
        QCOMPARE(store().readInteger("CommPort"), std::optional<std::int32_t>(1));

        // An edited device path followed by the dismissing button must change neither the live
        // mapping nor the stored one.
        answerModal([](QWidget* modal) {
            modal->findChild<QComboBox*>("DeviceCombo")->setEditText(QStringLiteral("/dev/ttyS9"));
            QTest::mouseClick(modal->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        window->CommSettingClick();
        QCOMPARE(ResolvePortName("COM2"), acm);
        QCOMPARE(store().readString("COM2"), std::optional<std::string>(acm));
    }

    // Fills a temporary folder with one subfolder and four files, then checks listing order,
    // sorting, icons, selection sizes, menus and a missing folder.
    void pcViewFillSortStatusAndMenus() {
        QTemporaryDir folder;
        QDir(folder.path()).mkdir("sub");
        for (const auto& [name, size] :
             {std::pair{"b.txt", 1000}, {"a.txt", 1000}, {"c.png", 1000}, {"d.bin", 5000}}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(size, 'x'));
        }
        auto window = newWindow();
        child<QLineEdit>(*window, "LocalDirEdit")->setText(folder.path());
        // Return in the folder box loads the folder typed there.
        QTest::keyClick(child<QLineEdit>(*window, "LocalDirEdit"), Qt::Key_Return);
        QCOMPARE(window->currentPcFolder(), folder.path().toStdString());
        // ".." comes first, then folders, then files by name.
        QCOMPARE(column(child<QTreeWidget>(*window, "LocalFileView"), 0),
                 QStringList({"..", "sub", "a.txt", "b.txt", "c.png", "d.bin"}));
        // The three 1000-byte files tie on size, so only the folders at the top and the 5000-byte
        // file at the end are checked.
        child<QAction>(*window, "LocalSortBySize")->trigger();
        QCOMPARE(column(child<QTreeWidget>(*window, "LocalFileView"), 0).mid(0, 2),
                 QStringList({"..", "sub"}));
        QCOMPARE(column(child<QTreeWidget>(*window, "LocalFileView"), 0).last(), QStringLiteral("d.bin"));
        QCOMPARE(column(child<QTreeWidget>(*window, "LocalFileView"), 1),
                 QStringList({"", "", "1,000", "1,000", "1,000", "5,000"}));
        // The two rows share one folder icon, shown by equal cache keys.
        QCOMPARE(child<QTreeWidget>(*window, "LocalFileView")->topLevelItem(1)->icon(0).cacheKey(),
                 child<QTreeWidget>(*window, "LocalFileView")
                     ->topLevelItem(0)
                     ->icon(0)
                     .cacheKey()); // both folder pictures
        clickHeader(child<QTreeWidget>(*window, "LocalFileView"), 0);
        QCOMPARE(column(child<QTreeWidget>(*window, "LocalFileView"), 0),
                 QStringList({"..", "sub", "a.txt", "b.txt", "c.png", "d.bin"}));

        // With nothing selected the panel starts with zero bytes.
        QVERIFY(child<StatusPanels>(*window, "StatusBar")
                    ->panelText(0)
                    .startsWith(QStringLiteral("0バイト [空き容量 ")));
        // Rows 2 to 4 are the three 1000-byte files. They total 3000 bytes, and 3000 / 1024 ≈
        // 2.93, matching "2.93K" below.
        for (int row = 2; row <= 4; ++row)
            child<QTreeWidget>(*window, "LocalFileView")->topLevelItem(row)->setSelected(true);
        QVERIFY(child<StatusPanels>(*window, "StatusBar")
                    ->panelText(0)
                    .startsWith(QStringLiteral("2.93Kバイト [空き容量 ")));
        // The default action depends on what is selected: sending for files, opening for a folder.
        QCOMPARE(window->attachedLocalPopup(), child<QMenu>(*window, "LocalFileItemPopup"));
        QCOMPARE(child<QMenu>(*window, "LocalFileItemPopup")->defaultAction()->objectName(),
                 QStringLiteral("SendToPocketforge"));
        // Clearing the selection puts back the menu for the view itself.
        child<QTreeWidget>(*window, "LocalFileView")->clearSelection();
        child<QTreeWidget>(*window, "LocalFileView")->topLevelItem(1)->setSelected(true);
        QCOMPARE(child<QMenu>(*window, "LocalFileItemPopup")->defaultAction()->objectName(),
                 QStringLiteral("LocalOpen"));
        child<QTreeWidget>(*window, "LocalFileView")->clearSelection();
        QCOMPARE(window->attachedLocalPopup(), child<QMenu>(*window, "LocalFileViewPopup"));

        // A missing folder reports an error and empties the view, but keeps the previous folder as
        // the current one.
        child<QLineEdit>(*window, "LocalDirEdit")->setText(folder.filePath("missing"));
        QTest::keyClick(child<QLineEdit>(*window, "LocalDirEdit"), Qt::Key_Return);
        QCOMPARE(toQStrings(m_prompt.errors), QStringList({"指定されたディレクトリが見つかりません"}));
        QCOMPARE(child<QTreeWidget>(*window, "LocalFileView")->topLevelItemCount(), 0);
        QCOMPARE(window->currentPcFolder(), folder.path().toStdString());
    }

    void logSaveBothFormatsAndClear() {
        auto window = newWindow();
        // Three lines in the three log colours: command, reply and marker.
        child<ProtocolLogView>(*window, "ProtocolMonitor")->appendLine("ls -l /rom0", clLogCommand);
        child<ProtocolLogView>(*window, "ProtocolMonitor")
            ->appendLine("\x83\x5c\x83\x74\x83\x67 200 OK", clLogReply);
        child<ProtocolLogView>(*window, "ProtocolMonitor")->appendLine("(ABORTED)", clLogMarker);
        const QString rtf = m_folder->filePath("log.rtf");
        QString offered;
        // The handler reads the file name the dialog offers and checks that switching the file
        // type switches the name's extension.
        answerModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
            offered = nameBox->text();
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(nameBox->text(), QStringLiteral("名称未設定.rtf"));
            QTest::keyClick(types, Qt::Key_Up);
            QCOMPARE(nameBox->text(), QStringLiteral("名称未設定.txt"));
            QTest::keyClick(types, Qt::Key_Down);
            nameBox->setText(rtf);
            static_cast<QDialog*>(dialog)->accept();
        });
        // The handler accepts with the rich-text type chosen and a full path, so the log is
        // written as RTF.
        window->LogSaveClick();
        QCOMPARE(offered, QStringLiteral("名称未設定.txt"));
        QFile rich(rtf);
        QVERIFY(rich.open(QIODevice::ReadOnly));
        const QByteArray rtfBytes = rich.readAll();
        QVERIFY(rtfBytes.startsWith("{\\rtf1"));
        // Command lines use colour 1 and reply lines colour 2, and each line ends with \par.
        QVERIFY(rtfBytes.contains("\\cf1 ls -l /rom0\\par"));
        // Bytes above 0x7F are written as \'hh escapes.
        QVERIFY(rtfBytes.contains("\\cf2 \\'83\\'5c\\'83\\'74\\'83\\'67 200 OK\\par"));

        // The text type, offered again, gives a name typed without extension ".txt".
        const QString text = m_folder->filePath("plain.txt");
        // The dialog offers ".txt" again despite the previous RTF save, and the name is typed
        // without an extension.
        answerModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(m_folder->filePath("plain"));
            static_cast<QDialog*>(dialog)->accept();
        });
        window->LogSaveClick();
        QCOMPARE(offered, QStringLiteral("名称未設定.txt"));
        QFile plain(text);
        QVERIFY(plain.open(QIODevice::ReadOnly));
        // The text file keeps the bytes as they are and ends each line with CRLF, with the
        // extension added to the typed name.
        QCOMPARE(plain.readAll(),
                 QByteArray("ls -l /rom0\r\n\x83\x5c\x83\x74\x83\x67 200 OK\r\n(ABORTED)\r\n"));
        // Only the ".txt" file is written.
        QVERIFY(!QFile::exists(m_folder->filePath("plain.rtf")));

        // Clearing empties both the stored lines and the shown text, and new lines still appear
        // afterwards.
        child<QAction>(*window, "LogClear")->trigger();
        QVERIFY(child<ProtocolLogView>(*window, "ProtocolMonitor")->lines().empty());
        QVERIFY(child<ProtocolLogView>(*window, "ProtocolMonitor")->toPlainText().isEmpty());
        child<ProtocolLogView>(*window, "ProtocolMonitor")->appendLine("df", clLogCommand);
        QCOMPARE(child<ProtocolLogView>(*window, "ProtocolMonitor")->toPlainText(), QStringLiteral("df"));
    }

    void logDropsTheOldestLinesAtItsLimit() {
        // A log limited to 20 characters, built without a parent.
        ProtocolLogView log(nullptr, 20);
        for (const char* line : {"aaaa", "bbbb", "cccc", "dddd", "eeee"})
            log.appendLine(line, clLogReply);
        // Five 4-character lines reach exactly 20 and nothing is dropped, so newlines are not
        // counted.
        QCOMPARE(log.characterTotal(), std::size_t(20));
        // Adding 8 characters makes 28. The three oldest lines go, leaving 4 + 4 + 8 = 16.
        log.appendLine("ffffffff", clLogCommand);
        QVERIFY(log.characterTotal() <= 20);
        QCOMPARE(log.toPlainText(), QStringLiteral("dddd\neeee\nffffffff"));
        QCOMPARE(log.lines().size(), std::size_t(3));
        // A single line longer than the limit is cut to 19 characters and replaces everything
        // else.
        log.appendLine(std::string(30, 'z'), clLogCommand);
        QCOMPARE(log.toPlainText(), QString(19, 'z'));
    }

    // The transfer commands and buttons are enabled even with no connection. The About dialog has
    // a fixed title and size.
    void commandsAreEnabled() {
        auto window = newWindow();
        for (const char* name : {"Connect", "SendToPocketforge", "RemoteTrans"})
            QVERIFY2(child<QAction>(*window, name)->isEnabled(), name);
        QVERIFY(child<QToolButton>(*window, "SendButton")->isEnabled() &&
                child<QToolButton>(*window, "RecvButton")->isEnabled());
        QCOMPARE(child<TAboutFrm>(*window, "AboutFrm")->windowTitle(), QStringLiteral("Ferrymateについて"));
        QCOMPARE(child<TAboutFrm>(*window, "AboutFrm")->size(), QSize(318, 182));
    }
};

// Builds the test's main function, which creates the application and runs every private slot in
// order.
QTEST_MAIN(TestMainFrm)
#include "tst_main_frm.moc"
