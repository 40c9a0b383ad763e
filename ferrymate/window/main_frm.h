#pragma once
// TMainFrm, Ferrymate's main window: the PC folder on the left, one
// cartridge area on the right, the connection picture and the transfer
// buttons between them, the protocol log below and the status bar at the
// bottom. It owns the two file panes (file_pane.h), the layout records, the
// stored settings (window_settings.h) and the connection ("connected" means
// it holds a port). It is the operations' host: its slots call an
// operation, which disables the window, asks through the window's dialogs
// and refreshes a pane through it; the connect and the cartridge list's
// refresh are operations too.
//
// Every handler that talks to the cartridge runs inside a
// CommandActivity::Scope of commandActivity(): a close of the window while
// such a handler waits aborts the wait and closes once the handler has
// unwound (see command_activity.h).

#include "ferrymate/link/comm_port.h"
#include "ferrymate/link/comm_port_settings.h"
#include "ferrymate/link/command_activity.h"
#include "ferrymate/listing/local_file_list_vector.h"
#include "ferrymate/listing/remote_file_list_vector.h"
#include "ferrymate/listing/sort_orders.h"
#include "ferrymate/listing/view/image_list.h"
#include "ferrymate/listing/view/shell_icons.h"
#include "ferrymate/operations/connection.h"
#include "ferrymate/operations/operation_host.h"
#include "ferrymate/operations/send_info.h"
#include "ferrymate/platform/settings_store.h"
#include "ferrymate/window/closing_prompt.h"
#include "ferrymate/window/control_info.h"
#include "ferrymate/window/document_opener.h"
#include "ferrymate/window/pictures.h"
#include "ferrymate/window/window_settings.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace pf {

class CartridgeDialogWindows;
class ClickablePicture;
class ConnectionStatus;
class LocalPane;
class LogSaveDialog;
class OsTransferWindow;
class ProgressDisplay;
class RemotePane;
class Prompt;
class ProtocolLogView;
class StatusPanels;
class TAboutFrm;
class TCommSettingFrm;
class TConnectingFrm;
class TCreateFolderFrm;
class TDateTimeSettingFrm;
class TOSProgressFrm;
class TPFAboutFrm;
class TProgressFrm;
class TSendInfoFrm;
class TSetInfoFrm;

// The frame, caption and menu bar that the design's outer size of 640 x 480
// includes around its 632 x 434 client area. The window's "outer size" is
// its client area plus these, whatever the window manager draws.
inline constexpr int kOuterExtraWidth = 8;
inline constexpr int kOuterExtraHeight = 46;

class TMainFrm : public QMainWindow, public OperationHost {
    Q_OBJECT
  public:
    // Builds the window, placed and sized as stored in `settings`, with the
    // PC folder stored there listed, then the secondary windows.
    TMainFrm(SettingsStore settings, Prompt& prompt, QWidget* parent = nullptr);
    ~TMainFrm() override;

    bool connected() const { return m_connection.connected(); }
    const CommPortSettings& portSettings() const { return m_connection.settings(); }
    const LocalFileListVector& localListing() const;
    const RemoteFileListVector& remoteListing() const;
    const std::string& currentPcFolder() const;
    ConnectionPicture shownPicture() const;
    // The context menu attached to a view (null: none).
    QMenu* attachedLocalPopup() const;
    QMenu* attachedRemotePopup() const;
    CommandActivity* commandActivity() override { return &m_activity; }

    // The program that opens PC files (the desktop's unless set); the
    // opener must outlive the window.
    void setDocumentOpener(DocumentOpener& opener) { m_opener = &opener; }

    // The outer size, as the layout and the settings see it.
    QSize outerSize() const;
    void setOuterSize(int width, int height);

    // The operations' host.
    void setWindowEnabled(bool enabled) override;
    void designateLog() override;
    void refreshPane(Pane pane) override;
    void connectionClosed() override;
    // A device that vanished (unplugged) ends the connection, so that it
    // can come back under its name.
    void afterCommand() override;
    Prompt& prompt() override { return m_operationPrompt; }
    ProgressSink& fileProgress() override;
    std::optional<std::filesystem::path> chooseImage(OsTransfer kind) override;
    ProgressSink& osProgress() override;
    void showStatus(std::string_view text) override;
    CommPortSettings serialSettings() override;
    std::filesystem::path portSettingsFile() override;
    SendInfo& sendFields() override { return m_sendFields; }
    bool askSendInfo(SendInfo& fields) override;

