/*
 * Helpers and a fixture for window tests. Cartridge starts the simulator process with seeded rom0
 * and ram0 folders and waits for its link path to appear. WindowFixture owns a temporary folder, a
 * scripted prompt, the cartridge and the window. startFixture must run first, since every path
 * helper reads the folder it creates; stopFixture tears the three down in a set order. The free
 * functions drive the views from outside: they pick rows by their first-column text, read cells,
 * send keys and answer modal dialogs.
 */
#include "window_rig.h"

#include "ferrymate/link/link_clock.h"
#include "ferrymate/link/message_pump.h"
#include "ferrymate/link/port_names.h"
#include "ferrymate/platform/settings_store.h"
#include "ferrymate/platform/text_codec.h"
#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/protocol_log_view.h"
#include "tests/support/entry_maker.h"
#include "tests/support/named_child.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <utility>

#include <sys/prctl.h>
#include <unistd.h>

namespace pf::test {

// Each entry gets the default mode and the same fixed stamp, so entries match from run to run.
void writeEntry(const QString& path, std::string_view name, std::string_view info, std::size_t dataSize) {
    constexpr std::uint32_t kStamp = 0x5A8C6000; // 2045-04-12 12:00:00
    test::writeEntry(path.toStdString(), name, info, dataSize, kDefaultEntryMode, kStamp);
}

// Drops any port mapping left by an earlier test and clears any link clock a test set. Qt events
// keep running while the link waits.
void resetLinkState() {
    ResetPortDevices();
    SetMessagePump([] { QCoreApplication::processEvents(); });
    SetLinkClock(nullptr);
}

// Sends only key presses, one per character with no key code, so any limit the edit puts on typed
// input applies as it would from a keyboard.
void typeText(QLineEdit* edit, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &press);
    }
}

// Must be called before the action that opens the dialog, since that dialog's exec blocks the
// caller. The timer polls every 10 ms and stops before calling answer, so the answer runs once
// even if it spins the event loop.
void answerModal(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

// Seeds three rom0 entries and one ram0 entry.
Cartridge::Cartridge(const QStringList& extraOptions) {
    const QString rom = m_folder.filePath(QStringLiteral("rom0"));
    const QString ram = m_folder.filePath(QStringLiteral("ram0"));
    QDir().mkpath(rom);
    QDir().mkpath(ram);
    writeEntry(rom + "/a.vx", "alpha", "first", 3000);
    writeEntry(rom + "/b.vx", "beta", "second", 100);
    writeEntry(rom + "/c.vx", "gamma", "third", 1000);
    writeEntry(ram + "/s.vx", "save1", "work", 200);
    m_link = m_folder.filePath(QStringLiteral("line"));
    QStringList arguments{"--link", m_link, "--seed-rom0", rom, "--seed-ram0", ram};
    arguments << extraOptions;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The simulator ends with the test, also when the test is killed (a
    // ctest time-out): the kernel sends it SIGTERM when this process dies.
    const pid_t test = ::getpid();
    // Runs in the child before the simulator starts. If the test has already died, no death signal
    // would ever arrive, so the child exits at once.
    m_process.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != test) // the test died before the line above
            ::_exit(1);
    });
    m_process.start(QStringLiteral(CARTSIM_PATH), arguments);
    // Waits up to 500 × 20 ms, that is 10 seconds, for the simulator to create its link path;
    // ready() is false otherwise.
    for (int i = 0; i < 500 && !QFileInfo::exists(m_link); ++i)
        QThread::msleep(20);
    m_ready = QFileInfo::exists(m_link);
}

