// What a user sees of the window and its dialogs, as the program sets the
// application up: exact captions, the About box's place, plain message boxes,
// the connection picture in colour while the window is disabled, Qt's
// standard texts in Japanese, and the file views' rows and cut cells.

#include "window_rig.h"

#include "ferrymate/link/dialogs/comm_setting_frm.h"
#include "ferrymate/link/dialogs/connecting_frm.h"
#include "ferrymate/link/dialogs/os_progress_frm.h"
#include "ferrymate/link/dialogs/progress_frm.h"
#include "ferrymate/listing/view/file_view_delegate.h"
#include "ferrymate/operations/dialogs/date_time_setting_frm.h"
#include "ferrymate/operations/dialogs/send_info_frm.h"
#include "ferrymate/operations/dialogs/set_info_frm.h"
#include "ferrymate/window/about_frm.h"
#include "ferrymate/window/application_setup.h"
#include "ferrymate/window/clickable_picture.h"
#include "ferrymate/window/create_folder_frm.h"
#include "ferrymate/window/main_frm.h"
#include "ferrymate/window/message_box_prompt.h"
#include "ferrymate/window/pf_about_frm.h"
#include "ferrymate/window/pictures.h"
#include "ferrymate/window/protocol_log_view.h"
#include "ferrymate/window/status_panels.h"
#include "tests/support/named_child.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace pf;
using namespace pf::test;

namespace {

// Texts are collected in the menu's own order, including empty texts of separators.
QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

} // namespace

class TestWindowLooks : public WindowFixture {
    Q_OBJECT

  private:
    // This is set once for the whole run. Only the Japanese test checks it, so the other tests
    // still run when the translations are missing.
    bool m_translated = false;

  private slots:
    // One folder for every test: each window starts where the one before
    // was closed.
    void initTestCase() {
        // The application is set up once before any window exists. The returned flag tells whether
        // Qt's Japanese translations were loaded.
        m_translated = SetUpApplication(*qApp);
        // The fixture is started once for the whole run, not per test, so every test shares the
        // same folder and settings.
        startFixture();
    }
    void cleanupTestCase() { stopFixture(); }

    void captionsAreExactlyTheirOwn() {
        // The returned pointer owns the window, so the window is closed when it goes out of scope
        // at the end of the test.
        auto window = newWindow();
        const std::pair<QWidget*, QString> windows[] = {
            {window.get(), "Ferrymate"},
            {child<TCommSettingFrm>(*window, "CommSettingFrm"), "通信設定"},
            {child<TConnectingFrm>(*window, "ConnectingFrm"), "接続中"},
            {child<TAboutFrm>(*window, "AboutFrm"), "Ferrymateについて"},
            {child<TPFAboutFrm>(*window, "PFAboutFrm"), "カートリッジ情報"}};
        for (const auto& [widget, caption] : windows)
            QCOMPARE(widget->windowTitle(), caption);
        // The window system appends a display name, once set, to every other
        // caption ("通信設定 — Ferrymate"): the program sets none, so the name
        // shown is the application's own and follows it.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Ferrymate"));
        // The name is put back before the comparison, because a failing QCOMPARE returns at once
        // and would otherwise leave "probe" set for later tests.
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        const QString followed = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(QStringLiteral("Ferrymate"));
        QCOMPARE(followed, QStringLiteral("probe"));
    }

