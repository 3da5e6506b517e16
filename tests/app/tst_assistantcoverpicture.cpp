// The book assistant in the program's main window chooses the cover's
// background among the cover pictures, landscape pictures first: started
// with four events of two portraits each and, an hour after them, a
// panorama of its own, "Fotobuch erstellen" covers the book with the
// panorama, although its event is the smallest: a panorama is a landscape
// picture like any other wider than high. (The middle picture, which the
// cover would take first, is too small to cover it.) Screenshots are kept
// when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "BookAssistantSupport.h"
#include "DemoResources.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgramStartHandler.h"
#include "ETRoot.h"

#include <QMainWindow>

namespace {

// The file names of the pictures on the book's first page: in its frames,
// or as its background with typeMask IMAGEBACKGROUNDAREA.
QStringList assistantCoverPictureNames(uint typeMask)
{
    QStringList names;
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    ETPhotoFunPage* cover = model ? model->firstPage() : nullptr;
    if (!cover)
        return names;
    for (ETPhotoFunArea* area : cover->areas().filterByType(typeMask)) {
        auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
        if (picture && picture->image())
            names << picture->image()->fileInfo().fileName();
    }
    return names;
}

} // namespace

class TestAssistantCoverPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        const QDateTime start(QDate(2013, 8, 1), QTime(9, 0));
        QStringList pictures;
        for (int event = 0; event < 4; ++event) {
            for (int k = 0; k < 2; ++k) {
                // The middle picture of the nine is small.
                const QSize size = event == 2 && k == 0 ? QSize(120, 160) : QSize(1500, 2000);
                ETImage* portrait = ZelkPhotoGenerator::write(
                    folder, QStringLiteral("hoch_%1_%2.jpg").arg(event).arg(k),
                    ZelkPhotoGenerator::solid(size, QColor::fromHsv(60 * event + 20 * k, 160, 230)),
                    start.addSecs(3600 * event + 60 * k));
                QVERIFY(portrait);
                pictures << portrait->absoluteFilePath();
            }
        }
        ETImage* panorama = ZelkPhotoGenerator::write(folder, QStringLiteral("panorama.jpg"),
                                                      ZelkPhotoGenerator::colourfulLandscape(QSize(6000, 2000)),
                                                      start.addSecs(3600 * 4));
        QVERIFY(panorama);
        pictures << panorama->absoluteFilePath();
        ETProgramStartHandler::instance()->handleArguments(pictures);

        // A new product does not start the assistant by itself: the menu does.
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        // Small events: a new one after a gap of ten minutes.
        ETConfigEditor::instance()->setAutoClusteringFlags(0);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void thePanoramaCoversTheBook()
    {
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"));
            QCOMPARE(BookAssistant::runFromMenu(scripted), 9);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
        }
        ETPhotoFunController::instance()->gotoPage(ETPhotoFunController::instance()->photoFunModel()->firstPage());
        QCoreApplication::processEvents();
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("assistantcoverpicture-cover"));
        QCOMPARE(assistantCoverPictureNames(IMAGEBACKGROUNDAREA), QStringList{QStringLiteral("panorama.jpg")});
    }
};

ZELK_TEST_MAIN(TestAssistantCoverPicture)
#include "tst_assistantcoverpicture.moc"
