#pragma once
// Test rig of the window tests: the cartridge simulator as a process on a
// pseudo-terminal and the texts of the scripted prompt.

#include "tests/support/scripted_host.h"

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

// A shown main window keeping its settings in the file `settingsPath` and
// asking its questions through `prompt`.
std::unique_ptr<TMainFrm> shownWindow(const QString& settingsPath, Prompt& prompt);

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

} // namespace pf::test
