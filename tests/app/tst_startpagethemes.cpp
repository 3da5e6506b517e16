// The theme banners of the demo start page's side "Fotobücher" as a new
// user meets them: a click on a banner starts a photo book of that theme
// in the editor, as the banner says.
// With ZELK_SCREENSHOTS set, the start page and the editor are saved there.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETConfigEditor.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPushButton.h"
#include "ETRoot.h"
#include "ETTheme.h"

#include <QMainWindow>

class TestStartPageThemes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        // The assistant's own questions are another test's.
        ETConfigEditor::instance()->setEnableAssistant(false);
    }

    void bannerStartsItsThemeBook_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("Hochzeit") << QStringLiteral("hochzeit");
        QTest::newRow("Urlaub am Meer") << QStringLiteral("meer");
    }
    void bannerStartsItsThemeBook()
    {
        QFETCH(QString, theme);
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::showStartTab(0, 0));
        }
        ETPushButton* banner = AppTest::startButton(QStringLiteral("BKQ6: ") + theme);
        QVERIFY(banner && banner->isVisible());
        AppTest::windowShot(QStringLiteral("start-page-themes"));

        ZelkScriptedRequester scripted;
        QTest::mouseClick(banner, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book);
        QCOMPARE(book->productType().name(), QStringLiteral("BKQ6"));
        QCOMPARE(book->theme().id(), theme);
        AppTest::windowShot(QStringLiteral("start-page-theme-%1").arg(theme));
    }
};

ZELK_TEST_MAIN(TestStartPageThemes)
#include "tst_startpagethemes.moc"
