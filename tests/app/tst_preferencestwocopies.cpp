// Two copies of the program share one settings store. While this window
// runs, the other copy stores a changed option; then the user changes an
// option on another page of this window's "Einstellungen..." and presses
// OK: the other copy's change stays in the store, this window's is stored.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "PreferencesDialogSupport.h"
#include "ZelkTest.h"

#include "../config/PreferenceTestSupport.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETPreferencesDialog.h"
#include "ETPreferencesDockWidgets.h"
#include "ETPreferencesEditor.h"

#include <QCheckBox>

class TestPreferencesTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void theOtherCopysChangeStays_data()
    {
        QTest::addColumn<QString>("otherKey");
        QTest::addColumn<bool>("otherEditor");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("ownKey");
        QTest::newRow("help grid of the other copy, file names here")
            << QStringLiteral("helplinesInEditor") << true << QStringLiteral("Fenster")
            << QStringLiteral("showFilenamesInBrowser");
        QTest::newRow("file names of the other copy, help grid here")
            << QStringLiteral("showFilenamesInBrowser") << false << QStringLiteral("Editor")
            << QStringLiteral("helplinesInEditor");
    }
    void theOtherCopysChangeStays()
    {
        QFETCH(QString, otherKey);
        QFETCH(bool, otherEditor);
        QFETCH(QString, page);
        QFETCH(QString, ownKey);
        // What this window holds for the other copy's option; the other copy
        // stores the opposite meanwhile.
        const bool held = otherEditor ? ETConfigEditor::instance()->helplinesInEditor()
                                      : ETConfigGeneral::instance()->showFilenamesInBrowser();
        PreferenceTestSupport::put(otherKey, held ? QStringLiteral("0") : QStringLiteral("1"));

        bool own = false;
        const QString failure = PreferencesDialogTest::run(page, [&](QWidget* widget) {
            QCheckBox* box = nullptr;
            if (auto* windows = qobject_cast<ETPreferencesDockWidgets*>(widget))
                box = windows->fileNamesBox();
            else if (auto* editor = qobject_cast<ETPreferencesEditor*>(widget))
                box = editor->gridBox();
            if (!box)
                return;
            PreferencesDialogTest::clickIndicator(box);
            own = box->isChecked();
            ZelkTest::shot(widget->window(), QStringLiteral("preferences-two-copies-%1").arg(page));
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(PreferenceTestSupport::stored(otherKey).toString(), held ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(PreferenceTestSupport::stored(ownKey).toString(), own ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

ZELK_TEST_MAIN(TestPreferencesTwoCopies)
#include "tst_preferencestwocopies.moc"
