// A picture DVD ordered to the end, as a user does: the DVD mode from the
// start screen, three pictures dropped onto its list, "Zur Bestellung" with
// "Ja, DVD in den Warenkorb legen", the online order through the wizard to
// the lab. While the DVD is made and lies in the cart its pictures show as
// used; once it has been ordered they do not any more (the picture browser
// of a new prints or poster order marks none of them), and the DVD mode
// starts a new, empty DVD.
#include "AppTestSupport.h"
#include "OrderEndToEndSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "DemoResources.h"
#include "ETApplicationController.h"
#include "ETAppearanceConfig.h"
#include "ETBestShowController.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETItemRegistry.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"
#include "ETProgramMode.h"
#include "ETRoot.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

class TestDvdOrderedPictures : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

    ETImageListView* dvdList() const
    {
        return ETRoot::mainWindow()->findChild<ETImageListView*>(QStringLiteral("dvdmodeImages"));
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        QVERIFY(AppTest::addStartScreenProduct(
            resources, "<product action=\"new\" id=\"dvd\" xpos=\"430\" ypos=\"200\" "
                       "image=\"show1.png\">Bilder-DVD@Ihre Bilder als Diashow.</product>"));
        QVERIFY(OrderEndToEnd::startOrderLab(m_labs, resources, ZelkTest::makeTempDir(QStringLiteral("received"))));
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1000), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void orderedDvdPicturesAreNoLongerUsed()
    {
        const QStringList onDvd = m_pictures.mid(0, 3);
        {
            ZelkScriptedRequester scripted;
            QVERIFY(AppTest::clickStartButton(QStringLiteral("dvd: normal")));
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeDVD);
            ETImageListView* list = dvdList();
            QVERIFY(list && list->isVisible());
            QMimeData data;
            QList<QUrl> urls;
            for (const QString& file : onDvd)
                urls << QUrl::fromLocalFile(file);
            data.setUrls(urls);
            QVERIFY(ZelkTest::dropOnto(list->viewport(), list->viewport()->rect().center(), &data));
            QCOMPARE(list->model()->rowCount(), 3);
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
            QTest::mouseClick(ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("dvdmodeToCart")),
                              Qt::LeftButton);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        }
        QList<ETImage*> pictures;
        for (const QString& file : onDvd) {
            ETImage* picture = ETItemRegistry::instance()->imageForPath(QFileInfo(file));
            QVERIFY(picture);
            pictures << picture;
        }
        // In the DVD in the cart: used.
        for (ETImage* picture : std::as_const(pictures))
            QCOMPARE(ETBestShowController::useCount(picture), 1);

        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        const QString failed = OrderEndToEnd::orderToTheEnd(120000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ETOrderGroup::instance()->count(), 0);

        // Ordered: no picture shows as used, in the browser of the prints
        // mode neither.
        for (ETImage* picture : std::as_const(pictures)) {
            QCOMPARE(picture->bookReferences(), 0);
            QCOMPARE(ETBestShowController::useCount(picture), 0);
        }
        ETLeftSideController* browser = ETLeftSideController::instance();
        browser->loadDirectory(QFileInfo(onDvd.first()).absolutePath());
        ETImageListModel* folder = browser->directoryModel();
        QVERIFY(folder);
        folder->loadDirectoryImmediately(QFileInfo(onDvd.first()).absolutePath());
        for (ETImage* picture : folder->images())
            QVERIFY2(!folder->isImageMarked(picture), qPrintable(picture->fileInfo().fileName()));

        // The DVD mode starts a new DVD.
        ZelkScriptedRequester scripted;
        ETApplicationController::instance()->raiseHomePage();
        QVERIFY(AppTest::clickStartButton(QStringLiteral("dvd: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeDVD);
        QCOMPARE(dvdList()->model()->rowCount(), 0);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }
};

ZELK_TEST_MAIN(TestDvdOrderedPictures)
#include "tst_dvdorderedpictures.moc"