    // The program's dialogs are fixed in size and have neither a minimise
    // nor a maximise button; only the settings dialog asks for a close box.
    void dialogsHaveNoMinimiseOrMaximise() {
        auto window = newWindow();
        const QDialog* dialogs[] = {child<TAboutFrm>(*window, "AboutFrm"),
                                    child<TPFAboutFrm>(*window, "PFAboutFrm"),
                                    child<TCommSettingFrm>(*window, "CommSettingFrm"),
                                    child<TProgressFrm>(*window, "ProgressFrm"),
                                    child<TSendInfoFrm>(*window, "SendInfoFrm"),
                                    child<TConnectingFrm>(*window, "ConnectingFrm"),
                                    child<TOSProgressFrm>(*window, "OSProgressFrm"),
                                    child<TCreateFolderFrm>(*window, "CreateFolderFrm"),
                                    child<TDateTimeSettingFrm>(*window, "DateTimeSettingFrm"),
                                    child<TSetInfoFrm>(*window, "SetInfoFrm")};
        for (const QDialog* dialog : dialogs) {
            const Qt::WindowFlags flags = dialog->windowFlags();
            // Neither a minimise nor a maximise hint may be present on any of the ten dialogs.
            QVERIFY2(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)),
                     qPrintable(dialog->objectName()));
            // CustomizeWindowHint makes the window system use only the hints that are set, instead
            // of its default buttons.
            QVERIFY2(flags & Qt::CustomizeWindowHint, qPrintable(dialog->objectName()));
            // Comparing the two booleans checks both directions: the settings dialog must have a
            // close button, and every other dialog must not.
            QVERIFY2(bool(flags & Qt::WindowCloseButtonHint) ==
                         (dialog == child<TCommSettingFrm>(*window, "CommSettingFrm")),
                     qPrintable(dialog->objectName()));
        }
        // The dialog is shown so its size constraints are in force. A fixed size then shows up as
        // an equal minimum and maximum.
        child<TSendInfoFrm>(*window, "SendInfoFrm")->show();
        QCOMPARE(child<TSendInfoFrm>(*window, "SendInfoFrm")->minimumSize(),
                 child<TSendInfoFrm>(*window, "SendInfoFrm")->maximumSize());
        child<TSendInfoFrm>(*window, "SendInfoFrm")->hide();
    }

    // A status panel too narrow for its text shows the whole text as its
    // tooltip (a checksum of 64 digits), a panel that holds it none.
    void statusPanelsShowCutTextAsTooltip() {
        auto window = newWindow();
        // The 64 checksum digits make the text wider than the first panel can show.
        const QString line =
            QStringLiteral("backup.bin：65,536 バイト SHA-256 ") + QString(64, QLatin1Char('a'));
        child<StatusPanels>(*window, "StatusBar")->setPanelText(0, line);
        auto* panel = child<QLabel>(*child<StatusPanels>(*window, "StatusBar"), "Panel0");
        QVERIFY(panel);
        QCOMPARE(panel->toolTip(), line);
        // A text that fits clears the tooltip that the longer text had set.
        child<StatusPanels>(*window, "StatusBar")->setPanelText(0, QStringLiteral("0バイト"));
        QCOMPARE(panel->toolTip(), QString());
    }

    void aboutBoxesAreCentredOnTheScreen() {
        auto window = newWindow();
        // The main window is moved to the corner, so a box centred on its parent would fail the
        // check against the screen's centre.
        window->move(20, 30); // the main window's own centre is elsewhere
        const QRect screen = window->screen()->availableGeometry();
        // Both pointers are cast to QDialog* so the braced list has a single element type.
        for (QDialog* box : {static_cast<QDialog*>(child<TAboutFrm>(*window, "AboutFrm")),
                             static_cast<QDialog*>(child<TPFAboutFrm>(*window, "PFAboutFrm"))}) {
            QRect shown;
            answerModal([&](QWidget* modal) {
                shown = modal->frameGeometry();
                static_cast<QDialog*>(modal)->accept();
            });
            // exec blocks until the handler accepts the box, and the handler records the frame
            // geometry while the box is on screen.
            box->exec();
            // A tolerance of 2 pixels allows for rounding when the box or the screen has an odd
            // size.
            QVERIFY2(qAbs(shown.center().x() - screen.center().x()) <= 2 &&
                         qAbs(shown.center().y() - screen.center().y()) <= 2,
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                    .arg(box->objectName())
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
        }
    }

    // Messages, errors and questions: one plain box, captioned "Ferrymate".
    void messageBoxesArePlain_data() {
        // The value of `kind` picks the prompt call: 0 is message, 1 is reportError, 2 is
        // askYesNo, 3 is confirm.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::newRow("message") << 0 << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        QTest::newRow("error") << 1 << int(QMessageBox::Ok) << int(QMessageBox::Ok);
        // A question defaults to No and a confirmation defaults to Yes, which is what the prompt's
        // return value is checked against below.
        QTest::newRow("question") << 2 << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
        QTest::newRow("confirmation")
            << 3 << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes);
    }
    void messageBoxesArePlain() {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        MessageBoxPrompt prompt;
        QMessageBox::Icon icon = QMessageBox::Critical;
        QString caption;
        QString text;
        int shownButtons = 0;
        int shownDefault = 0;
        int width = 0;
        int needed = 0;
        answerModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            width = box->width();
            // The width the caption needs in the box's font is measured inside the handler, while
            // the box and its font are still there.
            needed = MessageBoxWidthFor(box->windowTitle(), box->font());
            icon = box->icon();
            caption = box->windowTitle();
            text = box->text();
            shownButtons = int(box->standardButtons());
            // The default push button is mapped back to its standard-button value, so it can be
            // compared with the data column as an int.
            shownDefault = int(box->standardButton(box->defaultButton()));
            // Clicking the default button gives the default answer. That is false from askYesNo
            // and true from confirm.
            box->defaultButton()->click();
        });
        // A short text: the box is still wide enough for its caption.
        const QString said = QStringLiteral("接続中");
        const std::string saying = said.toStdString();
        if (kind == 0)
            prompt.message(saying);
        else if (kind == 1)
            prompt.reportError(saying);
        else if (kind == 2)
            QVERIFY(!prompt.askYesNo("Ferrymate", saying));
        else
            QVERIFY(prompt.confirm(saying));
        // Every kind, including an error, shows no icon.
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(caption, QStringLiteral("Ferrymate"));
        QCOMPARE(text, said);
        QCOMPARE(shownButtons, buttons);
        QCOMPARE(shownDefault, defaultButton);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    void connectionPictureKeepsItsColoursWhileDisabled() {
        auto window = newWindow();
        // Disabling the central widget also disables the picture inside it, the same state the
        // window is in while a command runs.
        window->centralWidget()->setEnabled(false); // as every command does
        QVERIFY(!child<ClickablePicture>(*window, "MegButton")->isEnabled());
        // The widget is rendered while disabled and compared at three points with the picture
        // itself. Any greying from the disabled state would change those pixels.
        const QImage shown = child<ClickablePicture>(*window, "MegButton")->grab().toImage();
        const QImage picture = connectionPicture(ConnectionPicture::Disconnected).toImage();
        QCOMPARE(shown.size(), picture.size());
        for (const QPoint at : {QPoint(3, 3), QPoint(25, 44), QPoint(46, 20)})
            QCOMPARE(shown.pixelColor(at), picture.pixelColor(at));
    }

    void standardDialogsAndMenusSpeakJapanese() {
        // When the translations are missing, the test fails with a message instead of checking
        // English texts.
        QVERIFY2(m_translated, "Qt's Japanese translations (qtbase_ja) are not installed");
        auto window = newWindow();
        // The standard context menu is a new menu that the caller owns, so the unique_ptr deletes
        // it.
        std::unique_ptr<QMenu> logMenu(
            child<ProtocolLogView>(*window, "ProtocolMonitor")->createStandardContextMenu());
        QVERIFY2(actionTexts(*logMenu).filter(QStringLiteral("コピー")).size() == 1,
                 qPrintable(actionTexts(*logMenu).join('|')));
        QVERIFY(actionTexts(*logMenu).filter(QStringLiteral("すべてを選択")).size() == 1);

        QString saveButton;
        QString cancelButton;
        answerModal([&](QWidget* modal) {
            auto* buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // If the file dialog has no standard Save button, the first button's text is used
            // instead.
            saveButton = buttons->button(QDialogButtonBox::Save)
                             ? buttons->button(QDialogButtonBox::Save)->text()
                             : buttons->buttons().front()->text();
            cancelButton = buttons->button(QDialogButtonBox::Cancel)->text();
            static_cast<QDialog*>(modal)->reject();
        });
        // The log-save command opens a save dialog, and the handler rejects it after reading the
        // button texts.
        window->LogSaveClick();
        QVERIFY2(saveButton.contains(QStringLiteral("保存")), qPrintable(saveButton));
        QVERIFY2(cancelButton.contains(QStringLiteral("キャンセル")), qPrintable(cancelButton));
    }

    // Rows are as high as the icons even when the name column is scrolled
    // out of sight while the view is filled anew.
    void rowsFitTheirIconsAfterScrollingSideways() {
        QTreeWidget view;
        view.setItemDelegate(new FileViewDelegate(&view));
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        view.setIconSize(QSize(16, 16));
        // An 8-pixel font makes text rows lower than the 16-pixel icons, so a correct row height
        // has to come from the icon.
        QFont small = view.font(); // text rows lower than the 16-pixel icons
        small.setPixelSize(8);
        view.setFont(small);
        view.setHeaderLabels({QStringLiteral("名前"), QStringLiteral("日付")});
        auto* row =
            new QTreeWidgetItem(QStringList{QStringLiteral("a.vx"), QStringLiteral("2026-12-12 16:00")});
        row->setIcon(0, QIcon(fileImage()));
        view.addTopLevelItem(row);
        view.resize(200, 150);
        view.show();
        view.setColumnWidth(0, 100);
        // The 900-pixel date column makes the content wider than the 200-pixel view, so it can
        // scroll sideways.
        view.setColumnWidth(1, 900);
        QCoreApplication::processEvents();
        // The view is scrolled fully right and laid out again. The row heights are then measured
        // while the name column with the icon is off screen.
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        view.doItemsLayout(); // rows measured anew, as after a fill
        // This confirms that the name column ends at or before the left edge of the viewport.
        QVERIFY(view.header()->sectionViewportPosition(0) + view.columnWidth(0) <= 0); // names out of sight
        view.horizontalScrollBar()->setValue(0);
        // After scrolling back, the row must still be at least as high as the icon.
        QVERIFY(view.visualItemRect(row).height() >= view.iconSize().height());
    }

    // At the design size the PC list has no room for long names, yet every
    // date and size stays whole.
    void datesAndSizesAreNeverCut() {
        // The file lives in the shared folder and has a long name, and its 5242880 bytes are
        // expected to appear as "5,242,880".
        QFile big(m_folder->filePath(QStringLiteral("a-rather-long-file-name-for-the-list.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(5242880));
        big.close();
        auto window = newWindow();
        child<QLineEdit>(*window, "LocalDirEdit")->setText(m_folder->path());
        // Refreshing reads the folder now in the edit box, without pressing Enter.
        window->LocalFileListRefreshClick();
        QTreeWidget* view = child<QTreeWidget>(*window, "LocalFileView");
        QCoreApplication::processEvents();
        auto* delegate = qobject_cast<FileViewDelegate*>(view->itemDelegate());
        QVERIFY(delegate);
        // The option is filled in as the view would fill it for painting. Only its rect changes
        // from cell to cell.
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.widget = view;
        bool nameCut = false;
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            for (int column = 0; column < 3; ++column) {
                const QModelIndex cell = view->model()->index(row, column);
                option.rect = view->visualRect(cell);
                // cutText returns the whole text of a cell that is too narrow to show it, and an
                // empty string when the text fits.
                const QString cut = delegate->cutText(option, cell);
                if (column == 0)
                    nameCut = nameCut || !cut.isEmpty();
                else
                    QVERIFY2(cut.isEmpty(), qPrintable(cut));
            }
        // At least one name must be cut, so the check runs at a width where cutting really
        // happens.
        QVERIFY(nameCut); // the long name gave way, and shows as a tooltip
        QVERIFY(view->findItems(QStringLiteral("5,242,880"), Qt::MatchExactly, 1).size() == 1);
    }

    void aCutCellShowsItsWholeTextAsTooltip() {
        QTreeWidget view;
        auto* delegate = new FileViewDelegate(&view);
        view.setItemDelegate(delegate);
        view.setRootIsDecorated(false);
        // The last section is not stretched, so the set width is the width the cell really has.
        view.header()->setStretchLastSection(false);
        view.setHeaderLabels({QStringLiteral("日付")});
        view.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("2026-12-12 16:00:00")}));
        view.resize(400, 200);
        view.show();
        const QModelIndex cell = view.model()->index(0, 0);
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.widget = &view;
        for (const auto& [width, expected] :
             {std::pair{300, QString()}, std::pair{40, QStringLiteral("2026-12-12 16:00:00")}}) {
            view.setColumnWidth(0, width);
            option.rect = view.visualRect(cell);
            QCOMPARE(delegate->cutText(option, cell), expected);
        }
    }
};

QTEST_MAIN(TestWindowLooks)
#include "tst_window_looks.moc"
