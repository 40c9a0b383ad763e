#pragma once
// Test rig of the window tests: the cartridge simulator as a process on a
// pseudo-terminal, the texts of the scripted prompt, files and views, and
// the fixture the window tests share.

#include "tests/support/scripted_host.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

class QLineEdit;
class QTreeWidget;

namespace pf {
class Prompt;
class TMainFrm;
} // namespace pf

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf::test {

// Runs `answer` on the next modal dialog once it is shown (checked every
// few milliseconds from the event loop that the dialog runs).
void answerModal(std::function<void(QWidget*)> answer);

// The link's process-wide state as every window test starts: no port
// mapped, the waits pumping Qt's events, the real clock.
void resetLinkState();

// Types `text` into `edit` one character at a time, as keystrokes.
void typeText(QLineEdit* edit, const QString& text);

// Writes the shared test entry (see tests/support/entry_maker.h) named `name`
// with `dataSize` data bytes as the file `path`, stamped 2045-04-12 12:00:00.
void writeEntry(const QString& path, std::string_view name, std::string_view info, std::size_t dataSize);

// cartsim on a fresh pseudo-terminal, seeded from two folders of entries the
// rig writes; stopped when the object goes.
class Cartridge {
  public:
    explicit Cartridge(const QStringList& extraOptions = {});
    ~Cartridge();
    // The symbolic link to the simulator's pseudo-terminal.
    std::string device() const { return m_link.toStdString(); }
    bool ready() const { return m_ready; }

  private:
    QTemporaryDir m_folder;
    QString m_link;
    QProcess m_process;
    bool m_ready = false;
};

// The texts of one column of a view, top to bottom.
QStringList column(const QTreeWidget* view, int index);

// Selects the rows of `view` whose first column is in `names`, and only them.
void selectRows(QTreeWidget* view, const QStringList& names);

// The lines of the window's protocol log, decoded from Shift-JIS.
QStringList logTexts(const TMainFrm& window);

// The texts a scripted prompt recorded, for comparing with Qt's lists.
QStringList toQStrings(const std::vector<std::string>& texts);

// Reads the whole file `path`; empty when it cannot be read.
QByteArray readAll(const QString& path);

// Writes `bytes` as the file `path` (a test failure when it cannot).
void writeBytes(const QString& path, const QByteArray& bytes);

// Double-clicks the first selected row of `view`, as a mouse does: a click,
// then a second press that the system reports as a double click.
void doubleClickSelected(QTreeWidget* view);

// Whether a test connects the window it opens.
enum class Connect { Yes, No };

// What the window tests share: a temporary folder holding the windows'
// settings file and a PC folder, the scripted prompt, the window, and the
// simulator it is connected to. A test class derives from it and calls
// startFixture() and stopFixture() from its init() and cleanup() (or, to
// share one folder among its tests, from initTestCase() and
// cleanupTestCase()).
class WindowFixture : public QObject {
    Q_OBJECT

  public:
    // Windows keep their settings in the file `settingsName` of the folder.
    explicit WindowFixture(QString settingsName = QStringLiteral("Ferrymate.conf"));
    ~WindowFixture() override;

  protected:
    // A fresh folder and prompt, and the link as every window test starts.
    void startFixture();
    // The window, the simulator and the folder go, in that order.
    void stopFixture();

    // The settings file of the windows the test opens.
    QString settingsPath() const;
    // `name` in the folder's "pc" folder.
    QString pcPath(const QString& name) const;
    // Makes the PC folder: a subfolder "folder", an entry "ready.vx" and a
    // plain 1000-byte "note.txt"; the desktop's icon cache goes into the
    // test's folder.
    void preparePcFolder();

    QStringList shownMessages() const;
    TMainFrm& window() { return *m_window; }
    // A shown window on the settings file and the scripted prompt.
    std::unique_ptr<TMainFrm> newWindow();
    // A new window with COM1 standing for `cart`.
    std::unique_ptr<TMainFrm> windowOn(const Cartridge& cart);
    // windowOn(cart) after a click on Connect, connected or not.
    std::unique_ptr<TMainFrm> windowAfterConnect(const Cartridge& cart);
    // The window on a fresh simulator started with `options`, connected to
    // it unless `connect` is Connect::No, active, and listing the PC folder
    // (the test fails where one of these cannot be done).
    void openWindow(const QStringList& options = {}, Connect connect = Connect::Yes);
    // A window connected to a fresh simulator started with `options`; null
    // when either failed.
    TMainFrm* connectedWindow(const QStringList& options = {});

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Cartridge> m_cart;
    std::unique_ptr<TMainFrm> m_window;
    ScriptedPrompt m_prompt;

  private:
    QString m_settingsName;
};

} // namespace pf::test
