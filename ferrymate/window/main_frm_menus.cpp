// TMainFrm's menu bar and the four context menus of its lists, as tables of
// {caption, object name, slot}. Every entry calls its slot directly: an
// open edit of a name has ended when its menu opened.

#include "ferrymate/window/main_frm.h"

#include <QMenu>
#include <QMenuBar>

#include <span>

namespace pf {
namespace {

using Slot = void (TMainFrm::*)();

// One row of a menu table. addEntries tells its kind from the null fields in a fixed order: no
// caption makes a separator whatever else is set, and then no slot makes a submenu.
struct MenuEntry {
    const char* caption = nullptr; // UTF-8; null: a separator
    const char* name = nullptr;    // the object name; null: none
    // entries is read only when slot is null, so a span given beside a slot is ignored.
    Slot slot = nullptr;           // null: a submenu, `entries` its entries
    std::span<const MenuEntry> entries = {};
};

// Every field defaults to null or empty, so the value-initialised entry has no caption and reads
// as a separator.
constexpr MenuEntry kSeparator{};

constexpr MenuEntry kFileMenu[] = {
    {"接続(&C)", "Connect", &TMainFrm::ConnectClick},
    {"切断(&D)", "Disconnect", &TMainFrm::DisconnectClick},
    kSeparator,
    {"プロトコルログ保存(&S)...", "LogSave", &TMainFrm::LogSaveClick},
    {"プロトコルログクリア", "LogClear", &TMainFrm::LogClearClick},
    kSeparator,
    {"シリアルポート設定...", "CommSetting", &TMainFrm::CommSettingClick},
    kSeparator,
    {"終了(&X)", "Exit", &TMainFrm::ExitClick},
};

// Reached only through the last entry of kCartridgeMenu, so its actions sit one submenu below the
// menu bar's cartridge menu.
constexpr MenuEntry kOsMenu[] = {
    {"アップグレード...", "Upgrade", &TMainFrm::UpgradeClick},
    {"バックアップ...", "Backup", &TMainFrm::BackupClick},
};

constexpr MenuEntry kCartridgeMenu[] = {
    {"エリア整頓(&F)", "Defrag", &TMainFrm::DefragClick},
    kSeparator,
    {"エリア全クリア(&A)", "Newfs", &TMainFrm::NewfsClick},
    kSeparator,
    {"時刻設定...", "MainMenuDateSetting", &TMainFrm::DateSettingClick},
    {"カートリッジ情報...(&C)", "AboutPocketforge", &TMainFrm::AboutPocketforgeClick},
    kSeparator,
    {"VeldaOS(&R)", "Pocketforge2", nullptr, kOsMenu},
};

constexpr MenuEntry kHelpMenu[] = {
    {"Ferrymateについて...", "AboutFerrymate", &TMainFrm::AboutFerrymateClick},
};

constexpr MenuEntry kLocalArrange[] = {
    {"名前順", "LocalSortByName", &TMainFrm::LocalSortByNameClick},
    {"サイズ順", "LocalSortBySize", &TMainFrm::LocalSortBySizeClick},
    {"日付順", "LocalSortByDate", &TMainFrm::LocalSortByDateClick},
};

// Commands for the PC list as a whole; the commands on a file are in kLocalFileItemPopup.
constexpr MenuEntry kLocalFileViewPopup[] = {
    {"アイコンの整列", "ArrangeIcon", nullptr, kLocalArrange},
    kSeparator,
    {"最新の情報に更新", "LocalFileListRefresh", &TMainFrm::LocalFileListRefreshClick},
    kSeparator,
    {"フォルダ作成...", "CreateFolder", &TMainFrm::CreateFolderClick},
};

// buildPopups looks up LocalOpen and SendToPocketforge by object name, so renaming either leaves
// m_openAction or m_sendAction null.
constexpr MenuEntry kLocalFileItemPopup[] = {
    {"開く(&O)", "LocalOpen", &TMainFrm::LocalOpenClick},
    kSeparator,
    {"Pocketforgeへ送信", "SendToPocketforge", &TMainFrm::SendButtonClick},
    kSeparator,
    {"削除(&D)", "LocalDelete", &TMainFrm::LocalDeleteClick},
    {"名前の変更(&M)", "LocalRename", &TMainFrm::LocalRenameClick},
};

constexpr MenuEntry kRemoteArrange[] = {
    {"名前順", "RemoteSortByName", &TMainFrm::RemoteSortByNameClick},
    {"サイズ順", "RemoteSortBySize", &TMainFrm::RemoteSortBySizeClick},
    {"日付順", "RemoteSortByDate", &TMainFrm::RemoteSortByDateClick},
};

// Defrag, Newfs, DateSetting and AboutPocketforge appear here under object names that differ from
// the menu bar's ("RemoteDefrag" beside "Defrag", "DateSetting" beside "MainMenuDateSetting"), so
// each action is found by a name of its own.
constexpr MenuEntry kRemoteFileViewPopup[] = {
    {"アイコンの整列", "ArrangeIcon2", nullptr, kRemoteArrange},
    kSeparator,
    {"最新の情報に更新", "RemoteFileListRefresh", &TMainFrm::RemoteFileListRefreshClick},
    kSeparator,
    {"エリア整頓", "RemoteDefrag", &TMainFrm::DefragClick},
    {"エリア全クリア", "RemoteNewfs", &TMainFrm::NewfsClick},
    kSeparator,
    {"時刻設定...", "DateSetting", &TMainFrm::DateSettingClick},
    kSeparator,
    {"カートリッジ情報...", "RemoteAboutPocketforge", &TMainFrm::AboutPocketforgeClick},
};

constexpr MenuEntry kRemoteFileItemPopup[] = {
    {"PCへ送信", "RemoteTrans", &TMainFrm::RecvButtonClick},
    kSeparator,
    {"説明の変更...", "SetInfo", &TMainFrm::SetInfoClick},
    kSeparator,
    {"削除(&D)", "RemoteDelete", &TMainFrm::RemoteDeleteClick},
    {"名前の変更(&M)", "RemoteRename", &TMainFrm::RemoteRenameClick},
};

// Object names are ASCII literals read as Latin-1, while captions are UTF-8 and go through
// QString::fromUtf8.
QString name(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// Adds `entries` to `menu`: actions connected to their slots, separators
// and submenus (the submenu and its menu action both take the name).
void addEntries(QMenu* menu, std::span<const MenuEntry> entries, TMainFrm* window) {
    // Recursion follows the nesting of the tables; every table here nests at most one submenu
    // deep.
    for (const MenuEntry& entry : entries) {
        if (!entry.caption) {
            menu->addSeparator();
        } else if (!entry.slot) {
            QMenu* submenu = menu->addMenu(QString::fromUtf8(entry.caption));
            submenu->setObjectName(name(entry.name));
            // The menu action is the submenu's item in its parent menu; naming it too lets that
            // item be found by name, not only the QMenu.
            submenu->menuAction()->setObjectName(name(entry.name));
            addEntries(submenu, entry.entries, window);
        } else {
            QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
            action->setObjectName(name(entry.name));
            // With the window as context object, the connection ends when the window is destroyed.
            // triggered's checked flag is dropped because Slot takes no arguments.
            QObject::connect(action, &QAction::triggered, window, entry.slot);
        }
    }
}

// The popup is parented to the window, so the window deletes it and finds it among its children by
// menuName.
QMenu* popup(TMainFrm* window, const char* menuName, std::span<const MenuEntry> entries) {
    auto* menu = new QMenu(window);
    menu->setObjectName(name(menuName));
    addEntries(menu, entries, window);
    return menu;
}

} // namespace

// The menu bar's three menus are built left to right from the tables; the cartridge menu's object
// name is "Window".
void TMainFrm::buildMenus() {
    const struct {
        const char* caption;
        const char* name;
        std::span<const MenuEntry> entries;
    } menus[] = {
        {"ファイル(&F)", "File", kFileMenu},
        {"カートリッジ(&C)", "Window", kCartridgeMenu},
        {"ヘルプ(&H)", "Help", kHelpMenu},
    };
    for (const auto& [caption, menuName, entries] : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(name(menuName));
        addEntries(menu, entries, this);
    }
}

// The four popups and the two looked-up actions stay null until this runs, so it must precede any
// use of them.
void TMainFrm::buildPopups() {
    LocalFileViewPopup = popup(this, "LocalFileViewPopup", kLocalFileViewPopup);
    LocalFileItemPopup = popup(this, "LocalFileItemPopup", kLocalFileItemPopup);
    RemoteFileViewPopup = popup(this, "RemoteFileViewPopup", kRemoteFileViewPopup);
    RemoteFileItemPopup = popup(this, "RemoteFileItemPopup", kRemoteFileItemPopup);
    m_openAction = LocalFileItemPopup->findChild<QAction*>(QStringLiteral("LocalOpen"));
    m_sendAction = LocalFileItemPopup->findChild<QAction*>(QStringLiteral("SendToPocketforge"));
    // RemoteTrans becomes the menu's default action, which QMenu shows emphasised.
    RemoteFileItemPopup->setDefaultAction(
        RemoteFileItemPopup->findChild<QAction*>(QStringLiteral("RemoteTrans")));
}

} // namespace pf
