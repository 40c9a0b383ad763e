// The PC pane's file operations through TMainFrm, in a temporary home whose
// desktop trash is the test's own, with the prompt and the document opener
// scripted: choosing a folder, going into folders and up, opening files,
// moving entries to the trash, renaming in place and creating a folder.

#include "window_rig.h"

#include "ferrymate/operations/messages.h"
#include "ferrymate/platform/settings_store.h"
#include "ferrymate/platform/system_reason.h"
#include "ferrymate/window/create_folder_frm.h"
#include "ferrymate/window/document_opener.h"
#include "ferrymate/window/main_frm.h"
#include "tests/support/desktop_home.h"
#include "tests/support/file_contents.h"
#include "tests/support/named_child.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace pf;
using namespace pf::test;

namespace {

QString qtext(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Opens nothing: records the paths it was given and answers `works`.
class ScriptedOpener final : public DocumentOpener {
  public:
    bool open(const std::string& path) override {
        paths << qtext(path);
        return works;
    }
    QStringList paths;
    bool works = true;
};

} // namespace

class TestPcFileOperations : public WindowFixture {
    Q_OBJECT

  private:
    std::unique_ptr<DesktopHome> m_home;
    ScriptedOpener m_opener;

    QTreeWidget* view() { return child<QTreeWidget>(*m_window, "LocalFileView"); }
    QStringList names() { return column(view(), 0); }
    QString work() const { return qtext(m_home->work().string()); }
    QString workPath(const QString& name) const { return work() + "/" + name; }
    QStringList trashed() const { return toQStrings(m_home->trashed()); }
    QAction* action(const char* name) { return child<QAction>(*m_window, name); }

