/*
 * Checks how a picture frame on a page fits, zooms, moves, resizes and turns its photo, and how it
 * lets that photo go. Most tests build a page, then a picture, then a frame through `fittedFrame`,
 * change the frame and compare scale, offset and visible part with figures worked out by hand. The
 * others follow the signals between photo, fading and frame, the book reference count that a photo
 * carries for its users, the memento of a frame, and the picture queries of an area list. Pages
 * and pictures are declared before the frames, so the frames are destroyed first and can still
 * give back their references.
 */
#include "PageTestSupport.h"
#include "PictureTestSupport.h"
#include "ZelkTest.h"

#include "ZelkTestDecoration.h"
#include "ETImageCacheEffects.h"
#include "ETImageLoader.h"
#include "ETMementoImage.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"

#include <QMetaType>

#include <memory>

using namespace PageTestSupport;
using namespace PictureTestSupport;

namespace {

// A frame of the size at (0, 0) on the page, showing the picture fitted.
std::unique_ptr<ETPhotoFunImage> fittedFrame(ETPhotoFunPage* page, const QSize& frame, ETImage* picture)
{
    // The position carries rotation 0, so the expected offsets in the tests need no turning. The
    // area keeps a plain pointer to the picture, which the caller must keep alive for as long as
    // the area shows it.
    auto area = std::make_unique<ETPhotoFunImage>(ETPhotoFunPosition(page, QRect(QPoint(0, 0), frame), 0, 1), 1);
    area->setAndFitImage(picture);
    return area;
}

// Whether the photo still covers the whole frame.
bool coversFrame(const ETPhotoFunImageAbstract& area)
{
    // The photo's top left is relative to the frame, which is why the frame is taken at (0, 0)
    // here and not at its place on the page. With an offset of -375 and a scaled width of 2250 the
    // photo runs from -375 to 1875 and so covers 0 to 1500. Touching edges count as covered,
    // because QRectF::contains includes them.
    return QRectF(area.photoTopLeft(), QSizeF(area.scaledImageSize()))
        .contains(QRectF(QPointF(0, 0), QSizeF(area.position().size())));
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in `_data` fills the table
// for the slot of the same name, which then runs once per row and reads the columns with QFETCH;
// column names and types must agree in both.
class TestPictureAreas : public QObject
{
    Q_OBJECT

private slots:
    void valueTypesAreRegisteredByName()
    {
        // QMetaType::fromName finds a type only if it was registered under exactly this spelling,
        // so renaming the type or dropping its registration shows up here.
        QVERIFY(QMetaType::fromName("ETImageFXs").isValid());
        QVERIFY(QMetaType::fromName("ETImageCacheSizeDescription").isValid());
        QCOMPARE(QMetaType::fromName("ETImageFXs").sizeOf(), 4);
        const ETImageFXs effects = ETImageCacheEffectGray | ETImageCacheEffectKeepAlpha;
        // The two effects together give 5, and the trip through QVariant must keep both bits.
        QCOMPARE(QVariant::fromValue(effects).value<ETImageFXs>().toInt(), 5);
    }

    void fittingCoversTheFrame()
    {
        TestPage page(QSize(4000, 3000));
        auto picture = pictureOfSize(QSize(3000, 2000));
        auto area = fittedFrame(&page, QSize(1500, 1500), picture.get());
        // The larger of the two ratios wins, so that no side of the frame stays bare: 1500/3000 =
        // 0.5 and 1500/2000 = 0.75 give 0.75. The smaller one would leave the photo 1000 units
        // high in a frame of 1500.
        QCOMPARE(area->minimumScale(), 0.75);
        QCOMPARE(area->photoScale(), 0.75);
        QCOMPARE(area->scaledImageSize(), QSize(2250, 1500));
        // The surplus width is split evenly: (1500 - 2250) / 2 = -375.
        QCOMPARE(area->photoTopLeft(), QPointF(-375, 0));
        // The visible part is counted in photo pixels, so frame units are divided by the scale:
        // 375 / 0.75 = 500 pixels are cut off at the left and 1500 / 0.75 = 2000 pixels show.
        QCOMPARE(area->visibleImageRect(), QRectF(500, 0, 2000, 2000));
        // One frame unit shows 1 / 0.75 pixels, and the factor 10 turns units into millimetres.
        QCOMPARE(area->dotsPerMM(), 10.0 / 0.75);
        // At the minimum scale nothing zooms out, and a smaller factor stops at the minimum.
        QVERIFY(!area->canZoomOut());
        // Called although `canZoomOut` says no: the zoom itself must hold the minimum and not rely
        // on the caller having asked first.
        area->zoomOut();
        QCOMPARE(area->photoScale(), 0.75);
        area->zoom(0.5);
        QCOMPARE(area->photoScale(), 0.75);
        QVERIFY(coversFrame(*area));
        // Zooming in keeps the photo over the frame and can be undone by zooming out.
        area->zoomIn();
        // One step in multiplies the scale by 1.05: 0.75 * 1.05 = 0.7875. The product is not exact
        // in binary, hence the tolerance.
        QVERIFY(std::abs(area->photoScale() - 0.7875) < 1e-9);
        QVERIFY(coversFrame(*area));
        QVERIFY(area->canZoomOut());
    }

    void zoomingInStopsAtLowResolution_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<bool>("canZoomIn");
        // 1000 units wide frame: 51 pixels are just above 0.05 per unit, 50 are not.
        QTest::newRow("above the limit") << QSize(51, 51) << true;
        QTest::newRow("at the limit") << QSize(50, 50) << false;
        QTest::newRow("below the limit") << QSize(40, 40) << false;
    }

    void zoomingInStopsAtLowResolution()
    {
        QFETCH(QSize, pixels);
        QFETCH(bool, canZoomIn);
        TestPage page(QSize(4000, 3000));
        auto picture = pictureOfSize(pixels);
        auto area = fittedFrame(&page, QSize(1000, 1000), picture.get());
        QCOMPARE(area->canZoomIn(), canZoomIn);
        const double before = area->photoScale();
        area->zoomIn();
        // The button state and the action must agree: where `canZoomIn` is false, `zoomIn` leaves
        // the scale as it was instead of going one step too far.
        QCOMPARE(area->photoScale() > before, canZoomIn);
    }

    void movingTakesTheWholeUnitsThatFit_data()
    {
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QPointF>("topLeft");
        // The move as a whole fails, since 3.2 down would bare the top edge. The axes are then
        // tried with whole units: -10.7 becomes -10 and gives -385, while y stays at 0.
        QTest::newRow("only x fits, truncated") << QPointF(-10.7, 3.2) << QPointF(-385, 0);
        // A move that fits as a whole keeps its fraction: -375 + 10.5 = -364.5.
        QTest::newRow("whole move fits") << QPointF(10.5, 0) << QPointF(-364.5, 0);
        // Moving by 400 would put the left edge at 25, inside the frame. The move is refused and
        // not shortened to the 375 units that were free.
        QTest::newRow("nothing fits") << QPointF(400, 5) << QPointF(-375, 0);
        // The photo would start at -751 and end at 1499, one unit short of the frame's right edge
        // at 1500. A move by -375 would just have fitted.
        QTest::newRow("x too far, y zero") << QPointF(-376, 0) << QPointF(-375, 0);
    }

    void movingTakesTheWholeUnitsThatFit()
    {
        QFETCH(QPointF, delta);
        QFETCH(QPointF, topLeft);
        TestPage page(QSize(4000, 3000));
        auto picture = pictureOfSize(QSize(3000, 2000));
        auto area = fittedFrame(&page, QSize(1500, 1500), picture.get());
        area->movePhoto(delta);
        QCOMPARE(area->photoTopLeft(), topLeft);
        QVERIFY(coversFrame(*area));
    }

    void resizingKeepsTheVisiblePart_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("resized");
        QTest::addColumn<QRectF>("visible");
        QTest::addColumn<double>("scale");
        // Both sides grow or shrink: the same part of the photo stays visible.
        QTest::newRow("both grow") << QSize(3000, 2000) << QSize(1500, 1000) << QSize(3000, 2000)
                                   << QRectF(0, 0, 3000, 2000) << 1.0;
        // The scale follows the frame: 0.75 * 600 / 1500 = 0.3. The visible square of 2000 pixels
        // then fills 600 units as it filled 1500 before.
        QTest::newRow("both shrink") << QSize(3000, 2000) << QSize(1500, 1500) << QSize(600, 600)
                                     << QRectF(500, 0, 2000, 2000) << 0.3;
        // Widening while the whole width shows: the whole width, less height.
        QTest::newRow("wider at full width") << QSize(3000, 2000) << QSize(1500, 1000) << QSize(3000, 1000)
                                             << QRectF(0, 0, 3000, 1000) << 1.0;
        // Narrowing keeps the centre.
        QTest::newRow("narrower") << QSize(3000, 2000) << QSize(1500, 1000) << QSize(750, 1000)
                                  << QRectF(750, 0, 1500, 2000) << 0.5;
    }

