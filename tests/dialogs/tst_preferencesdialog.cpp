/*
 * Drives one shared options dialog through its list, its pages and its buttons, and compares the
 * outcome with the settings store. The dialog comes from instance() and outlives the single test,
 * so the page one test leaves current is still current in the next. Apart from the opening test,
 * tests that depend on a certain page therefore select it themselves. The store is emptied before
 * each test and the dialog hidden after it. Tests about OK and Cancel run the dialog modally
 * through execWhileOpen(), while tests that click or key through the list show it without a modal
 * loop.
 */
#include "PreferencesTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETNetworkingError.h"
#include "ETPreferencesABK.h"
#include "ETPreferencesDialog.h"
#include "ETPreferencesDockWidgets.h"
#include "ETPreferencesGeneral.h"
#include "ETPreferencesTab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>

#include <functional>

using namespace PreferencesTestSupport;

// The options dialog: its entries, which page it shows, and when it reads
// and writes the preference groups.
class TestPreferencesDialog : public QObject
{
    Q_OBJECT

    QString m_resources;

    static ETPreferencesDialog* dialog() { return ETPreferencesDialog::instance(); }

    static QWidget* currentPage() { return dialog()->pageStack()->currentWidget(); }

    // Runs the dialog modally; the action runs while it is open and must
    // close it.
    static int execWhileOpen(const std::function<void()>& action)
    {
        // The timer is queued before exec() and fires once the dialog's own event loop runs. If
        // the action leaves the dialog open, reject() ends exec(), so the test does not hang.
        QTimer::singleShot(0, dialog(), [action] {
            action();
            if (dialog()->isVisible())
                dialog()->reject();
        });
        return dialog()->exec();
    }