    // Lists `folder` as the user does: typed, then Enter.
    void list(const QString& folder) {
        // Only the Return key makes the window list a folder, so the text is set first and then
        // Enter is sent. The delete test depends on this: it types a path without Enter and
        // expects the listed folder to stay the same.
        child<QLineEdit>(window(), "LocalDirEdit")->setText(folder);
        QTest::keyClick(child<QLineEdit>(window(), "LocalDirEdit"), Qt::Key_Return);
    }
    // The record of the row named `name`.
    const FileInfo* record(const QString& name) {
        // This searches the window's records rather than the tree rows, so callers can check the
        // data behind a row. The returned pointer points into the listing and is only valid until
        // the listing changes.
        for (const FileInfo& r : window().localListing())
            if (qtext(r.name) == name)
                return &r;
        return nullptr;
    }
    // Renames the selected row in place: `typed` then Return (or Escape).
    void editName(const QString& typed, Qt::Key end = Qt::Key_Return) {
        // The rename action opens an inline QLineEdit inside the view that holds the current name.
        // It is checked to be visible and to match the selected row, then fully selected so the
        // typed text replaces the name instead of being added to it.
        action("LocalRename")->trigger();
        auto* editor = view()->findChild<QLineEdit*>();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), view()->selectedItems().front()->text(0));
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, end);
        // Waiting once and then processing events lets the window commit or drop the edit before
        // the caller checks rows, files or messages.
        QTest::qWait(0); // the end of the edit is taken up from the event loop
        QCoreApplication::processEvents();
    }

  private slots:
    // This runs before every test and builds a fresh fixture, home, opener and window. The window
    // is created last, so it sees the finished files and the reset opener.
    void init() {
        startFixture();
        m_home = std::make_unique<DesktopHome>();
        m_opener = ScriptedOpener();
        // mkpath creates both "sub" and "sub/inner" in one call.
        QDir(work()).mkpath("sub/inner");
        for (const char* name : {"a.bin", "b.txt", "c.vx"})
            writeFile(m_home->operator/(name), name);
        writeFile(m_home->operator/("sub/s.txt"), "s");
        // The settings file goes in the parent of the work folder, so it never shows up in the
        // listed rows.
        m_window =
            std::make_unique<TMainFrm>(SettingsStore(workPath("../Ferrymate.conf").toStdString()), m_prompt);
        m_window->setDocumentOpener(m_opener);
        m_window->show();
        list(work());
        // The expected order is ".." first, then folders, then files by name. The later tests
        // compare against this exact starting order.
        QCOMPARE(names(), QStringList({"..", "sub", "a.bin", "b.txt", "c.vx"}));
    }
    void cleanup() {
        // The fixture is stopped while the home's folders still exist, and only then is the
        // temporary home removed.
        stopFixture();
        m_home.reset();
    }

    void commandsOfThePcPaneAreOffered() {
        QVERIFY(child<QPushButton>(window(), "DirSelButton")->isEnabled());
        for (const char* name : {"LocalOpen", "LocalDelete", "LocalRename", "CreateFolder"})
            QVERIFY2(action(name)->isEnabled(), name);
    }

    void folderChooserListsTheChosenFolder() {
        QString title;
        // The handler is registered before the click, because the click runs the folder dialog
        // modally and returns only after the handler has closed it.
        answerModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            // The window takes the folder from the accepted dialog. That folder then appears in
            // the edit box, in the current PC folder and in the listing.
            dialog->setDirectory(workPath("sub"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(child<QPushButton>(window(), "DirSelButton"), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("フォルダを選択してください"));
        QCOMPARE(child<QLineEdit>(window(), "LocalDirEdit")->text(), workPath("sub"));
        QCOMPARE(qtext(window().currentPcFolder()), workPath("sub"));
        QCOMPARE(names(), QStringList({"..", "inner", "s.txt"}));

        // Rejecting the dialog must leave both the current folder and the rows exactly as they
        // were.
        answerModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QTest::mouseClick(child<QPushButton>(window(), "DirSelButton"), Qt::LeftButton);
        QCOMPARE(qtext(window().currentPcFolder()), workPath("sub"));
        QCOMPARE(names(), QStringList({"..", "inner", "s.txt"}));
    }

    // Opening a folder goes into it, ".." goes up (with the trailing "/"),
    // from the menu, by Enter and by double click.
    void foldersAreEnteredAndDotDotGoesUp() {
        selectRows(view(), {"sub"});
        action("LocalOpen")->trigger();
        QCOMPARE(qtext(window().currentPcFolder()), workPath("sub"));
        QCOMPARE(child<QLineEdit>(window(), "LocalDirEdit")->text(), workPath("sub"));
        selectRows(view(), {"inner"});
        QTest::keyClick(view(), Qt::Key_Return);
        QCOMPARE(qtext(window().currentPcFolder()), workPath("sub/inner"));
        // Going up from "sub/inner" gives "sub/" with a trailing separator, not "sub". The
        // comparisons here and at the double click depend on that form.
        selectRows(view(), {".."});
        // Key_Enter (keypad) is sent here and Key_Return earlier, so both keys must open the
        // selection.
        QTest::keyClick(view(), Qt::Key_Enter);
        QCOMPARE(qtext(window().currentPcFolder()), workPath("sub/"));
        QCOMPARE(names(), QStringList({"..", "inner", "s.txt"}));
        selectRows(view(), {".."});
        doubleClickSelected(view());
        QCOMPARE(qtext(window().currentPcFolder()), work() + "/");
        QCOMPARE(names(), QStringList({"..", "sub", "a.bin", "b.txt", "c.vx"}));
        // Folders never reach the opener and never produce a message, whether opened by the menu,
        // by a key or by a double click.
        QCOMPARE(shownMessages(), QStringList());
        QCOMPARE(m_opener.paths, QStringList());
    }

    // A file goes to the desktop's program; Enter and double click send it.
    void filesAreOpenedWithTheDesktopsProgram() {
        // Two files are selected, but the menu command passes only b.txt to the opener. Opening a
        // file does not relist the folder.
        selectRows(view(), {"b.txt", "c.vx"});
        action("LocalOpen")->trigger();
        QCOMPARE(m_opener.paths, QStringList({workPath("b.txt")}));
        QCOMPARE(names(), QStringList({"..", "sub", "a.bin", "b.txt", "c.vx"}));
        QCOMPARE(shownMessages(), QStringList());

        // With `works` false the opener still records the path. The window then shows the
        // open-failed message built from the bare file name.
        m_opener.works = false;
        selectRows(view(), {"a.bin"});
        action("LocalOpen")->trigger();
        QCOMPARE(shownMessages(), QStringList({qtext(messages::OpenFailed("a.bin"))}));

        selectRows(view(), {"a.bin"});
        // Enter and double click on a file follow a different path from the menu command. With no
        // connection, each one adds the not-connected message, and the opener count stays at 2
        // (b.txt, then a.bin).
        QTest::keyClick(view(), Qt::Key_Return);
        doubleClickSelected(view());
        QCOMPARE(shownMessages().mid(1), QStringList(2, qtext(messages::kNotConnected)));
        QCOMPARE(m_opener.paths.size(), 2);
    }

    void deleteWorksInTheListedFolderNotInATypedOne() {
        QDir(work()).mkpath("../other");
        writeFile(m_home->operator/("../other/b.txt"), "other");
        // Only the edit box changes, so the delete must still act on the listed folder. The other
        // folder holds a b.txt with the same name, so a delete in the wrong place would show.
        child<QLineEdit>(window(), "LocalDirEdit")->setText(workPath("../other")); // typed, not listed
        selectRows(view(), {"b.txt"});
        // One Yes is queued for the one confirmation the single delete asks for.
        m_prompt.answers = {true};
        QTest::keyClick(view(), Qt::Key_Delete);
        // A single entry is asked about with the one-entry question, using its bare name.
        QCOMPARE(toQStrings(m_prompt.questions), QStringList({qtext(messages::TrashOneQuestion("b.txt"))}));
        QCOMPARE(trashed(), QStringList({"b.txt"}));
        QVERIFY(!QFile::exists(workPath("b.txt")));
        QVERIFY(QFile::exists(workPath("../other/b.txt")));
        // Neither the delete nor the refresh after it overwrites the path the user typed.
        QCOMPARE(child<QLineEdit>(window(), "LocalDirEdit")->text(), workPath("../other"));
        QCOMPARE(names(), QStringList({"..", "sub", "a.bin", "c.vx"}));
    }

    // Three entries: No leaves all three, Yes moves all three to the
    // trash and takes their rows and records away.
    void threeEntriesGoToTheTrashAfterYes() {
        // The selection includes the folder "sub", which must go to the trash along with its
        // contents.
        selectRows(view(), {"sub", "a.bin", "c.vx"});
        // Answers are used in order: the Shift+Delete question gets No, and the menu command's
        // question gets Yes.
        m_prompt.answers = {false, true};
        // Shift+Delete reaches the same question as the menu command. After No, the rows, the
        // records and the files on disk all stay.
        QTest::keyClick(view(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(names(), QStringList({"..", "sub", "a.bin", "b.txt", "c.vx"}));
        QCOMPARE(window().localListing().size(), 5u);
        QCOMPARE(trashed(), QStringList());
        QVERIFY(QFile::exists(workPath("a.bin")) && QFile::exists(workPath("c.vx")) &&
                QFile::exists(workPath("sub/s.txt")));

        action("LocalDelete")->trigger();
        // Both questions used the many-entries form with the count 3.
        QCOMPARE(toQStrings(m_prompt.questions), QStringList(2, qtext(messages::TrashManyQuestion(3))));
        QCOMPARE(trashed(), QStringList({"a.bin", "c.vx", "sub"}));
        QCOMPARE(names(), QStringList({"..", "b.txt"}));
        QCOMPARE(window().localListing().size(), 2u);
        // Besides checking the view and the records, this confirms that on disk only b.txt is left
        // in the work folder.
        QCOMPARE(QDir(work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"b.txt"}));
        QCOMPARE(shownMessages(), QStringList());
    }

    void renameInPlaceNeverReplaces() {
        selectRows(view(), {".."}); // the folder above is never renamed
        action("LocalRename")->trigger();
        // With ".." selected the rename action opens no editor, or opens one that stays hidden.
        QVERIFY(!view()->findChild<QLineEdit*>() || !view()->findChild<QLineEdit*>()->isVisible());

        selectRows(view(), {"a.bin"});
        // Renaming to an existing name fails with the EEXIST reason. The row keeps its old name,
        // and b.txt still holds "b.txt", so nothing was replaced.
        editName("b.txt");
        QCOMPARE(shownMessages(),
                 QStringList({qtext(messages::RenameFailed("a.bin", "b.txt", SystemReason(EEXIST)))}));
        QCOMPARE(names(), QStringList({"..", "sub", "a.bin", "b.txt", "c.vx"}));
        QCOMPARE(QByteArray::fromStdString(readFile(m_home->operator/("b.txt"))), QByteArray("b.txt"));

        selectRows(view(), {"a.bin"});
        // Escape drops the edit. No rename happens and no message is added, so the count stays at
        // 1.
        editName("z.bin", Qt::Key_Escape);
        QCOMPARE(names(), QStringList({"..", "sub", "a.bin", "b.txt", "c.vx"}));
        QCOMPARE(shownMessages().size(), 1);

        selectRows(view(), {"a.bin"});
        editName("z.bin");
        // The row is renamed where it stands, between "sub" and b.txt, and is not moved to its
        // sorted place.
        QCOMPARE(names(), QStringList({"..", "sub", "z.bin", "b.txt", "c.vx"})); // not sorted again
        // The record is renamed as well, rather than a new record being added next to the old one.
        QVERIFY(record("z.bin") && !record("a.bin"));
        // z.bin holds "a.bin", so it is the same file under its new name.
        QCOMPARE(QByteArray::fromStdString(readFile(m_home->operator/("z.bin"))), QByteArray("a.bin"));
        QCOMPARE(shownMessages().size(), 1);
        // Later commands use the new name.
        selectRows(view(), {"z.bin"});
        action("LocalOpen")->trigger();
        QCOMPARE(m_opener.paths, QStringList({workPath("z.bin")}));
    }

    void createFolderDialogAndItsNames() {
        TCreateFolderFrm* dialog = child<TCreateFolderFrm>(window(), "CreateFolderFrm");
        QCOMPARE(dialog->windowTitle(), QStringLiteral("フォルダ作成"));
        // The dialog has a fixed design size of 293 by 85.
        QCOMPARE(dialog->size(), QSize(293, 85));
        QCOMPARE(dialog->findChild<QLabel*>()->text(),
                 QStringLiteral("作成するフォルダの名前の入力してください。"));
        QCOMPARE(dialog->OkButton->text(), QStringLiteral("作成"));
        QVERIFY(dialog->OkButton->isDefault());
        QCOMPARE(dialog->CancelButton->text(), QStringLiteral("キャンセル"));

        // Typed, then cancelled; the next show starts empty. An empty name
        // does nothing and shows nothing.
        const auto answerWith = [&](const QString& name, bool ok) {
            answerModal([=](QWidget*) {
                // Every time the dialog opens, its field must be empty, so text typed before a
                // cancel is not carried into the next show.
                QCOMPARE(dialog->FolderNameEdit->text(), QString());
                dialog->FolderNameEdit->insert(name);
                // Return presses the OK button, because that button is the dialog's default.
                if (ok)
                    QTest::keyClick(dialog->FolderNameEdit, Qt::Key_Return); // the default button
                else
                    QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
            });
            action("CreateFolder")->trigger();
        };
        answerWith("cancelled", false);
        // An empty name accepted with OK creates nothing and shows nothing.
        answerWith("", true);
        QCOMPARE(names(), QStringList({"..", "sub", "a.bin", "b.txt", "c.vx"}));
        QCOMPARE(shownMessages(), QStringList());

        answerWith("新しいフォルダ", true);
        // The new folder's row appears among the folders, before the files, and it exists on disk
        // as a folder.
        QCOMPARE(names(), QStringList({"..", "sub", "新しいフォルダ", "a.bin", "b.txt", "c.vx"}));
        QVERIFY(QFileInfo(workPath("新しいフォルダ")).isDir());

        // A name that already exists fails with the EEXIST reason in the create-folder message.
        answerWith("sub", true);
        QCOMPARE(shownMessages(),
                 QStringList({qtext(messages::CreateFolderFailed("sub", SystemReason(EEXIST)))}));
        QVERIFY(!QFile::exists(workPath("cancelled")));
    }
};

QTEST_MAIN(TestPcFileOperations)
#include "tst_pc_file_operations.moc"