    void resizingKeepsTheVisiblePart()
    {
        QFETCH(QSize, pixels);
        QFETCH(QSize, frame);
        QFETCH(QSize, resized);
        QFETCH(QRectF, visible);
        QFETCH(double, scale);
        TestPage page(QSize(4000, 3000));
        auto picture = pictureOfSize(pixels);
        auto area = fittedFrame(&page, frame, picture.get());
        // The old size is copied before `setPosition` replaces the position, because the call
        // needs it to tell how the frame was resized.
        const QSize old = area->position().size();
        area->setPosition(ETPhotoFunPosition(&page, QRect(QPoint(0, 0), resized), 0, 1), old);
        QCOMPARE(area->position().size(), resized);
        QCOMPARE(area->photoScale(), scale);
        QCOMPARE(area->visibleImageRect(), visible);
        QVERIFY(coversFrame(*area));
    }

    void settingTheSamePhotoAgainChangesNothing()
    {
        TestPage page(QSize(4000, 3000));
        auto picture = pictureOfSize(QSize(3000, 2000));
        ETPhotoFunImage area(&page, QRect(0, 0, 1500, 1500), 0, 1);
        // `setImage` answers whether the photo changed. A repeated call must answer false, take no
        // second book reference and send no `contentChanged`, or the count could never return to 0
        // when the area lets go once.
        QVERIFY(area.setImage(picture.get()));
        QCOMPARE(picture->bookReferences(), 1);
        QSignalSpy contents(&area, &ETPhotoFunArea::contentChanged);
        QVERIFY(!area.setImage(picture.get()));
        QCOMPARE(picture->bookReferences(), 1);
        QCOMPARE(contents.size(), 0);
    }

