// Photos whose EXIF block holds an orientation but no capture date, as
// programs leave them that take the date away, in the program's main
// window: the picture list's thumbnails and the frames dropped on a page
// show each of the eight orientations turned and mirrored as its tag says.
// A JPEG cut off on its way, dropped on a page, is named as damaged, and
// the quality light of its frame is red. Screenshots are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "PictureOrientationSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETQualityLight.h"
#include "ETQualityScale.h"
#include "ETRoot.h"

#include <QAction>
#include <QGraphicsItem>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

namespace {

// Stored in landscape as cameras store photos.
const QSize undatedOrientationStored(600, 400);

ETGraphicsPagesView* undatedOrientationView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// The left page of the editor's spread, empty of frames; null when the
// spread shows none.
ETPhotoFunPage* undatedOrientationPage()
{
    const ETPhotoFunPageList spread = ETPhotoFunController::instance()->currentDoublePage().pages();
    return spread.isEmpty() ? nullptr : spread.first();
}

// The file dragged from the file manager and dropped in the middle of the page.
void undatedOrientationDrop(ETPhotoFunPage* page, const QString& file)
{
    ETGraphicsBackground* target = AppTest::dropTarget(undatedOrientationView(), page);
    QVERIFY(target);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = undatedOrientationView()->mapFromScene(target->sceneBoundingRect().center());
    QVERIFY(ZelkTest::dropOnto(undatedOrientationView()->viewport(), at, &data));
    QCoreApplication::processEvents();
}

// The page's one picture frame; null unless there is exactly one.
ETPhotoFunArea* undatedOrientationFrame(ETPhotoFunPage* page)
{
    const ETPhotoFunAreaList frames = page->areas().filterByType(IMAGEAREA);
    return frames.size() == 1 ? frames.first() : nullptr;
}

// What the view shows, and where it shows the frame.
QImage undatedOrientationShown(ETPhotoFunArea* frame, QRect* where)
{
    ETGraphicsPagesView* view = undatedOrientationView();
    *where = view->mapFromScene(frame->graphicsItem()->sceneBoundingRect()).boundingRect();
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestUndatedOrientation : public QObject
{
    Q_OBJECT

    QString m_folder;
    QString m_damaged;

    QString file(int orientation) const
    {
        return m_folder + QStringLiteral("/gedreht_%1.jpg").arg(orientation);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        m_folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        const QImage stored = ZelkPhotoGenerator::quadrants(undatedOrientationStored);
        for (int orientation = 1; orientation <= 8; ++orientation)
            QVERIFY(ZelkTest::writeFile(file(orientation), ZelkPhotoGenerator::orientedJpeg(stored, orientation)));
        // A 4000 x 3000 photo whose copy broke off after 400 KB.
        const QImage grain = ZelkPhotoGenerator::texture(QSize(1000, 750), 128, 60);
        const QByteArray whole = ZelkPhotoGenerator::jpeg(grain.scaled(4000, 3000));
        QVERIFY(whole.size() > 800 * 1024);
        m_damaged = ZelkTest::makeTempDir(QStringLiteral("damaged")) + QStringLiteral("/abgebrochen.jpg");
        QVERIFY(ZelkTest::writeFile(m_damaged, whole.left(400 * 1024)));
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        // Dropped pictures keep frames of their own shape: the user switched
        // the automatic layout off in an earlier session.
        ETConfigGeneral* config = ETConfigGeneral::instance();
        config->openSettings();
        config->setValue(QStringLiteral("editor.autolayout"), false);
        config->closeSettings();
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QAction* autoLayout = ETActionRegistry::instance()->getAction(102);
        QVERIFY(autoLayout && !autoLayout->isChecked());
    }

    // The picture list shows each photo turned as its tag says, in a
    // thumbnail of the turned photo's shape.
    void thumbnailsFollowTheTag()
    {
        ETLeftSideController* side = ETLeftSideController::instance();
        side->setCurrentDirectory(m_folder);
        ETImageListView* panel = side->panelView();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        ETImageListModel* model = panel->imageListModel();
        QVERIFY(model);
        QTRY_COMPARE(model->rowCount(), 8);
        const QImage stored = ZelkPhotoGenerator::quadrants(undatedOrientationStored);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            ETImage* picture = model->imageAt(index);
            QVERIFY(picture);
            const int orientation = picture->fileInfo().completeBaseName().section(QLatin1Char('_'), 1).toInt();
            QVERIFY(orientation >= 1 && orientation <= 8);
            const QImage expected = ZelkPhotoGenerator::shownAs(stored, orientation);
            QStringList differences;
            // The thumbnail arrives from the loading workers.
            QTRY_VERIFY2_WITH_TIMEOUT(
                (differences = [&] {
                    const QImage icon = model->data(index, Qt::DecorationRole).value<QImage>();
                    return PictureOrientation::differences(
                        icon, icon.rect(), PictureOrientation::inIcon(expected, std::max(icon.width(), icon.height())));
                }())
                    .isEmpty(),
                qPrintable(QStringLiteral("orientation %1: %2").arg(orientation).arg(differences.join(QStringLiteral(", ")))),
                20000);
        }
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("undatedorientation-thumbnails"));
    }

