/*
 * Builds the main window: a PC pane and a cartridge pane side by side, send and receive buttons
 * between them, a protocol log below and a status bar at the bottom. Every control is first placed
 * at its design rectangle; takeControlInfo records those rectangles, and FormResize lays them out
 * again from the record whenever the client area is resized. User actions reach operation
 * functions such as SendFiles or RenameRemoteFile, which get m_connection and the window itself as
 * their host and call back into it for progress, dialogs, status text and pane refreshes.
 * m_activity is given two callbacks, one that aborts port and transfer waits and one that queues a
 * close, and closeEvent refuses to close while it reports a command running. Opening any menu
 * first ends an open name edit in either pane.
 */
#include "ferrymate/window/main_frm.h"

#include "ferrymate/link/data_module.h"
#include "ferrymate/link/dialogs/comm_setting_frm.h"
#include "ferrymate/link/dialogs/connecting_frm.h"
#include "ferrymate/link/dialogs/os_progress_frm.h"
#include "ferrymate/link/dialogs/progress_frm.h"
#include "ferrymate/link/log_sink.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/operations/clock_operation.h"
#include "ferrymate/operations/connect_operation.h"
#include "ferrymate/operations/defrag_operation.h"
#include "ferrymate/operations/delete_operation.h"
#include "ferrymate/operations/dialogs/date_time_setting_frm.h"
#include "ferrymate/operations/dialogs/send_info_frm.h"
#include "ferrymate/operations/dialogs/set_info_frm.h"
#include "ferrymate/operations/info_operation.h"
#include "ferrymate/operations/messages.h"
#include "ferrymate/operations/newfs_operation.h"
#include "ferrymate/operations/pc_create_folder_operation.h"
#include "ferrymate/operations/pc_delete_operation.h"
#include "ferrymate/operations/pc_paths.h"
#include "ferrymate/operations/pc_rename_operation.h"
#include "ferrymate/operations/receive_operation.h"
#include "ferrymate/operations/rename_operation.h"
#include "ferrymate/operations/send_operation.h"
#include "ferrymate/operations/setinfo_operation.h"
#include "ferrymate/operations/switch_area_operation.h"
#include "ferrymate/platform/qt_text.h"
#include "ferrymate/platform/text_codec.h"
#include "ferrymate/window/about_frm.h"
#include "ferrymate/window/cartridge_dialog_windows.h"
#include "ferrymate/window/clickable_picture.h"
#include "ferrymate/window/connection_status.h"
#include "ferrymate/window/create_folder_frm.h"
#include "ferrymate/window/file_list_view.h"
#include "ferrymate/window/file_pane.h"
#include "ferrymate/window/form_font.h"
#include "ferrymate/window/log_line.h"
#include "ferrymate/window/log_save_dialog.h"
#include "ferrymate/window/message_box_prompt.h"
#include "ferrymate/window/os_transfer_window.h"
#include "ferrymate/window/pf_about_frm.h"
#include "ferrymate/window/progress_display.h"
#include "ferrymate/window/protocol_log_view.h"
#include "ferrymate/window/status_panels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <map>

