#pragma once
// The in-place edit of a name in a file view. It starts by the view's own
// gestures (F2, a slow second click on a selected name) or by a command, and
// ends by Enter or a loss of focus, which keep the typed name, or by Esc.
// A changed name is reported once the editor has closed, and never while
// the list is disabled for a running command (it then waits for the list to
// come back); a name left as it was is not reported. finish() ends an open
// edit at once, for a command that is about to start.

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

namespace pf {

class FileListView;

class InPlaceRename : public QObject {
    Q_OBJECT
  public:
    explicit InPlaceRename(FileListView& view);

    // Starts editing the name of `row`.
    void start(std::size_t row);
    // Ends an open edit as a loss of focus does, drops a slow click that
    // waits to start one, and reports a changed name now.
    void finish();

  signals:
    // The name of `row` was changed to `text`.
    void renamed(std::size_t row, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Edit {
        std::size_t row = 0;
        QString text;
    };

    void committed(QWidget* editor);
    void report();

    FileListView& m_view;
    std::optional<Edit> m_open;    // the edit going on, with the name it started from
    std::optional<Edit> m_pending; // a changed name not reported yet
};

} // namespace pf
