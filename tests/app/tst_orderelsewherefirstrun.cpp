// The first of two program runs in one home (the second is the last test
// of tst_bestshowprintsorder.cpp, which starts this class as its own
// process): a picture turned in the photo show of the premium prints goes
// into the order "Nur für diese Bestellung", the order is saved with the
// cart page's "(Speichern)" as "Bestellungen/Geschenk.qpt" of the home, and
// the program quits with "Warenkorb speichern". Run alone, it checks that
// much in a home of its own.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "CartOrdersSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QMessageBox>
#include <QToolButton>

class TestOrderElsewhereFirstRun : public QObject
{
    Q_OBJECT

    // A folder with one landscape picture, named as a camera names it.
    static QString cameraFolder(const QString& name)
    {
        const QString folder = ZelkTest::makeTempDir(name);
        if (!ZelkPhotoGenerator::write(folder, QStringLiteral("DSC00013.JPG"),
                                       ZelkPhotoGenerator::colourfulLandscape(QSize(900, 600)),
                                       QDateTime(QDate(2025, 2, 14), QTime(10, 0))))
            return QString();
        return folder;
    }

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::addStartScreenProduct(resources, "<product action=\"new\" id=\"premiumfoto\" xpos=\"430\" "
                                                          "ypos=\"200\" image=\"show1.png\">Fotoabzüge@Ihre Bilder auf "
                                                          "Premium-Fotopapier.</product>"));
        ETConfigGeneral::instance()->setPicturesHome(ZelkTest::makeTempDir(QStringLiteral("home")));
        QVERIFY(AppTest::startMainWindow());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(true);
        const QString start = cameraFolder(QStringLiteral("start"));
        QVERIFY(!start.isEmpty());
        ETImageListModel* source = ETLeftSideController::instance()->model();
        QVERIFY(source);
        source->loadDirectoryImmediately(start);
        // As after the start: no cart to offer, the cart file follows the
        // cart.
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
    }

    void orderOnlyPictureSavedElsewhere()
    {
        const QString folder = cameraFolder(QStringLiteral("kept"));
        QVERIFY(!folder.isEmpty());
        BestShowWindowAnswers answers;
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::file(folder)
                << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nur für diese Bestellung"));
        bool sessionEnded = false;
        answers.session = [&sessionEnded](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            for (const char* name : {"bestshowOtherFolder", "bestshowRotateCW", "bestshowPutIntoCart", "bestshowExit"}) {
                auto* button = window->findChild<QToolButton*>(QString::fromLatin1(name));
                QVERIFY2(button, name);
                QTest::mouseClick(button, Qt::LeftButton);
            }
            sessionEnded = true;
        };
        QVERIFY(bestShowEnterPremiumPrints());
        QVERIFY(answers.viewerRan && sessionEnded);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETOrderGroup::instance()->items().size(), 1);

        // The order saved elsewhere names the cart's copy of the print.
        QVERIFY(OrderEndToEnd::showCartPage());
        const QString order = QDir::home().filePath(QStringLiteral("Bestellungen/Geschenk.qpt"));
        QVERIFY(QDir().mkpath(QFileInfo(order).absolutePath()));
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(order);
            QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#saveorder-")));
            QTRY_VERIFY(QFileInfo::exists(order));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        const QString kept = readXmlFile(QFileInfo(order)).firstChildElement(QStringLiteral("image")).attribute(
            QStringLiteral("path"));
        QVERIFY(QFileInfo(kept).isFile());
        QCOMPARE(QFileInfo(kept).absoluteDir().dirName(), QStringLiteral("orderpictures"));

        QVERIFY(CartOrders::quitSavingTheCart());
        QVERIFY(QFileInfo(kept).isFile());
    }
};

ZELK_TEST_MAIN(TestOrderElsewhereFirstRun)
#include "tst_orderelsewherefirstrun.moc"