// Asks the simulator to stop and kills it if it is still running after 5 seconds. The second wait
// lets the killed process finish before QProcess goes away.
Cartridge::~Cartridge() {
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QStringList column(const QTreeWidget* view, int index) {
    QStringList cells;
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        cells << view->topLevelItem(row)->text(index);
    return cells;
}

// Matches on column 0 exactly: names that are not shown are skipped, and rows with the same text
// are all selected.
void selectRows(QTreeWidget* view, const QStringList& names) {
    view->clearSelection();
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        if (names.contains(view->topLevelItem(row)->text(0)))
            view->topLevelItem(row)->setSelected(true);
}

// Log lines are held as CP932 bytes and come back as UTF-8 text.
QStringList logTexts(const TMainFrm& window) {
    QStringList texts;
    for (const LogLine& line : child<ProtocolLogView>(window, "ProtocolMonitor")->lines())
        texts << QString::fromStdString(cp932ToUtf8(line.bytes));
    return texts;
}

QStringList toQStrings(const std::vector<std::string>& texts) {
    QStringList list;
    for (const auto& text : texts)
        list << QString::fromStdString(text);
    return list;
}

// A file that cannot be opened reads as an empty array.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open records a failure, but it only returns from this helper.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Needs at least one selected row, and it uses the first. It clicks once at the row's centre and
// then double-clicks there.
void doubleClickSelected(QTreeWidget* view) {
    const QPoint at = view->visualItemRect(view->selectedItems().front()).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

WindowFixture::WindowFixture(QString settingsName) : m_settingsName(std::move(settingsName)) {}

WindowFixture::~WindowFixture() = default;

void WindowFixture::startFixture() {
    m_folder = std::make_unique<QTemporaryDir>();
    m_prompt = ScriptedPrompt();
    resetLinkState();
}

// The window goes before the cartridge process, and the folder both of them use goes last.
void WindowFixture::stopFixture() {
    m_window.reset();
    m_cart.reset();
    m_folder.reset();
}

QString WindowFixture::settingsPath() const {
    return m_folder->filePath(m_settingsName);
}

QString WindowFixture::pcPath(const QString& name) const {
    return m_folder->filePath(QStringLiteral("pc/") + name);
}

void WindowFixture::preparePcFolder() {
    QDir(m_folder->path()).mkpath(QStringLiteral("pc/folder"));
    // Points the cache location into the temporary folder so the run writes nothing into the
    // user's cache.
    qputenv("XDG_CACHE_HOME", m_folder->filePath(QStringLiteral("cache")).toUtf8());
    writeEntry(pcPath(QStringLiteral("ready.vx")), "ready", "prepared", 300);
    writeBytes(pcPath(QStringLiteral("note.txt")), QByteArray(1000, 'n'));
}

QStringList WindowFixture::shownMessages() const {
    return toQStrings(m_prompt.messages);
}

std::unique_ptr<TMainFrm> WindowFixture::newWindow() {
    auto window = std::make_unique<TMainFrm>(SettingsStore(settingsPath().toStdString()), m_prompt);
    window->show();
    return window;
}

std::unique_ptr<TMainFrm> WindowFixture::windowOn(const Cartridge& cart) {
    auto window = newWindow();
    // After the window has read its settings, whose COM1 would stand instead.
    SetPortDevice("COM1", cart.device());
    return window;
}

std::unique_ptr<TMainFrm> WindowFixture::windowAfterConnect(const Cartridge& cart) {
    auto window = windowOn(cart);
    window->ConnectClick();
    return window;
}

// Returns null instead of failing, for callers that check the connection themselves.
TMainFrm* WindowFixture::connectedWindow(const QStringList& options) {
    m_cart = std::make_unique<Cartridge>(options);
    if (!m_cart->ready())
        return nullptr;
    m_window = windowAfterConnect(*m_cart);
    return m_window->connected() ? m_window.get() : nullptr;
}

void WindowFixture::openWindow(const QStringList& options, Connect connect) {
    m_cart = std::make_unique<Cartridge>(options);
    QVERIFY(m_cart->ready());
    m_window = connect == Connect::Yes ? windowAfterConnect(*m_cart) : windowOn(*m_cart);
    QVERIFY2(connect == Connect::No || m_window->connected(), qPrintable(shownMessages().join('|')));
    // Active again after the connecting dialog, so that it has the focus.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Points the PC list at the prepared pc folder and refreshes it, so its rows can be selected
    // by name.
    child<QLineEdit>(*m_window, "LocalDirEdit")->setText(m_folder->filePath(QStringLiteral("pc")));
    m_window->LocalFileListRefreshClick();
}

} // namespace pf::test
