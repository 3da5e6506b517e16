// The tool-bar groups of the options page "Fenster" ("Allgemeine
// Bearbeitungsfunktionen", "Funktionen zur Rahmenbearbeitung", "Funktionen
// zur Bildbearbeitung", "Funktionen zur Textbearbeitung") as a user changes
// them with a book open in the editor, together with settings of other
// pages: OK closes the dialog, the editor's tool bars follow at once and
// every page's settings are stored.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "PreferencesDialogSupport.h"
#include "ZelkTest.h"

#include "../config/PreferenceTestSupport.h"
#include "ETActionRegistry.h"
#include "ETPreferencesDialog.h"
#include "ETPreferencesDockWidgets.h"
#include "ETPreferencesEditor.h"

#include <QSpinBox>
#include <QToolBar>

namespace {

// Whether the action shows in one of the main window's tool bars.
bool toolBarsShow(int actionType)
{
    QAction* action = ETActionRegistry::instance()->getAction(actionType);
    for (QObject* holder : action->associatedObjects()) {
        auto* bar = qobject_cast<QToolBar*>(holder);
        if (bar && bar->window() == ETRoot::mainWindow())
            return true;
    }
    return false;
}

} // namespace

class TestPreferencesToolBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    // On the start page, before the editor was first shown: OK closes the
    // dialog and stores the group; the editor shown afterwards has its tool
    // bars so.
    void changedGroupBeforeTheEditorShows()
    {
        QVERIFY(!EditorWindow::view());
        const QString failure = PreferencesDialogTest::run(QStringLiteral("Fenster"), [](QWidget* widget) {
            if (auto* windows = qobject_cast<ETPreferencesDockWidgets*>(widget)) {
                if (windows->toolBarGroupBox(31)->isChecked())
                    PreferencesDialogTest::clickIndicator(windows->toolBarGroupBox(31));
            }
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(!PreferenceTestSupport::stored(QStringLiteral("MenuedActions")).toString().split(QLatin1Char(',')).contains(
            QStringLiteral("31")));
        ZelkScriptedRequester scripted;
        AppTest::scriptLeavingEditor(scripted);
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(toolBarsShow(17));
        QVERIFY(!toolBarsShow(149));
        // Back to the folded group for the rows below.
        const QString folded = PreferencesDialogTest::run(QStringLiteral("Fenster"), [](QWidget* widget) {
            if (auto* windows = qobject_cast<ETPreferencesDockWidgets*>(widget))
                PreferencesDialogTest::clickIndicator(windows->toolBarGroupBox(31));
        });
        QVERIFY2(folded.isEmpty(), qPrintable(folded));
        QVERIFY(toolBarsShow(149));
    }

    // Each group unfolded, then folded again: its own tools in the tool bar
    // in place of its menu, and back; the help grid and its spacing set on
    // the page "Editor" in the same opening are stored with it.
    void changedGroupsAreStoredWithEveryPage_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("menuAction");
        QTest::addColumn<int>("ownAction");
        QTest::newRow("Allgemeine Bearbeitungsfunktionen") << 28 << 146 << 28;
        QTest::newRow("Funktionen zur Rahmenbearbeitung") << 29 << 147 << 70;
        QTest::newRow("Funktionen zur Bildbearbeitung") << 30 << 148 << 10;
        QTest::newRow("Funktionen zur Textbearbeitung") << 31 << 149 << 17;
    }
    void changedGroupsAreStoredWithEveryPage()
    {
        QFETCH(int, group);
        QFETCH(int, menuAction);
        QFETCH(int, ownAction);
        QVERIFY(toolBarsShow(menuAction));
        QVERIFY(!toolBarsShow(ownAction));
        for (const bool folded : {false, true}) {
            const int spacing = folded ? 7 : 12 + group;
            const QString failure = PreferencesDialogTest::run(QStringLiteral("Fenster"), [&](QWidget* widget) {
                auto* windows = qobject_cast<ETPreferencesDockWidgets*>(widget);
                if (!windows)
                    return;
                PreferencesDialogTest::clickIndicator(windows->toolBarGroupBox(group));
                auto* dialog = qobject_cast<ETPreferencesDialog*>(widget->window());
                PreferencesDialogTest::raisePage(dialog, QStringLiteral("Editor"));
                auto* editor = qobject_cast<ETPreferencesEditor*>(dialog->pageStack()->currentWidget());
                if (!editor)
                    return;
                if (!editor->gridBox()->isChecked())
                    PreferencesDialogTest::clickIndicator(editor->gridBox());
                PreferencesDialogTest::type(editor->gridSpacingBox()->findChild<QLineEdit*>(),
                                            QString::number(spacing));
                ZelkTest::shot(dialog, QStringLiteral("preferences-toolbars-%1-%2").arg(group).arg(folded));
            });
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QCOMPARE(toolBarsShow(menuAction), folded);
            QCOMPARE(toolBarsShow(ownAction), !folded);
            const QStringList stored =
                PreferenceTestSupport::stored(QStringLiteral("MenuedActions")).toString().split(QLatin1Char(','));
            QCOMPARE(stored.contains(QString::number(group)), folded);
            QCOMPARE(PreferenceTestSupport::stored(QStringLiteral("gridspacing")).toInt(), spacing);
        }
        AppTest::windowShot(QStringLiteral("preferences-toolbars-editor-%1").arg(group));
    }
};

ZELK_TEST_MAIN(TestPreferencesToolBars)
#include "tst_preferencestoolbars.moc"