    void alphaPreservationTogglesFlagFour()
    {
        TestPage page(QSize(4000, 3000));
        ETPhotoFunImage area(&page, QRect(0, 0, 1500, 1500), 0, 1);
        area.setFlags(1);
        area.setAlphaPreservation(true);
        // The setting is bit 4 of the flags, next to bit 1 that was set before: 1 + 4 = 5. Setting
        // it twice must not add 4 again, and clearing it must leave bit 1 alone.
        QCOMPARE(area.flags(), 5);
        QVERIFY(area.alphaPreservation());
        area.setAlphaPreservation(true);
        QCOMPARE(area.flags(), 5);
        area.setAlphaPreservation(false);
        QCOMPARE(area.flags(), 1);
        QVERIFY(!area.alphaPreservation());
        // A photo with an alpha channel switches it on by itself.
        ETImage* alpha = ETItemRegistry::instance()->imageForFile(
            QFileInfo(ZelkTest::fixture(QStringLiteral("model/pictures/alpha.png"))));
        QVERIFY(alpha);
        QVERIFY(area.setImage(alpha));
        QCOMPARE(area.flags(), 5);
        area.clearContent();
    }

    void aBrokenPhotoIsDropped()
    {
        TestPage page(QSize(4000, 3000));
        auto picture = pictureOfSize(QSize(3000, 2000));
        auto other = pictureOfSize(QSize(300, 200), QStringLiteral("holiday.jpg"));
        auto area = fittedFrame(&page, QSize(1500, 1500), picture.get());
        // The recorder has to exist before the report is sent, since the message checked at the
        // end is written while the area handles it.
        ZelkTest::MessageRecorder messages;
        // Another file's report leaves the area alone.
        other->emitImageIsBroken(other->absoluteFilePath());
        QCOMPARE(area->image(), picture.get());
        // The photo is gone directly after the call, without a turn of the event loop. A broken
        // photo is thus dropped at once, unlike a change of its data, which arrives queued.
        picture->emitImageIsBroken(picture->absoluteFilePath());
        QCOMPARE(area->image(), nullptr);
        QVERIFY(area->isEmpty());
        QCOMPARE(picture->bookReferences(), 0);
        QVERIFY(messages.contains(
            QStringLiteral("ETPhotoFunImageAbstract::handleBrokenImage(ETImage* image) fileName=%1")
                .arg(picture->absoluteFilePath())));
    }

