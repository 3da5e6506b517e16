#include "ZelkTest.h"

#include "AppTestSupport.h"
#include "EditorFirstUseSupport.h"

#include "ETPhotoFunModel.h"
#include "ETProgramStartHandler.h"
#include "ETTemplateSelectionControllerLayouts.h"

// A project named on the command line opens as the start ends: the editor,
// not made for the start page, is built then, in its place, and shows it.
class TestEditorProjectAtStart : public QObject
{
    Q_OBJECT

private slots:
    void projectOfTheCommandLineOpensInTheEditor()
    {
        QVERIFY(!AppTest::setUpDemoResources().isEmpty());
        const QString projects = ZelkTest::makeTempDir(QStringLiteral("projects"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("app/projects")), projects));
        const QString album = projects + QStringLiteral("/Album.qpt");
        ETProgramStartHandler::instance()->handleArguments({album});
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        const QString absent = EditorFirstUse::editorAbsent();
        QVERIFY2(absent.isEmpty(), qPrintable(absent));

        // What the program does right after the start.
        QVERIFY(ETProgramStartHandler::instance()->start());
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        const QString inPlace = EditorFirstUse::editorInPlace();
        QVERIFY2(inPlace.isEmpty(), qPrintable(inPlace));
        ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(book);
        QCOMPARE(book->fileInfo().absoluteFilePath(), QFileInfo(album).absoluteFilePath());
        QCOMPARE(ETApplicationController::instance()->modeStack()->currentWidget(),
                 ETApplicationController::instance()->programMode(ProgramModeEditor)->widget());
        QCOMPARE(ETTemplateSelectionControllerLayouts::instance()->productType().id(), book->productType().id());
        QVERIFY(ETDockWidgetManager::instance()->isDockWidgetVisible(Product_Properties));
        QVERIFY(!book->isDirty());
    }
};

ZELK_TEST_MAIN(TestEditorProjectAtStart)
#include "tst_editorprojectatstart.moc"
