#include "ZelkTest.h"

#include "AppTestSupport.h"
#include "EditorFirstUseSupport.h"

#include "ETConfigGeneral.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunModel.h"
#include "ETProgramStartHandler.h"
#include "ZelkScriptedRequester.h"
#include "zelk.h"

#include <QMessageBox>
#include <QScopeGuard>
#include "ETTemplateSelectionControllerLayouts.h"

// A project named on the command line opens as the start ends: the editor,
// not made for the start page, is built then, in its place, and shows it.
// The retail-chain start ("-B folder product") opens a new project of the
// product named by its type code or its article number, with the folder's
// pictures in the picture browser.
class TestEditorProjectAtStart : public QObject
{
    Q_OBJECT

    bool m_windowStarted = false;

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
        m_windowStarted = true;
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

    void retailChainStartOpensTheNamedProduct_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("opens");
        QTest::newRow("type code") << "BKQ6" << "BKQ6";
        QTest::newRow("article number") << "1601" << "BKQ6";
        QTest::newRow("no product") << "" << "";
    }
    void retailChainStartOpensTheNamedProduct()
    {
        QFETCH(QString, product);
        QFETCH(QString, opens);
        if (!m_windowStarted) {
            QVERIFY(!AppTest::setUpDemoResources().isEmpty());
            QStringList errors;
            QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
            m_windowStarted = true;
        }
        ETApplicationController* application = ETApplicationController::instance();
        {
            // Back on the start page; a book open before stays out of the cart.
            ZelkScriptedRequester leave;
            leave << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            QVERIFY(application->changeTo(ProgramModeStartPage));
        }
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("Herbst"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/laub.jpg"), "jpeg"));
        // As "zelk -B <folder> [product]" starts.
        QStringList words({QStringLiteral("zelk"), QStringLiteral("-B"), folder});
        if (!product.isEmpty())
            words << product;
        const ZelkOptionResult options = readOptions(words);
        QVERIFY(ETConfigGeneral::instance()->retailStartMode());
        const auto normalStart = qScopeGuard([] { ETConfigGeneral::instance()->setRetailStartMode(false); });
        startRetailChain(words, options.firstPlainArgument);
        {
            // The binding question is not answered: no assistant follows.
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::cancel();
            ETProgramStartHandler::instance()->start();
        }
        QCoreApplication::processEvents();
        if (opens.isEmpty()) {
            QCOMPARE(application->currentModeID(), ProgramModeStartPage);
        } else {
            QCOMPARE(application->currentModeID(), ProgramModeEditor);
            ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
            QVERIFY(book);
            QCOMPARE(book->productType().name(), opens);
            // A book of the product's pages, with the product's panel shown.
            QVERIFY(book->numberOfPages(false, false) > 0);
            QVERIFY(ETDockWidgetManager::instance()->isDockWidgetVisible(Product_Properties));
        }
        QCOMPARE(ETLeftSideController::instance()->currentDirectory(), folder);
        if (opens.isEmpty())
            return;
        AppTest::windowShot(QStringLiteral("retail-chain-start-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
};

ZELK_TEST_MAIN(TestEditorProjectAtStart)
#include "tst_editorprojectatstart.moc"