    // A photo whose file cannot be read is let go of while the frame fits
    // it: the frame ends empty, without touching the photo it dropped.
    void anUnreadablePhotoIsDroppedWhileFitting()
    {
        TestPage page(QSize(4000, 3000));
        const QString path = ZelkTest::makeTempDir(QStringLiteral("broken")) + QStringLiteral("/cut.jpg");
        // The first 64 bytes of a real JPEG give a file that exists and starts like a picture, but
        // from which no photo can be read.
        QVERIFY(ZelkTest::writeFile(path, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("model/pictures/dsc_2.jpg"))).left(64)));
        ETImage picture{QFileInfo(path)};
        ZelkTest::MessageRecorder messages;
        auto area = fittedFrame(&page, QSize(1500, 1500), &picture);
        QCOMPARE(area->image(), nullptr);
        QVERIFY(area->isEmpty());
        // The picture is a local object declared before the area, so its count can still be read
        // after the area dropped it. A count of 1 here would mean that the area let go without
        // giving its reference back.
        QCOMPARE(picture.bookReferences(), 0);
    }

    // A photo whose file is found broken as the frame takes it (its record,
    // read then, decodes a file of no bytes): the frame ends empty and holds
    // no use of it. Once this read a frame that was emptied half way.
    void aPhotoFoundBrokenWhileTakenLeavesTheFrameEmpty()
    {
        // Decoding failures are announced, as in the program.
        ETImageLoader::installServices();
        TestPage page(QSize(4000, 3000));
        const QString path = ZelkTest::makeTempDir(QStringLiteral("empty")) + QStringLiteral("/leer.jpg");
        QVERIFY(ZelkTest::writeFile(path, QByteArray()));
        ETImage picture{QFileInfo(path)};
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 1500, 1500), 0, 1), 1);
        area.setImageState(&picture, QPointF(0, 0), 0.5, 0, nullptr);
        // Makes sure that the photo really was found broken on the way. Without this check an area
        // that never took the photo would pass the checks below as well.
        QVERIFY(picture.isBroken());
        QCOMPARE(area.image(), nullptr);
        QVERIFY(area.isEmpty());
        QCOMPARE(picture.bookReferences(), 0);
    }

    // A frame that changes its photo back and forth hears only the photo it holds.
    void aFrameHearsOnlyItsCurrentPhoto()
    {
        TestPage page(QSize(4000, 3000));
        auto picture = pictureOfSize(QSize(3000, 2000));
        auto other = pictureOfSize(QSize(300, 200), QStringLiteral("holiday.jpg"));
        auto area = fittedFrame(&page, QSize(1500, 1500), picture.get());
        // Going to and fro connects the frame to each photo in turn. A connection left behind by
        // one of the changes would show below as a signal from the photo no longer held.
        QVERIFY(area->setImage(other.get()));
        QVERIFY(area->setImage(picture.get()));
        QVERIFY(area->setImage(other.get()));
        QSignalSpy contents(area.get(), &ETPhotoFunArea::contentChanged);
        picture->emitImageDataChanged(ETImageCacheSizeMidres);
        // Data changes are queued, so the events must run before a count of 0 says anything.
        QCoreApplication::processEvents();
        QCOMPARE(contents.size(), 0);
        other->emitImageDataChanged(ETImageCacheSizeMidres);
        // Exactly one signal is expected although `other` was set twice; a connection from its
        // first stay would make it two.
        QTRY_COMPARE(contents.size(), 1);
        picture->emitImageIsBroken(picture->absoluteFilePath());
        QCOMPARE(area->image(), other.get());
        other->emitImageIsBroken(other->absoluteFilePath());
        QCOMPARE(area->image(), nullptr);
        QCOMPARE(other->bookReferences(), 0);
        QCOMPARE(picture->bookReferences(), 0);
    }

    void eachHeldPhotoCountsOneBookReference()
    {
        TestPage page(QSize(4000, 3000));
        auto first = pictureOfSize(QSize(3000, 2000));
        auto second = pictureOfSize(QSize(2000, 3000));
        {
            auto a = fittedFrame(&page, QSize(1500, 1500), first.get());
            auto b = fittedFrame(&page, QSize(1500, 1500), first.get());
            QCOMPARE(first->bookReferences(), 2);
            // Replacing the photo moves the reference: `first` falls from 2 to 1, for `b` alone,
            // and `second` gets its first one.
            a->setAndFitImage(second.get());
            QCOMPARE(first->bookReferences(), 1);
            QCOMPARE(second->bookReferences(), 1);
            b->clearContent();
            QCOMPARE(first->bookReferences(), 0);
            b->addImageUse(); // no photo: nothing to count
            // With the count already at 0, an empty area must neither raise it nor touch the photo
            // it held before.
            QCOMPARE(first->bookReferences(), 0);
        }
        // Destroying the area gives its reference back; the photo lives on.
        QCOMPARE(second->bookReferences(), 0);
        QCOMPARE(second->size(), QSize(2000, 3000));
    }

    void photoChangesArriveQueuedAndOnlyAtTheirAreas()
    {
        TestPage page(QSize(4000, 3000));
        auto first = pictureOfSize(QSize(3000, 2000));
        auto second = pictureOfSize(QSize(3000, 2000));
        auto mine = fittedFrame(&page, QSize(1500, 1500), first.get());
        auto other = fittedFrame(&page, QSize(1500, 1500), second.get());
        QSignalSpy mineChanged(mine.get(), &ETPhotoFunArea::contentChanged);
        QSignalSpy otherChanged(other.get(), &ETPhotoFunArea::contentChanged);
        first->emitImageDataChanged(ETImageCacheSizeFull);
        QCOMPARE(mineChanged.size(), 0); // not yet: the connection is queued
        QTRY_COMPARE(mineChanged.size(), 1);
        // Gives a signal on its way to the other area the chance to arrive, so that the 0 below is
        // meaningful.
        QCoreApplication::processEvents();
        QCOMPARE(otherChanged.size(), 0);
        // After the photo left the area, its changes reach the area no more.
        mine->clearContent();
        // Drops whatever clearing the area itself announced; from here on just the old photo's
        // change could be counted.
        mineChanged.clear();
        first->emitImageDataChanged(ETImageCacheSizeFull);
        QCoreApplication::processEvents();
        QCOMPARE(mineChanged.size(), 0);
    }

    void fadingChangesArriveQueuedAndOnlyAtTheirAreas()
    {
        TestPage page(QSize(4000, 3000));
        ZelkTestDecoration fading(QStringLiteral("verlauf"), DECORATION_FADING);
        ZelkTestDecoration otherFading(QStringLiteral("anders"), DECORATION_FADING);
        ETPhotoFunImage mine(&page, QRect(0, 0, 100, 100), 0, 1);
        ETPhotoFunImage other(&page, QRect(0, 0, 100, 100), 0, 1);
        mine.setFading(&fading);
        other.setFading(&otherFading);
        // The spies start after the fadings are set, so the counts hold nothing from `setFading`
        // itself.
        QSignalSpy mineChanged(&mine, &ETPhotoFunArea::contentChanged);
        QSignalSpy otherChanged(&other, &ETPhotoFunArea::contentChanged);
        emit fading.contentChanged(&fading);
        QCOMPARE(mineChanged.size(), 0);
        // As with photos, the change passes through the event queue: 0 directly after the signal,
        // 1 once the events have run.
        QTRY_COMPARE(mineChanged.size(), 1);
        QCOMPARE(otherChanged.size(), 0);
        // The same fading again changes nothing; a new one drops the old connection.
        mine.setFading(&fading);
        QCOMPARE(mineChanged.size(), 1);
        mine.setFading(nullptr);
        mineChanged.clear();
        emit fading.contentChanged(&fading);
        QCoreApplication::processEvents();
        QCOMPARE(mineChanged.size(), 0);
        QVERIFY(!mine.drawsBorder());
    }

    void turningSetsANewUprightPictureAndRefits()
    {
        TestPage page(QSize(4000, 3000));
        ETImage* picture = quadrantPicture(QSize(1600, 1200));
        QVERIFY(picture);
        auto area = fittedFrame(&page, QSize(1000, 1000), picture);
        area->rotateImageCW();
        ETImage* turned = area->image();
        QVERIFY(turned);
        QVERIFY(turned != picture);
        QCOMPARE(turned->size(), QSize(1200, 1600));
        // Orientation 1 together with the swapped size of the file shows that the pixels
        // themselves were turned, not just a note on how to display them.
        QCOMPARE(turned->orientation(), 1);
        QCOMPARE(turned->masterImage(), picture);
        QCOMPARE(QImage(turned->absoluteFilePath()).size(), QSize(1200, 1600));
        // Clockwise: the top-left quadrant is now at the top right.
        QCOMPARE(quadrantsOf(turned->absoluteFilePath()), QList<int>({2, 0, 3, 1}));
        // Refitted to the new proportions, with the references moved over.
        QCOMPARE(area->photoScale(), 1000.0 / 1200.0);
        QVERIFY(coversFrame(*area));
        // The turned copy counts for its master too.
        QCOMPARE(turned->bookReferences(), 1);
        QCOMPARE(picture->bookReferences(), 1);
        // The registry keeps the new picture; the frame shows it by its master too.
        QCOMPARE(ETItemRegistry::instance()->imageForPath(QFileInfo(turned->absoluteFilePath())), turned);
        ETPhotoFunAreaList areas{area.get()};
        // The area holds the turned copy, not `picture`; the query finds it because it also
        // compares the master of the photo shown.
        QVERIFY(areas.hasImageWithImage(picture));
        area->rotateImageCCW();
        QCOMPARE(area->image()->size(), QSize(1600, 1200));
        QCOMPARE(quadrantsOf(area->image()->absoluteFilePath()), QList<int>({0, 1, 2, 3}));
    }

    void mementoRestoresPhotoAndCrop()
    {
        TestPage page(QSize(4000, 3000));
        auto picture = pictureOfSize(QSize(3000, 2000));
        auto area = fittedFrame(&page, QSize(1500, 1500), picture.get());
        ZelkTestDecoration fading(QStringLiteral("verlauf"), DECORATION_FADING);
        area->setFading(&fading);
        area->setShadow(ETShadowConfig(0, 20, 90, 50));
        area->setBorderWidth(7);
        // The move fits, as -475 + 2250 = 1775 still reaches past 1500. It takes the crop away
        // from the centred -375 that a plain refit would give, so the restored value must come
        // from the memento.
        area->movePhoto(QPointF(-100, 0));
        std::unique_ptr<ETMementoArea> saved(area->createMemento());
        auto* image = dynamic_cast<ETMementoImage*>(saved.get());
        QVERIFY(image);
        // The map holds text: the four shadow values joined by underscores, the fading by its
        // name, and the offset without decimals.
        QCOMPARE(image->toMap().value(QStringLiteral("SHADOW_CONFIG")), QStringLiteral("0_20_90_50"));
        QCOMPARE(image->toMap().value(QStringLiteral("FADING")), QStringLiteral("verlauf"));
        QCOMPARE(image->toMap().value(QStringLiteral("PHOTO_TOP_LEFT_X")), QStringLiteral("-475"));

        // Each value is changed before the restore, so that none of the checks below can pass on
        // what the area still had.
        area->clearContent();
        area->setFading(nullptr);
        area->setShadow(ETShadowConfig(1, 50, 135, 96));
        area->setBorderWidth(0);
        area->setMemento(saved.get());
        QCOMPARE(area->image(), picture.get());
        QCOMPARE(area->photoTopLeft(), QPointF(-475, 0));
        QCOMPARE(area->photoScale(), 0.75);
        QCOMPARE(area->fading(), &fading);
        QCOMPARE(area->shadow(), ETShadowConfig(0, 20, 90, 50));
        QCOMPARE(area->borderWidth(), 7);
        // Taking the photo back counts once; a restore that set it twice would leave 2.
        QCOMPARE(picture->bookReferences(), 1);
        // A memento of the restored area equals the saved one, and a shift by a single unit is
        // enough to make the next one differ.
        std::unique_ptr<ETMementoArea> again(area->createMemento());
        QVERIFY(again->equals(saved.get()));
        area->movePhoto(QPointF(1, 0));
        std::unique_ptr<ETMementoArea> moved(area->createMemento());
        QVERIFY(!moved->equals(saved.get()));
    }

    void mementoOffsetsCompareRelatively_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<bool>("same");
        // The two x values differ by 1e-10, which is 1e-13 of their size. In the next row the
        // difference of 0.001 is 1e-6 of it and counts as a move.
        QTest::newRow("within 1e-12") << QPointF(-1000, 5) << QPointF(-1000 * (1 + 1e-13), 5) << true;
        QTest::newRow("beyond 1e-12") << QPointF(-1000, 5) << QPointF(-1000.001, 5) << false;
        // The tolerance is a fraction of the values, and a fraction of 0 is 0, so even 1e-300
        // differs from zero.
        QTest::newRow("zero only equals zero") << QPointF(0, 0) << QPointF(1e-300, 0) << false;
        QTest::newRow("both zero") << QPointF(0, 0) << QPointF(0, 0) << true;
    }

    void mementoOffsetsCompareRelatively()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(bool, same);
        QCOMPARE(ETMementoImage::sameOffset(a, b), same);
    }

    void pictureQueriesOfTheAreaList()
    {
        TestPage page(QSize(4000, 3000));
        auto first = pictureOfSize(QSize(3000, 2000));
        auto second = pictureOfSize(QSize(3000, 2000));
        auto copy = pictureOfSize(QSize(3000, 2000));
        copy->setMasterImage(first.get());
        auto a = fittedFrame(&page, QSize(100, 100), copy.get());
        ETPhotoFunImage empty(&page, QRect(0, 0, 100, 100), 0, 1);
        auto c = fittedFrame(&page, QSize(100, 100), second.get());
        ETPhotoFunImageBackground background(&page, true, 1);
        background.setAndFitImage(first.get());
        TestArea plain(&page, QRect(0, 0, 10, 10), TEXTAREA);
        // The list mixes a text area, a frame without photo, a background and a null entry, so the
        // queries that walk it have to cope with each of these.
        const ETPhotoFunAreaList areas{&plain, a.get(), &empty, c.get(), &background, nullptr};

        QVERIFY(areas.hasImageWithImage(first.get())); // through the master
        QVERIFY(areas.hasImageWithImage(second.get()));
        // The empty frame has no photo either, but asking for a null picture must not match it;
        // the same holds for `areaWithImage` below.
        QVERIFY(!areas.hasImageWithImage(nullptr));
        QVERIFY(areas.hasImageBackgroundWithImage(first.get()));
        QVERIFY(!areas.hasImageBackgroundWithImage(second.get()));
        // Both `a` and the background lead to `first`. The answer is the frame `a`, although it
        // shows the copy and not `first` itself.
        QCOMPARE(areas.areaWithImage(first.get()), a.get());
        QCOMPARE(areas.areaWithImage(second.get()), c.get());
        QCOMPARE(areas.areaWithImage(nullptr), nullptr);
        QCOMPARE(areas.countImages(nullptr, false), 3);
        QCOMPARE(areas.countImages(&empty, false), 2);
        QCOMPARE(areas.countImages(nullptr, true), 1);
        ETPhotoFunImage stranger(&page, QRect(0, 0, 10, 10), 0, 1);
        // An area that is not in the list gives 0, not the full count of 3 that a null pointer
        // gives.
        QCOMPARE(areas.countImages(&stranger, false), 0);
        QCOMPARE(areas.countEmptyImages(IMAGEAREA), 1);
        QCOMPARE(areas.countEmptyImages(TEXTAREA), 0);
        // An empty list counts as using it throughout, since no area speaks against it. In a
        // filled list a single area set to 0 is enough to turn the answer.
        QVERIFY(ETPhotoFunAreaList().allUseABK());
        QVERIFY(areas.allUseABK());
        c->setUseABK(0);
        QVERIFY(!areas.allUseABK());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included at the end,
// after the class is known.
ZELK_TEST_MAIN(TestPictureAreas)
#include "tst_pictureareas.moc"