namespace pf {
namespace {

// Keeps the window's messages flowing while the port waits: through the
// message pump, at its pace. A wait's turn runs the pump just before this
// hook, so the queue is processed once a turn, not twice.
class WindowIdle final : public CommIdle {
  public:
    // Runs the message pump only when PumpMessagesIfDue finds it due, so a long wait on the port
    // does not process the queue on every turn.
    void Idle() override { PumpMessagesIfDue(); }
};
// One object at file scope; the constructor hands its address to m_connection as the idle hook.
WindowIdle MyIdle;

// Sets the object name, parent and design geometry in one call and returns the same pointer, so a
// control can be made and assigned in one expression; the geometry given here is what
// takeControlInfo later records.
template <typename Widget>
Widget* named(Widget* widget, const char* name, QWidget* parent, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setParent(parent);
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

// The close callback is queued rather than called directly, so the window closes from the event
// loop after the running command has returned, not from inside it.
TMainFrm::TMainFrm(SettingsStore settings, Prompt& prompt, QWidget* parent)
    : QMainWindow(parent), m_settings(std::move(settings), prompt), m_prompt(prompt), m_connection(&MyIdle),
      m_images(fileImage(), folderImage()),
      m_activity([this] { abortWaits(); },
                 [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }) {
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Ferrymate"));
    setFont(formFont());
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // Outer sizes are client sizes plus kOuterExtraWidth and kOuterExtraHeight, so this keeps the
    // outer size at least kMinimumWidth by kMinimumHeight.
    client->setMinimumSize(kMinimumWidth - kOuterExtraWidth, kMinimumHeight - kOuterExtraHeight);
    setCentralWidget(client);
    // Each resize of the client area reaches eventFilter, which lays the controls out again.
    client->installEventFilter(this);
    buildControls(client);
    // Popups come before the panes because buildPanes hands them to both panes.
    buildPopups();
    buildPanes();
    buildMenus();
    // Every menu entry comes after its menu opened.
    for (QMenu* menu : findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &TMainFrm::finishNameEdits);
    m_settings.applyStoredPortDevices();

    // The design size, the first area, the stored placement and folder.
    setOuterSize(kDesignWidth, kDesignHeight);
    // Index 0 is the "/rom0" area, by currentArea's mapping; setCurrentIndex emits no activated,
    // so no area switch runs here.
    RemoteDirCombo->setCurrentIndex(0);
    readPlacement();
    LocalDirEdit->setText(m_settings.location());

    // Controls are recorded only after every one has its design rectangle, and FormResize then
    // lays them out from that record for the size set just above.
    takeControlInfo();
    FormResize();
    LocalFileListRefreshClick();
    createSecondaryWindows();
}

TMainFrm::~TMainFrm() {
    // The log sink set by designateLog captures this window, so it is removed before the window's
    // members go; the modem's progress callback is removed at the same point.
    SetLogSink({});
    DM.OSXModem.SetProgressCallback({});
    m_controlInfo.clear();
    m_local->listing().clear();
    m_remote->listing().clear();
}

void TMainFrm::buildControls(QWidget* client) {
    // All rectangles in this method are design positions in client-area pixels; after
    // takeControlInfo, FormResize alone decides where they end up.
    TopLine = named(new QFrame, "TopLine", client, 1, 0, 629, 1);
    TopLine->setFrameShape(QFrame::HLine);
    TopLine->setFrameShadow(QFrame::Sunken);

    RemoteGroupBox = named(new QGroupBox(QStringLiteral("Pocketforge カートリッジ")), "RemoteGroupBox",
                           client, 343, 5, 286, 289);
    RemoteDirCombo = named(new QComboBox, "RemoteDirCombo", RemoteGroupBox, 7, 20, 271, 20);
    // The order of the items matters: currentArea maps index 1 to "/ram0" and any other index to
    // "/rom0".
    RemoteDirCombo->addItems(
        {QStringLiteral("/rom0/ (プログラムエリア)"), QStringLiteral("/ram0/ (ワークエリア)")});
    // The status bar is made before the panes, since both panes are given it.
    StatusBar = new StatusPanels(client);
    m_remote = new RemotePane(RemoteGroupBox, *StatusBar, m_images);
    RemoteFileView = m_remote->view();

    MonitorGroupBox =
        named(new QGroupBox(QStringLiteral("プロトコルログ")), "MonitorGroupBox", client, 2, 296, 627, 118);
    ProtocolMonitor = named(new ProtocolLogView, "ProtocolMonitor", MonitorGroupBox, 8, 14, 611, 96);

    LocalGroupBox =
        named(new QGroupBox(QStringLiteral("マイコンピュータ")), "LocalGroupBox", client, 3, 5, 288, 289);
    LocalDirEdit = named(new QLineEdit, "LocalDirEdit", LocalGroupBox, 7, 20, 247, 20);
    DirSelButton =
        named(new QPushButton(QStringLiteral("...")), "DirSelButton", LocalGroupBox, 260, 20, 20, 20);
    // Only the PC pane gets m_shellIcons.
    m_local = new LocalPane(LocalGroupBox, *StatusBar, m_images, m_shellIcons);
    LocalFileView = m_local->view();

    SendButton = named(new QToolButton, "SendButton", client, 293, 108, 48, 48);
    SendButton->setIcon(QIcon(arrowGlyph(ArrowDirection::Right)));
    SendButton->setIconSize(QSize(40, 40));
    SendButton->setToolTip(QStringLiteral("Pocketforgeへ送信します。"));
    RecvButton = named(new QToolButton, "RecvButton", client, 293, 168, 48, 48);
    RecvButton->setIcon(QIcon(arrowGlyph(ArrowDirection::Left)));
    RecvButton->setIconSize(QSize(40, 40));
    RecvButton->setToolTip(QStringLiteral("Pocketforgeから受信します。"));

    MegButton = named(new ClickablePicture, "MegButton", client, 292, 11, 50, 50);
    MegButton->setScaledContents(true);
    MegButton->setAlignment(Qt::AlignCenter);
    MegButton->setCursor(Qt::PointingHandCursor);

    ConnStatus = named(new QLabel(QStringLiteral("接続")), "ConnStatus", client, 299, 62, 37, 21);
    ConnStatus->hide();
    m_connectionStatus = std::make_unique<ConnectionStatus>(*MegButton, *ConnStatus, *StatusBar);

    setTabOrder(RemoteDirCombo, RemoteFileView);
    setTabOrder(RemoteFileView, ProtocolMonitor);
    setTabOrder(ProtocolMonitor, LocalDirEdit);
    setTabOrder(LocalDirEdit, DirSelButton);
    setTabOrder(DirSelButton, LocalFileView);
    setTabOrder(LocalFileView, SendButton);
    setTabOrder(SendButton, RecvButton);

    // The class keyword is needed because the member LogSaveDialog hides the type of the same name
    // in this scope.
    LogSaveDialog = new class LogSaveDialog(this);

    connect(MegButton, &ClickablePicture::clicked, this, command(&TMainFrm::MegButtonClick));
    connect(LocalDirEdit, &QLineEdit::returnPressed, this, command(&TMainFrm::LocalFileListRefreshClick));
    connect(DirSelButton, &QPushButton::clicked, this, command(&TMainFrm::DirSelButtonClick));
    // activated is emitted only when the user picks an item, not when the index is set in code.
    connect(RemoteDirCombo, &QComboBox::activated, this, command(&TMainFrm::RemoteDirComboChange));
    connect(SendButton, &QToolButton::clicked, this, command(&TMainFrm::SendButtonClick));
    connect(RecvButton, &QToolButton::clicked, this, command(&TMainFrm::RecvButtonClick));
}

void TMainFrm::buildPanes() {
    m_local->setPopups(LocalFileViewPopup, LocalFileItemPopup);
    m_remote->setPopups(RemoteFileViewPopup, RemoteFileItemPopup);
    // The cartridge pane starts with the popup of a closed connection; showConnected chooses again
    // once a connection is up.
    m_remote->choosePopup(false);
    connect(m_local, &FilePane::selectionChanged, this, &TMainFrm::LocalFileViewChange);
    connect(m_remote, &FilePane::selectionChanged, this, &TMainFrm::RemoteFileViewChange);
    connect(m_local, &FilePane::pressed, this, &TMainFrm::chooseLocalPopup);
    connect(m_remote, &FilePane::pressed, this, &TMainFrm::chooseRemotePopup);

    FileListView* local = m_local->view();
    FileListView* remote = m_remote->view();
    connect(local, &QAbstractItemView::doubleClicked, this, command(&TMainFrm::LocalFileViewDblClick));
    connect(local, &FileListView::enterPressed, this, command(&TMainFrm::LocalFileViewDblClick));
    connect(local, &FileListView::deletePressed, this, command(&TMainFrm::LocalDeleteClick));
    connect(m_local, &FilePane::nameEdited, this, &TMainFrm::LocalFileViewEdited);
    connect(remote, &QAbstractItemView::doubleClicked, this, command(&TMainFrm::RemoteFileViewDblClick));
    // Delete, with any modifier, deletes.
    connect(remote, &FileListView::deletePressed, this, command(&TMainFrm::RemoteDeleteClick));
    connect(m_remote, &FilePane::nameEdited, this, &TMainFrm::RemoteFileViewEdited);
    // PC rows dropped on the cartridge list go as the send button sends
    // them, cartridge rows dropped on the PC list as the receive button.
    local->acceptDrops(remote->objectName(), false);
    // The pane receiving a drop accepts rows only from the other pane, named here by its object
    // name.
    remote->acceptDrops(local->objectName(), true);
    connect(remote, &FileListView::rowsDropped, this, command(&TMainFrm::SendButtonClick));
    connect(local, &FileListView::rowsDropped, this, command(&TMainFrm::RecvButtonClick));
    // Files dropped from outside the window arrive as paths and are sent by sendDroppedFiles.
    connect(remote, &FileListView::filesDropped, this, command(&TMainFrm::sendDroppedFiles));
}

void TMainFrm::createSecondaryWindows() {
    AboutFrm = new TAboutFrm(this);
    PFAboutFrm = new TPFAboutFrm(this);
    CommSettingFrm = new TCommSettingFrm(this);
    ProgressFrm = new TProgressFrm(this);
    // m_progress wraps ProgressFrm, so it must follow it.
    m_progress = std::make_unique<ProgressDisplay>(*ProgressFrm);
    SendInfoFrm = new TSendInfoFrm(this);
    ConnectingFrm = new TConnectingFrm(this);
    OSProgressFrm = new TOSProgressFrm(this);
    DateTimeSettingFrm = new TDateTimeSettingFrm(this);
    CreateFolderFrm = new TCreateFolderFrm(this);
    SetInfoFrm = new TSetInfoFrm(this);
    m_cartridgeDialogs =
        std::make_unique<CartridgeDialogWindows>(*SetInfoFrm, *DateTimeSettingFrm, *PFAboutFrm);
    connect(ConnectingFrm, &TConnectingFrm::cancelClicked, this, &TMainFrm::CancelButtonClick);
    OSTransfer = std::make_unique<OsTransferWindow>(this, *OSProgressFrm);
}

// --- Placement --------------------------------------------------------------

void TMainFrm::readPlacement() {
    const QRect stored = m_settings.placement(QSize(kDesignWidth, kDesignHeight));
    // The stored rectangle is in outer terms; windowSizeFor turns its size into a window size and
    // raises it to the minimum if needed.
    setGeometry(QRect(stored.topLeft(), windowSizeFor(stored.width(), stored.height())));
}

// --- Window events ----------------------------------------------------------

QSize TMainFrm::outerSize() const {
    const QSize client = centralWidget()->size();
    // Reverses windowSizeFor for a size above the minimum, giving the size in the design layout's
    // outer terms.
    return {client.width() + kOuterExtraWidth, client.height() + kOuterExtraHeight};
}

void TMainFrm::setOuterSize(int width, int height) {
    resize(windowSizeFor(width, height));
}

// The requested outer size is first raised to the minimum, then the outer extra is taken off and
// the menu bar's height added, because the client area sits below the menu bar inside the window.
QSize TMainFrm::windowSizeFor(int outerWidth, int outerHeight) const {
    const int menuHeight = menuBar()->sizeHint().height();
    return {std::max(outerWidth, kMinimumWidth) - kOuterExtraWidth,
            std::max(outerHeight, kMinimumHeight) - kOuterExtraHeight + menuHeight};
}

QRect TMainFrm::normalOuterBounds() const {
    // A maximized, minimized or full-screen window reports its restored rectangle, so the stored
    // placement is the size it returns to.
    const bool normal = !isMaximized() && !isMinimized() && !isFullScreen();
    const QRect window = normal ? geometry() : normalGeometry();
    const int menuHeight = menuBar()->sizeHint().height();
    // Width and height are turned back into outer terms: the extra is added and the menu bar's
    // height taken off.
    return {window.left(), window.top(), window.width() + kOuterExtraWidth,
            window.height() - menuHeight + kOuterExtraHeight};
}

void TMainFrm::takeControlInfo() {
    // Every key that layoutBounds returns must appear here, because FormResize looks the keys up
    // with at().
    const std::pair<int, QWidget*> controls[] = {{kLocalGroupBoxKey, LocalGroupBox},
                                                 {kLocalFileViewKey, LocalFileView},
                                                 {kRemoteGroupBoxKey, RemoteGroupBox},
                                                 {kRemoteFileViewKey, RemoteFileView},
                                                 {kMonitorGroupBoxKey, MonitorGroupBox},
                                                 {kProtocolMonitorKey, ProtocolMonitor},
                                                 {kMegButtonKey, MegButton},
                                                 {kSendButtonKey, SendButton},
                                                 {kRecvButtonKey, RecvButton},
                                                 {kLocalDirEditKey, LocalDirEdit},
                                                 {kDirSelButtonKey, DirSelButton},
                                                 {kRemoteDirComboKey, RemoteDirCombo},
                                                 {kTopLineKey, TopLine},
                                                 {kConnStatusKey, ConnStatus}};
    for (const auto& [key, control] : controls) {
        const QRect bounds = control->geometry();
        m_controlInfo[key] =
            ControlInfo{bounds.top(), bounds.left(), bounds.width(), bounds.height(), control};
    }
}

void TMainFrm::FormResize() {
    const QSize outer = outerSize();
    // layoutBounds computes each control's rectangle for the current outer size from the design
    // rectangles recorded by takeControlInfo.
    for (const auto& [key, bounds] : layoutBounds(m_controlInfo, outer.width(), outer.height()))
        m_controlInfo.at(key).control->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    const QSize client = centralWidget()->size();
    // The status bar is kept out of the recorded layout: it sits at the bottom of the client area,
    // kHeight tall and 2 pixels narrower than the client.
    StatusBar->setGeometry(0, client.height() - StatusPanels::kHeight, client.width() - 2,
                           StatusPanels::kHeight);
    // Panel widths follow the outer width, not the client width.
    const StatusPanelWidths widths = statusPanelWidths(outer.width());
    StatusBar->setPanelWidths(widths.panel0, widths.panel1, widths.panel2);
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        FormResize();
    // The event is always passed on; the filter only watches for resizes of the client area.
    return QMainWindow::eventFilter(watched, event);
}

void TMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show does this work; later shows, after a minimize for example, return here.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The communication dialog exists only after the constructor has run, so the stored port and
    // speed are applied to it here.
    CommSettingFrm->selectIndices(m_settings.commPortIndex(), m_settings.baudRateIndex());
    // A stored size takes effect at once, not at the first later resize.
    FormResize();
    // A settings file that could not be read was ignored: said once, when
    // the window is up.
    if (const std::optional<std::string>& problem = m_settings.problem())
        QTimer::singleShot(0, this, [this, said = *problem] { m_prompt.message(said); });
}

void TMainFrm::closeEvent(QCloseEvent* event) {
    // While a command runs, RequestClose refuses, and the queued close given to m_activity closes
    // the window later.
    if (!m_activity.RequestClose()) {
        event->ignore(); // closed once the running command has unwound
        return;
    }
    // The connection is closed before the placement and folder are saved.
    CloseConnection();
    // normalOuterBounds gives the restored bounds even when the window is maximized at exit.
    m_settings.saveWindow(normalOuterBounds(), LocalDirEdit->text());
    event->accept();
}

void TMainFrm::ExitClick() {
    QCoreApplication::exit(0);
}

void TMainFrm::AboutFerrymateClick() {
    AboutFrm->exec();
}

// --- Connection -------------------------------------------------------------

ConnectionPicture TMainFrm::shownPicture() const {
    return m_connectionStatus->shownPicture();
}

void TMainFrm::designateLog() {
    // Each line the link logs is appended to the protocol log with its colour until SetLogSink is
    // called again.
    SetLogSink(
        [this](std::string_view line, LogColour colour) { ProtocolMonitor->appendLine(line, colour); });
}

void TMainFrm::appendMarker(const char* marker) {
    AppendLog(marker, clLogMarker);
}

void TMainFrm::message(const QString& text) {
    prompt().message(text.toStdString());
}

void TMainFrm::abortWaits() {
    // m_activity calls this on a close request while a command runs: the port and both XModem
    // transfers are asked to stop.
    m_connection.requestAbort();
    DM.FileXModem.RequestCancel();
    DM.OSXModem.RequestCancel();
}

void TMainFrm::setWindowEnabled(bool enabled) {
    // Disabling the central widget also disables both file lists, and InPlaceRename keeps a
    // changed name until its list is enabled again.
    centralWidget()->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
}

void TMainFrm::UpgradeClick() {
    TransferOs(OsTransfer::Upgrade, m_connection, *this);
}

void TMainFrm::BackupClick() {
    TransferOs(OsTransfer::Backup, m_connection, *this);
}

void TMainFrm::ConnectClick() {
    if (connected())
        message(qtText(messages::kAlreadyConnected));
    else
        OpenConnection();
}

void TMainFrm::DisconnectClick() {
    if (connected())
        CloseConnection();
    else
        message(qtText(messages::kNotConnected));
}

// The picture toggles the connection: it closes an open one and opens one otherwise.
void TMainFrm::MegButtonClick() {
    if (connected())
        CloseConnection();
    else
        OpenConnection();
}

void TMainFrm::CancelButtonClick() {
    m_connection.requestAbort();
}

void TMainFrm::CommSettingClick() {
    if (connected()) {
        message(qtText(messages::kNoSettingsWhileConnected));
        return;
    }
    if (CommSettingFrm->exec() == QDialog::Accepted)
        m_settings.saveComm(CommSettingFrm->CommPortCombo->currentIndex(),
                            CommSettingFrm->SpeedCombo->currentIndex(), CommSettingFrm->chosenDevices());
}

void TMainFrm::OpenConnection() {
    // The scope marks a running command for the whole attempt, so a close request meanwhile is
    // deferred.
    const CommandActivity::Scope command(m_activity);
    m_connectionStatus->showOpening();
    // Lets the opening picture be painted before the connection attempt starts.
    QCoreApplication::processEvents();
    ConnectingFrm->show();
    if (ConnectToCartridge(m_connection, CommSettingFrm->selectedSettings(), *this, m_settings.path(),
                           nullptr, FirstListing::RemotePane))
        showConnected();
    else
        showDisconnected();
    ConnectingFrm->hide();
    // The window is enabled again whichever way the attempt ended.
    setWindowEnabled(true);
}

void TMainFrm::CloseConnection() {
    Disconnect(m_connection, *this);
    showDisconnected();
}

void TMainFrm::connectionClosed() {
    // The cartridge listing no longer holds the port once the connection has closed.
    m_remote->listing().SetPort(nullptr);
    m_connectionStatus->showClosed();
    // The log is set up again, so the marker and later lines still reach ProtocolMonitor.
    designateLog();
    appendMarker("(DISCONNECTED)");
}

void TMainFrm::afterCommand() {
    // A port that disappeared during a command is closed here, after the command, instead of
    // inside it.
    if (m_connection.connected() && m_connection.port().Vanished())
        CloseConnection();
}

void TMainFrm::showConnected() {
    chooseRemotePopup();
    m_connectionStatus->showConnected();
}

void TMainFrm::showDisconnected() {
    m_connectionStatus->showDisconnectedPicture();
    m_remote->clearView();
    StatusBar->setPanelText(StatusPanel::CartridgeSelection,
                            QString()); // nothing is known of the cartridge now
    m_remote->choosePopup(false);
}

// --- File views -------------------------------------------------------------

std::string TMainFrm::currentArea() const {
    // An index of -1, with no item chosen, also gives "/rom0".
    return RemoteDirCombo->currentIndex() == 1 ? "/ram0" : "/rom0";
}

void TMainFrm::LocalFileListRefreshClick() {
    m_local->refresh(LocalDirEdit->text().toStdString(), prompt());
}

void TMainFrm::RemoteFileListRefreshClick() {
    m_remote->refresh(currentArea(), m_connection, *this);
}

void TMainFrm::RemoteDirComboChange(int) {
    SwitchArea(m_connection, *this);
}

void TMainFrm::remoteSortCommand(SortOrder order) {
    // Sorting the cartridge list needs a connection; without one only a message is shown.
    if (!connected()) {
        message(qtText(messages::kNotConnected));
        return;
    }
    m_remote->sort(order);
}

void TMainFrm::LocalSortByNameClick() {
    m_local->sort(SortOrder::Name);
}

void TMainFrm::LocalSortBySizeClick() {
    m_local->sort(SortOrder::Size);
}

void TMainFrm::LocalSortByDateClick() {
    m_local->sort(SortOrder::Date);
}

void TMainFrm::LocalFileViewChange() {
    chooseLocalPopup();
}

void TMainFrm::RemoteFileViewChange() {
    chooseRemotePopup();
}

void TMainFrm::chooseLocalPopup() {
    m_local->choosePopup();
    const std::vector<FileInfo> records = m_local->selectedRecords();
    if (!records.empty())
        LocalFileItemPopup->setDefaultAction(records.front().isDirectory ? m_openAction : m_sendAction);
}

void TMainFrm::chooseRemotePopup() {
    m_remote->choosePopup(connected());
}

const LocalFileListVector& TMainFrm::localListing() const {
    return m_local->listing();
}

const RemoteFileListVector& TMainFrm::remoteListing() const {
    return m_remote->listing();
}

const std::string& TMainFrm::currentPcFolder() const {
    return m_local->folder();
}

QMenu* TMainFrm::attachedLocalPopup() const {
    return m_local->attachedPopup();
}

QMenu* TMainFrm::attachedRemotePopup() const {
    return m_remote->attachedPopup();
}

// --- Transfers --------------------------------------------------------------

void TMainFrm::SendButtonClick() {
    // The cartridge list the window shows is the area's listing: a taken
    // name is asked about before anything is sent.
    AreaOccupancy area(m_remote->listing());
    // The occupancy is built from the cartridge pane's listing, which is the current area's
    // listing, and lives only for this send.
    SendFiles({m_local->selectedRecords(), m_local->folder(), currentArea(), &area}, m_connection, *this);
}

void TMainFrm::RecvButtonClick() {
    ReceiveFiles({m_remote->selectedRecords(), m_local->folder(), currentArea()}, m_connection, *this);
}

void TMainFrm::LocalFileViewDblClick() {
    const std::vector<FileInfo> records = m_local->selectedRecords();
    if (records.empty())
        return;
    // Only the first selected record decides: a folder is opened, otherwise the whole selection is
    // sent.
    if (records.front().isDirectory)
        LocalOpenClick();
    else
        SendButtonClick();
}

void TMainFrm::RemoteFileViewDblClick() {
    RecvButtonClick();
}

void TMainFrm::sendDroppedFiles(const QStringList& paths) {
    // SendFiles takes one source folder, so paths are grouped by parent: "/a/x.txt", "/a/y.txt"
    // and "/b/z.txt" become two sends, "/a" with two records and "/b" with one, in the map's order
    // of folder names.
    std::map<std::string, std::vector<FileInfo>> byFolder;
    for (const QString& path : paths) {
        const std::filesystem::path file(path.toStdString());
        // Paths for which LocalFileRecord gives no record are left out.
        if (auto record = LocalFileRecord(file.string()))
            byFolder[file.parent_path().string()].push_back(std::move(*record));
    }
    for (auto& [folder, records] : byFolder) {
        // Each folder's send gets its own occupancy of the cartridge listing.
        AreaOccupancy area(m_remote->listing());
        SendFiles({std::move(records), folder, currentArea(), &area}, m_connection, *this);
    }
}

// --- PC file operations ----------------------------------------------------

void TMainFrm::DirSelButtonClick() {
    // The picker starts on the desktop, or in the home folder when no desktop folder exists.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!QDir(start).exists())
        start = QDir::homePath();
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("フォルダを選択してください"), start, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    // The chosen folder is listed at once, as pressing Enter in the box would.
    LocalDirEdit->setText(chosen);
    LocalFileListRefreshClick();
}

void TMainFrm::LocalOpenClick() {
    const std::vector<FileInfo> records = m_local->selectedRecords();
    if (records.empty())
        return;
    const FileInfo& entry = records.front();
    if (entry.isDirectory) {
        // PcFolderEntered gives the path of the entered folder, which is then listed.
        LocalDirEdit->setText(qtText(PcFolderEntered(m_local->folder(), entry.name)));
        LocalFileListRefreshClick();
    } else if (!m_opener->open(PcPathIn(m_local->folder(), entry.name))) {
        message(qtText(messages::OpenFailed(entry.name)));
    }
}

void TMainFrm::LocalDeleteClick() {
    const PcDeleteResult result =
        TrashPcEntries({m_local->folder(), m_local->selectedRecords()}, m_local->listing(), m_prompt);
    // The list is refilled only when at least one entry went to the trash.
    if (!result.trashed.empty())
        m_local->fill(); // the rows of the records left
}

void TMainFrm::LocalRenameClick() {
    const std::vector<FileInfo> records = m_local->selectedRecords();
    if (!records.empty() && !PcNameProblem(records.front().name)) // never ".."
        m_local->editName();
}

void TMainFrm::LocalFileViewEdited(std::size_t row, const QString& edited) {
    LocalFileListVector& listing = m_local->listing();
    if (row >= listing.size())
        return;
    const std::string oldName = listing[row].name;
    // The old name is shown first, so a failed rename leaves it in place; the edited name replaces
    // it only after RenamePcEntry reports success.
    m_local->showName(row, qtText(oldName)); // while a failure is shown, too
    if (RenamePcEntry({m_local->folder(), oldName, edited.toStdString()}, listing, m_prompt).renamed)
        m_local->showName(row, edited);
}

void TMainFrm::CreateFolderClick() {
    if (CreateFolderFrm->exec() != QDialog::Accepted)
        return;
    // The list is refreshed only when the folder was made.
    if (CreatePcFolder(m_local->folder(), CreateFolderFrm->FolderNameEdit->text().toStdString(), m_prompt))
        LocalFileListRefreshClick();
}

// --- Cartridge files, areas, clock and information ---------------------------

void TMainFrm::RemoteDeleteClick() {
    DeleteRemoteFiles({m_remote->selectedRecords(), currentArea()}, m_connection, *this);
}

void TMainFrm::finishNameEdits() {
    // Both panes are finished; this runs on aboutToShow of each menu, before any of its entries
    // can act.
    m_local->finishNameEdit();
    m_remote->finishNameEdit();
}

void TMainFrm::RemoteRenameClick() {
    m_remote->editName();
}

void TMainFrm::RemoteFileViewEdited(std::size_t row, const QString& edited) {
    RemoteFileListVector& listing = m_remote->listing();
    // A row past the end of the listing is ignored.
    if (row >= listing.size())
        return;
    const std::string oldName = listing[row].name;
    // Cartridge names are held in CP932 and converted to UTF-8 only for display; the old name
    // stays on screen unless the rename succeeds.
    m_remote->showName(row, qtText(cp932ToUtf8(oldName))); // until the cartridge took the new one
    if (RenameRemoteFile({currentArea(), oldName, edited.toStdString()}, listing, m_connection, *this)
            .renamed)
        m_remote->showName(row, edited);
}

void TMainFrm::SetInfoClick() {
    SetRemoteInfo({m_remote->selectedRecords(), currentArea()}, m_connection, *this, *m_cartridgeDialogs);
}

void TMainFrm::DefragClick() {
    // The operations in this section act on the area chosen in RemoteDirCombo at the time of the
    // click.
    TidyArea(currentArea(), m_connection, *this);
}

void TMainFrm::NewfsClick() {
    ClearArea(currentArea(), m_connection, *this);
}

void TMainFrm::DateSettingClick() {
    SetCartridgeClock({}, m_connection, *this, *m_cartridgeDialogs);
}

void TMainFrm::AboutPocketforgeClick() {
    ShowCartridgeInformation(m_connection, *this, *m_cartridgeDialogs);
}

// --- The operations' host ---------------------------------------------------

void TMainFrm::refreshPane(Pane pane) {
    // Any pane other than Local refreshes the cartridge pane.
    if (pane == Pane::Local)
        LocalFileListRefreshClick();
    else
        RemoteFileListRefreshClick();
}

ProgressSink& TMainFrm::fileProgress() {
    return *m_progress;
}

std::optional<std::filesystem::path> TMainFrm::chooseImage(OsTransfer kind) {
    return OSTransfer->chooseImage(kind);
}

ProgressSink& TMainFrm::osProgress() {
    return OSTransfer->progress();
}

void TMainFrm::showStatus(std::string_view text) {
    StatusBar->setPanelText(StatusPanel::PcSelection, qtText(text));
}

CommPortSettings TMainFrm::serialSettings() {
    return CommSettingFrm->selectedSettings();
}

std::filesystem::path TMainFrm::portSettingsFile() {
    return m_settings.path();
}

bool TMainFrm::askSendInfo(SendInfo& fields) {
    // The dialog is filled from the caller's fields before it opens.
    SendInfoFrm->setFields(fields);
    const bool ok = SendInfoFrm->exec() == QDialog::Accepted;
    // The dialog keeps what was typed, OK or not, for the fields that the
    // next prefill leaves alone.
    fields = SendInfoFrm->fields();
    return ok;
}

// --- Protocol log -----------------------------------------------------------

void TMainFrm::LogSaveClick() {
    LogSaveDialog->save(*ProtocolMonitor, prompt());
}

void TMainFrm::LogSaveDialogTypeChange(const QString& filter) {
    // The dialog also handles its own filterSelected signal, so this forwarding is a second route
    // to typeChanged.
    LogSaveDialog->typeChanged(filter);
}

void TMainFrm::LogClearClick() {
    // Only the view's contents are cleared; the log sink stays in place.
    ProtocolMonitor->clearLog();
}

} // namespace pf