    // The dialog shown without running it modally, so that its list is laid
    // out.
    static void showDialog()
    {
        if (!dialog()->isVisible()) {
            dialog()->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog()));
        }
    }

    static void clickEntry(int row)
    {
        showDialog();
        QListView* list = dialog()->pageList();
        const QModelIndex entry = list->model()->index(row, 0);
        // The click goes to the viewport because an item view takes its mouse events there, and
        // visualRect() answers viewport coordinates. Both need the list to be laid out, hence
        // showDialog() first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    }

private slots:
    void initTestCase()
    {
        // Resources and edition are set up once, before the first test asks for the dialog, which
        // is then kept for the whole run.
        m_resources = useDemoResources();
        QVERIFY(!m_resources.isEmpty());
        useEdition(allProductLines());
    }

    // Only the store is reset here; the dialog keeps its current page and its size from the test
    // before.
    void init() { emptyStore(); }
    void cleanup() { dialog()->hide(); }

    // Runs first: only the creation selects a page.
    void opensOnTheWindowPage()
    {
        // Qt Test runs the slots in the order of their declaration, so this one has to stay the
        // first. After any test that calls showTab() or clicks an entry, another page could be
        // current.
        QCOMPARE(currentPage(), static_cast<QWidget*>(dialog()->page(ETPreferencesDialog::WindowsTab)));
        QCOMPARE(dialog()->pageList()->currentIndex().row(), 0);
        QCOMPARE(dialog()->windowTitle(), QStringLiteral("Optionen"));
        // Masked to the two flags of interest, as the window may carry further flags.
        QCOMPARE(dialog()->windowFlags() & (Qt::Dialog | Qt::WindowTitleHint), Qt::Dialog | Qt::WindowTitleHint);
    }

    void entriesAndTheirPages()
    {
        const auto* model = qobject_cast<QStandardItemModel*>(dialog()->pageList()->model());
        QVERIFY(model);
        const QStringList labels = {QStringLiteral("Fenster"),         QStringLiteral("Verzeichnisse"),
                                    QStringLiteral("Editor"),          QStringLiteral("Rahmen und Schatten"),
                                    QStringLiteral("Assistenten"),     QStringLiteral("Geschwindigkeit"),
                                    QStringLiteral("Bilder"),          QStringLiteral("Netzwerk"),
                                    QStringLiteral("Über...")};
        // Row and page id differ: row 0 carries id 2 and row 6 carries id 0. Labels and ids are
        // parallel lists, so a new entry needs a value at the same position in both.
        const QList<int> ids = {2, 7, 6, 8, 1, 4, 0, 5, 3};
        QCOMPARE(model->rowCount(), labels.size());
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStandardItem* entry = model->item(row);
            QCOMPARE(entry->text(), labels.at(row));
            QCOMPARE(entry->data(Qt::UserRole + 1).toInt(), ids.at(row));
            // The comparison is exact, so an entry that kept the default flags of QStandardItem,
            // which include editing and dragging, fails here.
            QCOMPARE(entry->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            QCOMPARE(entry->data(Qt::SizeHintRole).toSize(), QSize(160, 80));
            QVERIFY2(!entry->icon().isNull(), qPrintable(entry->text()));
            // The entry's page sits at the entry's row of the stack.
            QCOMPARE(dialog()->pageStack()->widget(row), static_cast<QWidget*>(dialog()->page(ids.at(row))));
        }
        QVERIFY(qobject_cast<ETPreferencesDockWidgets*>(dialog()->page(2)));
        QVERIFY(qobject_cast<ETPreferencesABK*>(dialog()->page(0)));
        // The ids come in ascending order, unlike the list rows above. OK writes the pages in this
        // order.
        QCOMPARE(dialog()->tabIds(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }

    // Pages 0 and 2 only set editor values; the editor pages written after
    // them store the whole group, so written in list order those values
    // would be lost.
    void okWritesThePagesInTabIdOrder()
    {
        // Nothing is stored for the key yet, so the "0" found later can only come from this run.
        QCOMPARE(stored(QStringLiteral("ABK")), QString());
        const int result = execWhileOpen([] {
            auto* images = qobject_cast<ETPreferencesABK*>(dialog()->page(ETPreferencesDialog::ImagesTab));
            // With an empty store the box starts checked, which makes unchecking it a real change.
            QVERIFY(images->correctionBox()->isChecked());
            images->correctionBox()->setChecked(false);
            auto* windows = qobject_cast<ETPreferencesDockWidgets*>(dialog()->page(ETPreferencesDialog::WindowsTab));
            for (int group : {28, 29, 30, 31})
                windows->toolBarGroupBox(group)->setChecked(group == 30);
            // The click closes the dialog, so execWhileOpen() finds it hidden and its reject()
            // does not turn the result into Rejected.
            dialog()->okButton()->click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(stored(QStringLiteral("ABK")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("MenuedActions")), QStringLiteral("30"));
    }

    void cancelStoresNothingAndTheNextOpeningShowsTheStore()
    {
        const QString folder = ETConfigGeneral::instance()->directorySave();
        // The whole store file is kept as bytes, so that a write of some other setting shows up
        // too, not just one of the two values edited below.
        const QByteArray before = storeFile();
        const int result = execWhileOpen([] {
            auto* folders = qobject_cast<ETPreferencesGeneral*>(dialog()->page(ETPreferencesDialog::FoldersTab));
            folders->dataFolderField()->setText(QStringLiteral("/nirgendwo"));
            auto* images = qobject_cast<ETPreferencesABK*>(dialog()->page(ETPreferencesDialog::ImagesTab));
            images->correctionBox()->setChecked(false);
            dialog()->cancelButton()->click();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(storeFile(), before);
        // The configuration object in memory must be as untouched as the file.
        QCOMPARE(ETConfigGeneral::instance()->directorySave(), folder);

        QString shownFolder;
        bool shownCorrection = false;
        // The second opening presses no button, so execWhileOpen() closes it. Capturing by
        // reference works because exec() returns only after the action has filled both locals.
        execWhileOpen([&] {
            shownFolder = qobject_cast<ETPreferencesGeneral*>(dialog()->page(ETPreferencesDialog::FoldersTab))
                              ->dataFolderField()
                              ->text();
            shownCorrection = qobject_cast<ETPreferencesABK*>(dialog()->page(ETPreferencesDialog::ImagesTab))
                                  ->correctionBox()
                                  ->isChecked();
        });
        // The field shows an absolute path, so the configured folder is made absolute before the
        // two are compared.
        QCOMPARE(shownFolder, QDir(folder).absolutePath());
        QVERIFY(shownCorrection);
    }

    void clickingAnEntryRaisesItsPage()
    {
        // clickEntry() takes list rows, not page ids: row 2 is the editor page with id 6, row 8
        // the "Über..." page with id 3.
        clickEntry(2);
        QCOMPARE(currentPage(), static_cast<QWidget*>(dialog()->page(ETPreferencesDialog::EditorTab)));
        clickEntry(8);
        QCOMPARE(currentPage(), static_cast<QWidget*>(dialog()->page(ETPreferencesDialog::AboutTab)));
    }

    void showTabMakesTheNetworkPageCurrentAndVisible()
    {
        showDialog();
        // Nine entries of 80 pixels need 720 in a single column. In a window this low, row 7 would
        // lie outside the view unless showTab() scrolls to it.
        dialog()->resize(400, 300);
        clickEntry(1);
        QCOMPARE(currentPage(), static_cast<QWidget*>(dialog()->page(ETPreferencesDialog::FoldersTab)));
        dialog()->showTab(ETPreferencesDialog::NetworkTab);
        QCOMPARE(currentPage(), static_cast<QWidget*>(dialog()->page(ETPreferencesDialog::NetworkTab)));
        QListView* list = dialog()->pageList();
        QCOMPARE(list->currentIndex().row(), 7);
        // Intersecting is enough: the entry may be partly cut off, but not wholly out of view.
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
    }

    void anIdWithoutAPageChangesNothing()
    {
        // A known page is selected first, so that "nothing changed" can be told for both the stack
        // and the list.
        dialog()->showTab(ETPreferencesDialog::EditorTab);
        dialog()->showTab(42);
        QCOMPARE(currentPage(), static_cast<QWidget*>(dialog()->page(ETPreferencesDialog::EditorTab)));
        QCOMPARE(dialog()->pageList()->currentIndex().row(), 2);
    }

    // Changing the network settings after a network error opens the dialog
    // on "Netzwerk", whatever was shown last.
    void networkErrorOpensTheNetworkPage()
    {
        // Starting on another page proves that the error handling itself switches to "Netzwerk".
        dialog()->showTab(ETPreferencesDialog::BorderAndShadowTab);
        ZelkScriptedRequester scripted;
        // The answers are used in order: Yes goes to the question, and the escape key closes the
        // options dialog that follows.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                 << ZelkScriptedRequester::Answer::escapeKey();
        QWidget* shown = nullptr;
        // The page is noted while the dialog is being requested. The kind check leaves out the
        // question that comes before it.
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request& request) {
            if (request.kind == ZelkScriptedRequester::Request::Dialog)
                shown = currentPage();
        });
        // askRetry() still answers true although the options dialog was left with the escape key.
        QVERIFY(ETNetworkingError(0).askRetry(nullptr));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.lastRequest().className, QStringLiteral("ETPreferencesDialog"));
        QCOMPARE(shown, static_cast<QWidget*>(dialog()->page(ETPreferencesDialog::NetworkTab)));
        QVERIFY(scripted.errors().isEmpty());
    }

    void movingTheCurrentEntryByKeysRaisesNoPage()
    {
        showDialog();
        // showTab() moves stack and list together to row 0, so a later difference between them
        // comes from the keys alone.
        dialog()->showTab(ETPreferencesDialog::WindowsTab);
        QListView* list = dialog()->pageList();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Right);
        // Two directions are pressed, and it is enough that one of them moves the current entry.
        // Without this check the test would also pass if the keys did nothing.
        QVERIFY(list->currentIndex().row() > 0);
        QCOMPARE(currentPage(), static_cast<QWidget*>(dialog()->page(ETPreferencesDialog::WindowsTab)));
    }

    void cancelStandsLeftOfOkUnlessOkComesFirst_data()
    {
        QTest::addColumn<bool>("okFirst");
        QTest::addColumn<int>("okColumn");
        QTest::addColumn<int>("cancelColumn");
        QTest::newRow("this build: Cancel first") << false << 3 << 2;
        QTest::newRow("OK first") << true << 2 << 3;
    }
    void cancelStandsLeftOfOkUnlessOkComesFirst()
    {
        QFETCH(bool, okFirst);
        QFETCH(int, okColumn);
        QFETCH(int, cancelColumn);
        // Both orders are first tried on a bare grid, which needs no dialog built for either of
        // them.
        QWidget host;
        auto* grid = new QGridLayout(&host);
        auto* ok = new QPushButton(QStringLiteral("Ok"), &host);
        auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), &host);
        ETPreferencesDialog::placeButtons(grid, ok, cancel, okFirst);
        int row = 0, column = 0, rows = 0, columns = 0;
        // getItemPosition() fills four values, of which only row and column matter here.
        grid->getItemPosition(grid->indexOf(ok), &row, &column, &rows, &columns);
        QCOMPARE(row, 1);
        QCOMPARE(column, okColumn);
        grid->getItemPosition(grid->indexOf(cancel), &row, &column, &rows, &columns);
        QCOMPARE(column, cancelColumn);

        // The shared dialog exists in one button order only. The data row with the other order
        // ends here; the matching one goes on to check the real buttons.
        if (okFirst != ETAppearanceConfig::okButtonFirst())
            return;
        auto* dialogGrid = qobject_cast<QGridLayout*>(dialog()->layout());
        dialogGrid->getItemPosition(dialogGrid->indexOf(dialog()->okButton()), &row, &column, &rows, &columns);
        QCOMPARE(row, 1);
        QCOMPARE(column, okColumn);
        dialogGrid->getItemPosition(dialogGrid->indexOf(dialog()->cancelButton()), &row, &column, &rows, &columns);
        QCOMPARE(column, cancelColumn);
        QCOMPARE(dialog()->okButton()->text(), QStringLiteral("Ok"));
        QCOMPARE(dialog()->cancelButton()->text(), QStringLiteral("Abbrechen"));
    }

    void threeWayChoices_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("mapped");
        QTest::newRow("ask") << 0 << 0;
        QTest::newRow("yes") << 1 << 1;
        QTest::newRow("no") << 2 << 2;
        // Values other than 1 and 2 fall back to 0, "ask": 5 does, and so does -1, the index of a
        // combo box without a selection.
        QTest::newRow("out of range") << 5 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void threeWayChoices()
    {
        QFETCH(int, value);
        QFETCH(int, mapped);
        // One table serves both directions because the mapping is its own inverse for 0 to 2.
        QCOMPARE(ETPreferencesTab::comboIndexToChoice(value), mapped);
        QCOMPARE(ETPreferencesTab::choiceToComboIndex(value), mapped);
    }
};

ZELK_TEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
