// The book assistant in the program's main window, started with a folder of
// a too small photo, photos with an EXIF orientation and no capture date,
// and a JPEG cut off on its way: "Fotobuch erstellen" leaves the damaged
// file out of the book and names it, takes no photo below the product's
// quality limit as a page background, and shows the photos of the book
// turned as their tags say. Screenshots are kept when ZELK_SCREENSHOTS
// names a folder.
#include "AppTestSupport.h"
#include "BookAssistantSupport.h"
#include "DemoResources.h"
#include "PictureOrientationSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProgramStartHandler.h"
#include "ETRoot.h"

#include <QGraphicsItem>
#include <QMainWindow>

namespace {

const QSize assistantPictureChoiceStored(900, 600);

// The filled picture areas of every page of the open book (frames, and
// page backgrounds with typeMask 32).
QList<ETPhotoFunImageAbstract*> assistantPictureChoiceAreas(int typeMask)
{
    QList<ETPhotoFunImageAbstract*> found;
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    ETPhotoFunPageListModel* pages = model ? model->pageListModel() : nullptr;
    for (int i = 0; pages && i < pages->count(); ++i) {
        for (ETPhotoFunArea* area : pages->page(i)->areas().filterByType(typeMask)) {
            auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
            if (picture && picture->image())
                found << picture;
        }
    }
    return found;
}

} // namespace

class TestAssistantPictureChoice : public QObject
{
    Q_OBJECT

    QString m_folder;

    QString path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        m_folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        // The series begins with a photo of 100 x 77 pixels; the photos
        // without a date follow it by their files' times, the damaged one
        // last.
        const QDateTime start(QDate(2013, 8, 1), QTime(9, 0));
        QStringList pictures;
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("winzig.jpg")),
                                    ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::colourfulLandscape(QSize(100, 77)),
                                                             start)));
        pictures << path(QStringLiteral("winzig.jpg"));
        const QImage stored = ZelkPhotoGenerator::quadrants(assistantPictureChoiceStored);
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const QString file = path(QStringLiteral("gedreht_%1.jpg").arg(orientation));
            QVERIFY(ZelkTest::writeFile(file, ZelkPhotoGenerator::orientedJpeg(stored, orientation)));
            QVERIFY(ZelkTest::setModificationTime(file, start.addSecs(60 * orientation)));
            pictures << file;
        }
        const QByteArray whole = ZelkPhotoGenerator::jpeg(
            ZelkPhotoGenerator::texture(QSize(400, 300), 128, 60).scaled(1600, 1200), start.addSecs(600));
        QVERIFY(ZelkTest::writeFile(path(QStringLiteral("abgebrochen.jpg")), whole.left(whole.size() / 2)));
        pictures << path(QStringLiteral("abgebrochen.jpg"));
        ETProgramStartHandler::instance()->handleArguments(pictures);

        // A new product does not start the assistant by itself: the menu does.
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        // White backgrounds and the book's own photos as backgrounds.
        ETConfigEditor::instance()->setAutoBackgroundFlags(33);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void assistantChoosesWholeAndSharpPictures()
    {
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        int pool = 0;
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"))
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            pool = BookAssistant::runFromMenu(scripted);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            // The dialog, then the notice of the file left out.
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
            QCOMPARE(scripted.lastRequest().text,
                     QStringLiteral("<qt>Folgende Bilder sind defekt und wurden nicht verwendet:<ul>"
                                    "<li>abgebrochen.jpg</li></ul>Wahrscheinlich ist die Bildinformation "
                                    "unvollständig.</qt>"));
        }
        QCOMPARE(pool, 10);

        // Every whole photo is in the book, the damaged one nowhere.
        QSet<QString> inFrames;
        for (ETPhotoFunImageAbstract* frame : assistantPictureChoiceAreas(IMAGEAREA))
            inFrames << frame->image()->fileInfo().fileName();
        QVERIFY2(!inFrames.contains(QStringLiteral("abgebrochen.jpg")), qPrintable(inFrames.values().join(QLatin1Char(' '))));
        QVERIFY2(inFrames.contains(QStringLiteral("winzig.jpg")), qPrintable(inFrames.values().join(QLatin1Char(' '))));
        for (int orientation = 1; orientation <= 8; ++orientation)
            QVERIFY(inFrames.contains(QStringLiteral("gedreht_%1.jpg").arg(orientation)));

        // Photo backgrounds there are, none of them the small or the damaged
        // photo, none below the quality limit.
        const QList<ETPhotoFunImageAbstract*> backgrounds = assistantPictureChoiceAreas(IMAGEBACKGROUNDAREA);
        QVERIFY(!backgrounds.isEmpty());
        for (ETPhotoFunImageAbstract* background : backgrounds) {
            const QString name = background->image()->fileInfo().fileName();
            QVERIFY2(name.startsWith(QStringLiteral("gedreht_")), qPrintable(name));
            QVERIFY2(background->qualityLevel() != 0, qPrintable(name));
        }

        // Each photo's frame shows it turned as its tag says.
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        const QImage stored = ZelkPhotoGenerator::quadrants(assistantPictureChoiceStored);
        for (ETPhotoFunImageAbstract* frame : assistantPictureChoiceAreas(IMAGEAREA)) {
            const QString name = frame->image()->fileInfo().completeBaseName();
            if (!name.startsWith(QStringLiteral("gedreht_")))
                continue;
            const int orientation = name.section(QLatin1Char('_'), 1).toInt();
            const QImage shown = ZelkPhotoGenerator::shownAs(stored, orientation);
            QCOMPARE(frame->image()->size(), shown.size());
            // The part of the turned photo the frame shows.
            const QRectF visible = frame->visibleImageRect();
            const QSize pixels = frame->imageSize();
            QVERIFY(!pixels.isEmpty());
            const QRect part(int(visible.x() * shown.width() / pixels.width()),
                             int(visible.y() * shown.height() / pixels.height()),
                             int(visible.width() * shown.width() / pixels.width()),
                             int(visible.height() * shown.height() / pixels.height()));
            const QImage expected = shown.copy(part);
            editor->gotoPage(frame->page());
            QCoreApplication::processEvents();
            QGraphicsItem* item = frame->graphicsItem();
            QVERIFY(item);
            QStringList differences;
            QTRY_VERIFY2_WITH_TIMEOUT(
                (differences = [&] {
                    const QRect where = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
                    const QImage grabbed = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    return PictureOrientation::differences(grabbed, where, expected);
                }())
                    .isEmpty(),
                qPrintable(name + QStringLiteral(": ") + differences.join(QStringLiteral(", "))), 20000);
        }
        editor->gotoDoublePage(1);
        QCoreApplication::processEvents();
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("assistantpicturechoice-book"));
    }
};

ZELK_TEST_MAIN(TestAssistantPictureChoice)
#include "tst_assistantpicturechoice.moc"