    // Dropped on a page, each photo gets a frame of its turned shape that
    // shows it turned.
    void droppedFramesFollowTheTag_data()
    {
        QTest::addColumn<int>("orientation");
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("orientation %d", orientation) << orientation;
    }
    void droppedFramesFollowTheTag()
    {
        QFETCH(int, orientation);
        // A spread of its own for each photo.
        ETPhotoFunController::instance()->gotoDoublePage(1 + orientation);
        QCoreApplication::processEvents();
        ETPhotoFunPage* page = undatedOrientationPage();
        QVERIFY(page);
        QVERIFY(page->areas().filterByType(IMAGEAREA).isEmpty());
        undatedOrientationDrop(page, file(orientation));
        ETPhotoFunArea* frame = undatedOrientationFrame(page);
        QVERIFY(frame && frame->image());
        const bool upright = orientation >= 5;
        const QSize frameSize = frame->position().rect().size();
        QVERIFY2((frameSize.height() > frameSize.width()) == upright,
                 qPrintable(QStringLiteral("%1 x %2").arg(frameSize.width()).arg(frameSize.height())));
        QCOMPARE(frame->image()->size(), upright ? undatedOrientationStored.transposed() : undatedOrientationStored);

        const QImage expected =
            ZelkPhotoGenerator::shownAs(ZelkPhotoGenerator::quadrants(undatedOrientationStored), orientation);
        QStringList differences;
        QRect where;
        QImage shown;
        // The frame's picture arrives from the loading workers.
        QTRY_VERIFY2_WITH_TIMEOUT(
            (differences = PictureOrientation::differences(shown = undatedOrientationShown(frame, &where), where,
                                                           expected))
                .isEmpty(),
            qPrintable(differences.join(QStringLiteral(", "))), 20000);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("undatedorientation-frame-%1").arg(orientation));
    }

    // A JPEG cut off on its way decodes in part; dropped on a page it is
    // named as damaged, its frame's quality light is red and the frame
    // says so in its tool tip.
    void damagedPictureIsNamed()
    {
        ETPhotoFunController::instance()->gotoDoublePage(10);
        QCoreApplication::processEvents();
        ETPhotoFunPage* page = undatedOrientationPage();
        QVERIFY(page);
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            undatedOrientationDrop(page, m_damaged);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
            QCOMPARE(scripted.lastRequest().text,
                     QStringLiteral("Die Datei abgebrochen.jpg konnte nicht vollständig gelesen werden.\n"
                                    "Wahrscheinlich ist die Bildinformation defekt."));
        }
        ETPhotoFunArea* frame = undatedOrientationFrame(page);
        QVERIFY(frame && frame->image());
        QGraphicsItem* item = frame->graphicsItem();
        QVERIFY(item);
        QTest::mouseClick(undatedOrientationView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          undatedOrientationView()->mapFromScene(item->sceneBoundingRect().center()));
        QTRY_VERIFY(item->isSelected());
        ETQualityLight* light = nullptr;
        for (ETQualityLight* candidate : ETRoot::mainWindow()->findChildren<ETQualityLight*>()) {
            if (candidate->isVisible())
                light = candidate;
        }
        QVERIFY(light);
        // 4000 pixels would be plenty for the page: the damage alone makes it red.
        QTRY_COMPARE(light->quality(), int(ETQualityBad));
        QVERIFY(item->toolTip().contains(QStringLiteral("nicht vollständig gelesen")));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("undatedorientation-damaged"));
    }
};

ZELK_TEST_MAIN(TestUndatedOrientation)
#include "tst_undatedorientation.moc"