  public slots:
    void ConnectClick();
    void DisconnectClick();
    void UpgradeClick();
    void BackupClick();
    void MegButtonClick();
    void CommSettingClick();
    void CancelButtonClick();
    void LogSaveClick();
    void LogSaveDialogTypeChange(const QString& filter);
    void LogClearClick();
    void ExitClick();
    void AboutFerrymateClick();
    void LocalFileListRefreshClick();
    void RemoteFileListRefreshClick();
    void RemoteDirComboChange(int index);
    void LocalSortByNameClick();
    void LocalSortBySizeClick();
    void LocalSortByDateClick();
    void RemoteSortByNameClick() { remoteSortCommand(SortOrder::Name); }
    void RemoteSortBySizeClick() { remoteSortCommand(SortOrder::Size); }
    void RemoteSortByDateClick() { remoteSortCommand(SortOrder::Date); }
    void LocalFileViewChange();
    void RemoteFileViewChange();
    void SendButtonClick();
    void RecvButtonClick();
    void LocalFileViewDblClick();
    // The PC pane's file operations.
    void DirSelButtonClick();
    void LocalOpenClick();
    void LocalDeleteClick();
    void LocalRenameClick();
    void LocalFileViewEdited(std::size_t row, const QString& text);
    void CreateFolderClick();
    void RemoteFileViewDblClick();
    // The cartridge's files, areas, clock and information.
    void RemoteDeleteClick();
    void RemoteRenameClick();
    // The in-place edit of the name of `row` ended with `text`.
    void RemoteFileViewEdited(std::size_t row, const QString& text);
    void SetInfoClick();
    void DefragClick();
    void NewfsClick();
    void DateSettingClick();
    void AboutPocketforgeClick();
    // Files dropped from the desktop on the cartridge list: sent, folder by
    // folder, as the send button sends a selection.
    void sendDroppedFiles(const QStringList& paths);
    // Ends an open edit of a name in either list, as every command of the
    // window's controls, keys and menus does before it starts: a changed
    // name is renamed first, never while the command runs.
    void finishNameEdits();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Controls, by their names. Each control, context menu and secondary
    // window below carries its name as its object name too, by which it is
    // found from outside the window.
    QFrame* TopLine = nullptr;
    ClickablePicture* MegButton = nullptr;
    QGroupBox* LocalGroupBox = nullptr;
    QLineEdit* LocalDirEdit = nullptr;
    QPushButton* DirSelButton = nullptr;
    QTreeWidget* LocalFileView = nullptr;
    QGroupBox* RemoteGroupBox = nullptr;
    QComboBox* RemoteDirCombo = nullptr;
    QTreeWidget* RemoteFileView = nullptr;
    QToolButton* SendButton = nullptr;
    QToolButton* RecvButton = nullptr;
    QGroupBox* MonitorGroupBox = nullptr;
    ProtocolLogView* ProtocolMonitor = nullptr;
    StatusPanels* StatusBar = nullptr;
    QLabel* ConnStatus = nullptr;
    class LogSaveDialog* LogSaveDialog = nullptr;

    QMenu* LocalFileViewPopup = nullptr;
    QMenu* LocalFileItemPopup = nullptr;
    QMenu* RemoteFileViewPopup = nullptr;
    QMenu* RemoteFileItemPopup = nullptr;

    // Secondary windows, created in this order after the window itself.
    TAboutFrm* AboutFrm = nullptr;
    TPFAboutFrm* PFAboutFrm = nullptr;
    TCommSettingFrm* CommSettingFrm = nullptr;
    TProgressFrm* ProgressFrm = nullptr;
    TSendInfoFrm* SendInfoFrm = nullptr;
    TConnectingFrm* ConnectingFrm = nullptr;
    TOSProgressFrm* OSProgressFrm = nullptr;
    TCreateFolderFrm* CreateFolderFrm = nullptr;
    TDateTimeSettingFrm* DateTimeSettingFrm = nullptr;
    TSetInfoFrm* SetInfoFrm = nullptr;
    // OSLoadDialog, OSSaveDialog and the rest of the window's side of the
    // operating-system transfer.
    std::unique_ptr<OsTransferWindow> OSTransfer;

    // The bounds stored on close and applied at start: the window's normal
    // bounds (those it returns to from maximised or minimised), as the
    // position of its client area on the screen and its outer size, so that
    // the window manager's frame never creeps into them.
    QRect normalOuterBounds() const;
    // Connects (ConnectToCartridge, then the cartridge list), showing the
    // connecting dialog and the picture of each state; a failure was shown
    // and leaves the window disconnected.
    void OpenConnection();
    // Closes the connection, if any, and shows the window disconnected.
    void CloseConnection();
    // The area path of the current RemoteDirCombo item: "/rom0" or "/ram0".
    std::string currentArea() const;

    // `slot` as the command of a control or key: an open edit of a name
    // ends first.
    template <typename... Args> auto command(void (TMainFrm::*slot)(Args...)) {
        return [this, slot](Args... args) {
            finishNameEdits();
            (this->*slot)(args...);
        };
    }

    void buildControls(QWidget* client);
    void buildMenus();
    void buildPopups();
    void createSecondaryWindows();
    void takeControlInfo();
    void FormResize();
    void readPlacement();
    QSize windowSizeFor(int outerWidth, int outerHeight) const;

    void buildPanes();
    // The picture, ConnStatus, StatusBar and RemoteFileView's menu of each
    // state: connected, and disconnected (the list emptied too).
    void showConnected();
    void showDisconnected();
    void chooseLocalPopup();
    void chooseRemotePopup();
    void remoteSortCommand(SortOrder order);
    void appendMarker(const char* marker);
    void message(const QString& text);
    void abortWaits();

    WindowSettings m_settings;
    Prompt& m_prompt;
    Connection m_connection;
    ImageList m_images;
    ShellIcons m_shellIcons;
    LocalPane* m_local = nullptr;
    RemotePane* m_remote = nullptr;
    ControlInfoTable m_controlInfo;
    SendInfo m_sendFields;
    std::unique_ptr<ProgressDisplay> m_progress;
    std::unique_ptr<CartridgeDialogWindows> m_cartridgeDialogs;
    std::unique_ptr<ConnectionStatus> m_connectionStatus;
    QAction* m_openAction = nullptr;
    QAction* m_sendAction = nullptr;
    DesktopOpener m_desktopOpener;
    DocumentOpener* m_opener = &m_desktopOpener;
    bool m_shownOnce = false;
    CommandActivity m_activity;
    ClosingPrompt m_operationPrompt{m_prompt, m_activity};
};

} // namespace pf
