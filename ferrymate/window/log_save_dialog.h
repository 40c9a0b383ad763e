#pragma once
// LogSaveDialog, the protocol log's save dialog: a text file (".txt") or a
// rich text file (".rtf"), offered as "名称未設定.txt" each time; choosing
// the other type changes the extension of the name in the box.

#include <QFileDialog>

namespace pf {

class Prompt;
class ProtocolLogView;

class LogSaveDialog final : public QFileDialog {
    Q_OBJECT
  public:
    explicit LogSaveDialog(QWidget* parent);

    // Asks for a file and saves `log` in the type chosen; a file that cannot
    // be written is reported through `prompt`. Nothing when cancelled.
    void save(const ProtocolLogView& log, Prompt& prompt);
    // The file type `filter` was chosen: the name in the box and the
    // default suffix take its extension.
    void typeChanged(const QString& filter);
};

} // namespace pf
