/*
 * Tests how photo frames, their shadows, page backgrounds and the page grid draw themselves, cache
 * pictures and answer mouse and drag events, without showing a window. Recording subclasses take
 * the place of the photo, the fading and the editor; the items call them and the tests then read
 * the lists they filled. Painting goes straight into images whose pixels are checked, and events
 * are sent to one chosen item through its scene. Override cursors and the placeholder's clock are
 * shared by the whole application, so both are reset after each test.
 */
#include "CanvasTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkWorkTimer.h"

#include "ETBestShowController.h"
#include "ETConfigEditor.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsGrid.h"
#include "ETGraphicsImageCache.h"
#include "ETGraphicsItemImage.h"
#include "ETGraphicsItemShadow.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETGraphicsItemText.h"
#include "ETPhotoFunBackground.h"
#include "ETTemplate.h"
#include "ETDecorationClipart.h"
#include "ETPhotoFunClipart.h"
#include "ETShadowConfig.h"
#include "ETDecorationFading.h"
#include "ETTemplateList.h"
#include "ETThematicCategorySet.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUrl>

#include <cmath>
#include <memory>

using namespace CanvasTestSupport;

namespace {

// A photo file whose pictures are made up on request: each size class
// answers a picture of its own width (full 3000, high 1000, medium 500,
// thumbnail 150), and every request is recorded.
class RecordingImage : public ETImage
{
public:
    explicit RecordingImage(const QString& path) : ETImage(QFileInfo(path)) {}

    QImage cachedImage(ETImageCacheSizeDescription sizeClass, int mode, int variant, ETMetaData*) override
    {
        // The request is noted before availability is looked at, so a refused request counts as
        // well. The order size class, mode, variant is the order of the expected lists in the
        // tests.
        requests << QList<int>{int(sizeClass), mode, variant};
        // A size class other than the three named here falls through to the thumbnail width.
        const int width = sizeClass == ETImageCacheSizeFull    ? 3000
                          : sizeClass == ETImageCacheSizeHires ? 1000
                          : sizeClass == ETImageCacheSizeMidres ? 500
                                                                : 150;
        if (unavailable)
            return QImage();
        // Integer division cuts the height: the sizes are 3000 x 2000, 1000 x 666, 500 x 333 and
        // 150 x 100. The ratio matches the 3000 x 2000 file the tests write, so a part of the
        // photo maps to the same part of each size.
        QImage picture(width, width * 2 / 3, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        return picture;
    }

    QList<QList<int>> requests;
    bool unavailable = false;
};

// A fading that only records at which level it was asked to fade.
class RecordingFading : public ETDecorationFading
{
public:
    // The file name is a mere label: applyToImage() is overridden below and reads no drawing.
    RecordingFading() : ETDecorationFading(ETThematicCategorySet(), QFileInfo(QStringLiteral("none.svg"))) {}
    void applyToImage(QImage* photo, int level) override
    {
        // Both lists grow by one per call, so equal indexes belong to the same call. The pixels
        // are left as they are, which lets a test still expect the plain photo colour under this
        // fading.
        levels << level;
        sizes << (photo ? photo->size() : QSize());
    }
    QList<int> levels;
    QList<QSize> sizes;
};

QString writePicture(const QString& dir, const QString& name, const QSize& size, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = dir + QLatin1Char('/') + name;
    // An empty path reports that the picture could not be saved. Tests that depend on the file can
    // check for it before they go on.
    return picture.save(path, format) ? path : QString();
}

// Records what the picture items and backgrounds ask of the editor.
class PictureController : public RecordingController
{
public:
    bool canDropOnArea(ETPhotoFunArea* area, const QMimeData* data) override
    {
        // One entry goes into each list per question, so askedAreas and askedUrls stay in step.
        // Data without a URL is noted as an empty QUrl instead of being skipped, which would shift
        // the indexes.
        askedAreas << area;
        askedUrls << (data && !data->urls().isEmpty() ? data->urls().first() : QUrl());
        return acceptDrops;
    }
    void dropImagesOnArea(ETPhotoFunArea* area, const ETImageList& images) override
    {
        droppedOn << area;
        dropped << images;
    }
    void moveContent(ETPhotoFunArea*, QPoint offset) override { moves << offset; }
    void setFading(ETPhotoFunArea*, ETDecorationFading* fading) override { fadings << fading; }
    void dropClipartOnPage(const ETPhotoFunPosition&, ETDecorationClipart* clipart) override { cliparts << clipart; }
    void swapImages(ETPhotoFunImageAbstract* source, ETPhotoFunImageAbstract* target) override
    {
        swaps << QPair<ETPhotoFunImageAbstract*, ETPhotoFunImageAbstract*>(source, target);
    }
    bool canDropOnPage(const ETPhotoFunPosition& position, const QMimeData*) override
    {
        // Questions and picture drops write to the same pagePositions list. After a drag enter the
        // last entry is the position that was asked about; after a drop of pictures it is the
        // place of the drop.
        pagePositions << position;
        return acceptDrops;
    }
    void dropTemplatesOnPage(const ETPhotoFunPosition&, const ETTemplateList&) override { ++templateDrops; }
    void dropImagesOnPage(const ETPhotoFunPosition& pos, const ETImageList& images) override
    {
        pagePositions << pos;
        pageDrops << images;
    }

    // The answer given to both canDropOnArea() and canDropOnPage(). Setting it to false plays an
    // editor that refuses the data, while the questions are still recorded.
    bool acceptDrops = true;
    QList<ETPhotoFunArea*> askedAreas;
    QList<QUrl> askedUrls;
    QList<ETPhotoFunArea*> droppedOn;
    QList<ETImageList> dropped;
    QList<QPoint> moves;
    QList<QPair<ETPhotoFunImageAbstract*, ETPhotoFunImageAbstract*>> swaps;
    QList<ETPhotoFunPosition> pagePositions;
    QList<ETImageList> pageDrops;
    int templateDrops = 0;
    QList<ETDecorationFading*> fadings;
    QList<ETDecorationClipart*> cliparts;
};

QImage placeholder(const QSize& size, bool withSun)
{
    // Starting from full transparency means that whatever the drawing leaves out stays the same in
    // two placeholders. They can then be compared pixel by pixel, with and without the sun.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ETGraphicsItemImage::drawPlaceholder(&painter, size, withSun);
    return image;
}

int overrideCursorDepth()
{
    // Counting empties the stack, because QApplication offers only the top cursor and a way to pop
    // it. A second call in a row therefore gives 0, and a test that wants to look at the cursor
    // must do so before it calls this.
    int depth = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++depth;
    }
    return depth;
}

// Two frames side by side on a page of a spread, the left one filled.
struct SwapPage {
    SwapPage()
    {
        bundle.appendPages(ETPhotoFunPageList({&page}));
        photo = ETItemRegistry::instance()->imageForFile(QFileInfo(
            writePicture(ZelkTest::makeTempDir(QStringLiteral("swap")), QStringLiteral("p.png"), QSize(600, 400), "PNG")));
        // The frames cover x 0 to 1000 and x 2000 to 3000 on a page 4000 wide, both from y 0 to
        // 1000. The gap between them, and the empty page below y 1000, let a test aim at a frame
        // or miss both.
        source = new ETPhotoFunImage(ETPhotoFunPosition(&page, QRect(0, 0, 1000, 1000), 0, 1), 1);
        target = new ETPhotoFunImage(ETPhotoFunPosition(&page, QRect(2000, 0, 1000, 1000), 0, 1), 1);
        page.addArea(source, false);
        page.addArea(target, false);
        source->setAndFitImage(photo);
        for (ETPhotoFunImage* area : {source, target}) {
            // The items are brought up to date by hand, content first and then position. Without a
            // position, mapToScene() in send() would not place the mouse over the other frame.
            area->imageItem()->updateContent();
            area->imageItem()->updatePosition();
        }
    }
    // A mouse event on the left frame's item, positions in its coordinates.
    void send(QEvent::Type type, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers keys)
    {
        // The events go to the left frame's item even when the position lies far outside it, as in
        // a drag that has left the frame where it began.
        ETGraphicsItemImage* item = source->imageItem();
        QGraphicsSceneMouseEvent event(type);
        event.setLastPos(from);
        event.setPos(to);
        // Item coordinates start at the frame's centre, here (500, 500) in the scene. A local
        // position of (2000, 0) thus becomes (2500, 500), which lies in the right frame. The scene
        // position has to be set as well, since QGraphicsSceneMouseEvent does not derive it from
        // the local one.
        event.setScenePos(item->mapToScene(to));
        event.setModifiers(keys);
        event.setButton(Qt::LeftButton);
        bundle.scene()->sendEvent(item, &event);
    }

    // Members are destroyed in reverse order, so the bundle goes before the page it refers to.
    // Keep the page declared first.
    Page page{QSize(4000, 3000)};
    ETFotoBookPageBundle bundle;
    ETImage* photo = nullptr;
    ETPhotoFunImage* source = nullptr;
    ETPhotoFunImage* target = nullptr;
};

// Two pages of one size side by side in a spread, both holding the background template.
struct TwoPageSpread {
    // Both pages share one template object, not two with the same file. The tests rely on this: a
    // page shows its own half of the picture when its neighbour holds the same template.
    TwoPageSpread(const QSize& pageSize, ETTemplate* templ) : left(pageSize), right(pageSize)
    {
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        left.background()->setTemplate(templ);
        right.background()->setTemplate(templ);
    }
    // The body runs before the members are destroyed, while both backgrounds still exist.
    ~TwoPageSpread()
    {
        // The test owns the templates: the backgrounds let go of them first.
        for (Page* page : {&left, &right}) {
            for (ETTemplate* templ : page->background()->templates())
                page->background()->removeTemplate(templ);
        }
    }

    // The pages are declared before the bundle and so outlive it.
    Page left;
    Page right;
    ETFotoBookPageBundle bundle;
};

// A background template of a spread picture: left half red, right half blue.
std::unique_ptr<ETTemplate> spreadTemplate(const QString& dir, const QString& file, bool writeIt)
{
    // Without writing, the template just names the file. That serves for a second template on a
    // picture that already exists, and for one whose picture is missing.
    if (writeIt) {
        // Two 2000 x 750 pages make a spread of 4000 x 750, which has other proportions than this
        // 4000 x 1500 picture. The picture is uniform from top to bottom, so a cut in height does
        // not change the colours; the border between red and blue lies at x 2000.
        QImage picture(4000, 1500, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QPainter painter(&picture);
        painter.fillRect(0, 0, 2000, 1500, Qt::red);
        // The painter has to finish before the picture is saved from the same image.
        painter.end();
        picture.save(dir + QLatin1Char('/') + file, "PNG");
    }
    auto templ = std::make_unique<ETTemplate>();
    templ->fileParts().setKind(1);
    templ->fileParts().setFolder(dir);
    templ->setFileName(file);
    templ->setBackgroundType(1);
    templ->setImageSize(1);
    return templ;
}

// The background item of the page painted at a tenth: 200 x 75 pixels for a 2000 x 750 page.
QImage paintBackground(ETPhotoFunPage* page, int flags)
{
    // The item stands alone and is in no scene, so its geometry must be updated by hand before it
    // is painted.
    ETGraphicsBackground item(page->background(), 1);
    item.updateGeometry();
    QImage canvas(200, 75, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    ETRenderFlags::apply(&painter, flags);
    // The scaling comes first, so the translation below counts in page units: (1000, 375) lands at
    // pixel (100, 37.5), the canvas centre. There the item has its origin. In the other order the
    // same numbers would move it off the canvas.
    painter.scale(0.1, 0.1);
    painter.translate(1000, 375);
    item.paint(&painter, nullptr, nullptr);
    return canvas;
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row.
// The names and types in QFETCH must match the columns added there. A failed QCOMPARE or QVERIFY
// returns from the slot at once, so the lines after it, cleaning up included, do not run.
class TestPictureItems : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, also after a failed one. A check that fails in the
    // middle of a drag would otherwise leave its cursor on the stack, and a fixed clock would
    // reach the tests that follow.
    void cleanup()
    {
        ETGraphicsItemImage::setClock({});
        overrideCursorDepth();
    }

    void renderAsksForThePicture_data()
    {
        QTest::addColumn<QSize>("target");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("variant");
        // The size of the picture handed out, which need not be the target size. The frame shows a
        // third of the photo's width and a quarter of its height; in the high resolution picture
        // of 1000 x 666 that is about 333 x 167, and it is not enlarged to the 2000 x 1000 asked
        // for.
        QTest::addColumn<QSize>("resultSize");
        // The frame shows 1000 x 500 of the 3000 x 2000 photo (area flags 0).
        QTest::newRow("medium too small: high resolution")
            << QSize(2000, 1000) << 0 << 4 << 3 << 0 << QSize(333, 167);
        // The frame's part of the 500 pixel wide picture is about 167 wide. That covers the target
        // of 100 but exceeds 1.5 x 100, so it is reduced to 150 x 75.
        QTest::newRow("medium is enough") << QSize(100, 50) << 0 << 2 << 3 << 0 << QSize(150, 75);
        // The flag keeps the request at the thumbnail although the target is large: a third of 150
        // is 50, a quarter of 100 is 25.
        QTest::newRow("thumbnails") << QSize(2000, 1000) << 0x80000 << 1 << 3 << 0 << QSize(50, 25);
        // Two flags act together here: one leads to the full picture, the other raises the mode
        // from 3 to 5. The full picture gives the frame's part at its own 1000 x 500.
        QTest::newRow("full picture, synchronous")
            << QSize(2000, 1000) << (0x2000 | 0x10000) << 8 << 5 << 0 << QSize(1000, 500);
        QTest::newRow("variant 4") << QSize(2000, 1000) << (0x2000 | 0x400000) << 8 << 3 << 4 << QSize(1000, 500);
        // A source wider than 1.5 x the target is reduced once into target x 1.5.
        QTest::newRow("large source reduced") << QSize(200, 100) << 0x2000 << 8 << 3 << 0 << QSize(300, 150);
    }

    void renderAsksForThePicture()
    {
        QFETCH(QSize, target);
        QFETCH(int, flags);
        QFETCH(int, sizeClass);
        QFETCH(int, mode);
        QFETCH(int, variant);
        QFETCH(QSize, resultSize);
        Page page(QSize(4000, 3000));
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("photo"));
        // size() comes from the base class and the real file, while the pixels come from the
        // overridden cachedImage(). The file must therefore have the size of the made-up full
        // picture, which the check below makes sure of.
        RecordingImage photo(writePicture(dir, QStringLiteral("big.jpg"), QSize(3000, 2000), "JPEG"));
        QCOMPARE(photo.size(), QSize(3000, 2000));
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 2000, 1000), 0, 1), 1);
        // At a scale of 2.0 a photo pixel covers two page units, so the 2000 x 1000 frame shows
        // 1000 x 500 pixels from the photo's top left corner.
        area.setImageState(&photo, QPointF(0, 0), 2.0, 1, nullptr);
        QCOMPARE(area.visibleImageRect(), QRectF(0, 0, 1000, 500));
        const QImage shown = area.imageItem()->renderImage(target, flags);
        // Exactly one request: renderImage() settles on the size class beforehand and does not try
        // one after another.
        QCOMPARE(photo.requests.size(), 1);
        QCOMPARE(photo.requests.first(), (QList<int>{sizeClass, mode, variant}));
        QCOMPARE(shown.size(), resultSize);
        QCOMPARE(shown.format(), QImage::Format_ARGB32);
    }

    void fadingLevelFollowsTheRenderMode_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("level");
        QTest::newRow("synchronous: at once") << int(ETRenderFlags::Synchronous) << 4;
        QTest::newRow("screen: in the background") << int(ETRenderFlags::Screen) << 3;
        QTest::newRow("plain: in the background") << 0 << 3;
    }

    void fadingLevelFollowsTheRenderMode()
    {
        QFETCH(int, flags);
        QFETCH(int, level);
        Page page(QSize(4000, 3000));
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("photo"));
        RecordingImage photo(writePicture(dir, QStringLiteral("big.jpg"), QSize(3000, 2000), "JPEG"));
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 2000, 1000), 0, 1), 1);
        area.setImageState(&photo, QPointF(0, 0), 2.0, 1, nullptr);
        RecordingFading fading;
        area.setFading(&fading);
        const QImage shown = area.imageItem()->renderImage(QSize(100, 50), flags);
        QCOMPARE(fading.levels, QList<int>{level});
        // The fading is laid over the picture as it is handed out.
        QCOMPARE(fading.sizes, QList<QSize>{shown.size()});
        // No picture, no fading.
        photo.unavailable = true;
        QVERIFY(area.imageItem()->renderImage(QSize(100, 50), flags).isNull());
        QCOMPARE(fading.levels.size(), 1);
        // The fading is declared after the area and so is destroyed before it. Taking it off here
        // keeps the area from holding a pointer to a fading that is gone.
        area.setFading(nullptr);
    }

    void doubleClickEditsThePicture()
    {
        // The controller is passed to nothing here. It is created first so that it exists before
        // the items and is still there while they are destroyed.
        PictureController controller;
        SwapPage spread;
        int sessions = 0;
        QList<ETImage*> shown;
        // The runner replaces the viewer's session: it notes what would be shown and ends at once.
        // The null image it hands back stands for a session in which nothing was edited.
        ETBestShowController::setRunner([&](ETBestShowController* viewer) {
            ++sessions;
            shown = viewer->images();
            viewer->setEditedImage(QImage());
        });
        spread.send(QEvent::GraphicsSceneMouseDoubleClick, QPointF(100, 100), QPointF(100, 100), {});
        // Reset before the checks, because a failed check leaves the slot at once. The runner
        // refers to local variables of this test and must not outlive them.
        ETBestShowController::setRunner(nullptr);
        QCOMPARE(sessions, 1);
        QCOMPARE(shown, QList<ETImage*>{spread.photo});
        // Nothing edited: the frame keeps its picture.
        QCOMPARE(spread.source->image(), spread.photo);
    }

    void screenPaintCachesUntilTheContentChanges()
    {
        Page page(QSize(4000, 3000));
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("photo"));
        RecordingImage photo(writePicture(dir, QStringLiteral("big.jpg"), QSize(3000, 2000), "JPEG"));
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 200, 100), 0, 1), 1);
        // At a scale of 0.1 the 200 x 100 frame shows 2000 x 1000 pixels of the photo. The painter
        // below is not scaled, so the cached picture is expected at 200 x 100, the frame's own
        // size.
        area.setImageState(&photo, QPointF(0, 0), 0.1, 1, nullptr);
        ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
        auto paintOnce = [&area] {
            QImage canvas(200, 100, QImage::Format_ARGB32);
            QPainter painter(&canvas);
            // The Screen flag brings the cache into play. The lookups below use the area, kind 1
            // and the painted size as key.
            ETRenderFlags::apply(&painter, ETRenderFlags::Content | ETRenderFlags::Screen);
            painter.translate(100, 50);
            QStyleOptionGraphicsItem option;
            area.imageItem()->paint(&painter, &option, nullptr);
        };
        // The failure comes first on purpose: had the null picture been kept, the later paint
        // would find it and the photo would stay missing.
        photo.unavailable = true;
        paintOnce();
        // A picture that cannot be had is not kept.
        QVERIFY(cache->image(&area, 1, QSize(200, 100)).isNull());
        photo.unavailable = false;
        paintOnce();
        QVERIFY(!cache->image(&area, 1, QSize(200, 100)).isNull());
        // The count is taken after the successful paint and compared after the next one. If it is
        // unchanged, the second paint was served from the cache.
        const int asked = photo.requests.size();
        paintOnce();
        QCOMPARE(photo.requests.size(), asked);
        // Announcing new content drops the cached picture immediately, not at the next paint.
        area.imageItem()->updateContent();
        QVERIFY(cache->image(&area, 1, QSize(200, 100)).isNull());
    }

    void emptyFrameShowsThePlaceholderInTheEditorOnly()
    {
        Page page(QSize(4000, 3000));
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 400, 300), 0, 1), 1);
        // With the Content flag alone an empty frame gives a null picture, so output made without
        // the placeholder flag carries no trace of the empty frame.
        QVERIFY(area.imageItem()->renderImage(QSize(400, 300), ETRenderFlags::Content).isNull());
        const QImage shown = area.imageItem()->renderImage(QSize(400, 300), ETRenderFlags::EmptyPlaceholders);
        QCOMPARE(shown.size(), QSize(400, 300));
        // Sky at the top, mountains below the middle, ground at the bottom: all tinted.
        QVERIFY(qAlpha(shown.pixel(200, 20)) > 0);
        QVERIFY(qAlpha(shown.pixel(200, 280)) > 0);
        QVERIFY(shown.pixel(200, 20) != shown.pixel(200, 280));
    }

    void sunFollowsTheClock_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        // The sun is up from 7:00 inclusive to 18:00 exclusive. The rows at 6:59, 7:00, 17:59 and
        // 18:00 pin both ends to the minute, and those at 9:00 and 15:00 tell the left half from
        // the right.
        QTest::newRow("6:59 none") << QTime(6, 59) << false << false;
        QTest::newRow("7:00 rises") << QTime(7, 0) << true << false;
        QTest::newRow("9:00 left") << QTime(9, 0) << true << false;
        QTest::newRow("15:00 right") << QTime(15, 0) << false << true;
        QTest::newRow("17:59 still") << QTime(17, 59) << false << true;
        QTest::newRow("18:00 none") << QTime(18, 0) << false << false;
    }

    void sunFollowsTheClock()
    {
        QFETCH(QTime, time);
        QFETCH(bool, left);
        QFETCH(bool, right);
        // The clock is captured by value and stays in force until cleanup() resets it.
        ETGraphicsItemImage::setClock([time] { return time; });
        const QSize size(400, 300);
        const QImage without = placeholder(size, false);
        const QImage with = placeholder(size, true);
        // Centre (199, 149): at 9:00 the sun stands at (100, 75), at 15:00 at (297, 75).
        auto changedNear = [&](int x) {
            // Looks at seven pixels of row 75, from x - 30 to x + 30. Around 100 that is 70 to
            // 130, around 297 it is 267 to 327; the two stretches do not meet, so one sun cannot
            // count for both sides.
            for (int dx = -30; dx <= 30; dx += 10) {
                if (with.pixel(x + dx, 75) != without.pixel(x + dx, 75))
                    return true;
            }
            return false;
        };
        QCOMPARE(changedNear(100), left);
        QCOMPARE(changedNear(297), right);
    }

    void folderDropHandsAllItsPictures()
    {
        PictureController controller;
        Page page(QSize(4000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        auto* area = new ETPhotoFunImage(ETPhotoFunPosition(&page, QRect(0, 0, 2000, 1000), 0, 1), 1);
        page.addArea(area, false);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("folder"));
        QVERIFY(!writePicture(dir, QStringLiteral("a.jpg"), QSize(60, 40), "JPEG").isEmpty());
        QVERIFY(!writePicture(dir, QStringLiteral("b.png"), QSize(60, 40), "PNG").isEmpty());
        QVERIFY(!writePicture(dir, QStringLiteral("c.jpg"), QSize(60, 40), "JPEG").isEmpty());
        // A file that is no picture lies among the three pictures, so a count of 3 shows that the
        // folder was read and filtered.
        ZelkTest::writeFile(dir + QStringLiteral("/notes.txt"), "no picture");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir)});
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(&data);
        drop.setProposedAction(Qt::CopyAction);
        drop.setDropAction(Qt::CopyAction);
        bundle.scene()->sendEvent(area->imageItem(), &drop);
        // One entry means a single call: the folder's pictures arrive together as one list, not in
        // a call per file.
        QCOMPARE(controller.droppedOn, (QList<ETPhotoFunArea*>{area}));
        QCOMPARE(controller.dropped.first().size(), 3);

        // Drag enter while a swap is under way turns into a link.
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        enter.setMimeData(&data);
        enter.setProposedAction(Qt::CopyAction);
        enter.setDropAction(Qt::CopyAction);
        // From here on the editor reports a swap in progress. It is taken back at the end, so that
        // the controller does not keep the area beyond this test.
        controller.setSwapArea(area);
        bundle.scene()->sendEvent(area->imageItem(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::LinkAction);
        controller.setSwapArea(nullptr);
    }

    void nothingIsDroppedOnABackgroundPhoto()
    {
        PictureController controller;
        Page page(QSize(4000, 3000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        ETPhotoFunImageBackground background(&page, false, 1);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("one"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(writePicture(dir, QStringLiteral("a.png"), QSize(60, 40), "PNG"))});
        auto* item = background.imageItem();
        QVERIFY(item);
        // This item is put into the scene by hand so that the scene can deliver events to it.
        bundle.scene()->addItem(item);
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        enter.setMimeData(&data);
        enter.setProposedAction(Qt::CopyAction);
        enter.setDropAction(Qt::CopyAction);
        bundle.scene()->sendEvent(item, &enter);
        // Refusing the drag enter is not enough for the test: a drop is sent all the same, and it
        // too must reach the editor with nothing.
        QVERIFY(!enter.isAccepted());
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(&data);
        drop.setDropAction(Qt::CopyAction);
        bundle.scene()->sendEvent(item, &drop);
        QVERIFY(controller.dropped.isEmpty());
        // A scene deletes the items it still holds when it is destroyed, but this one belongs to
        // the background photo. If a failed check skips this line, the order of declaration helps:
        // the background goes before the bundle.
        bundle.scene()->removeItem(item);
    }

    void gesturesMoveAndSwap()
    {
        PictureController controller;
        SwapPage spread;
        QVERIFY(spread.photo);
        ETPhotoFunImage* source = spread.source;
        ETPhotoFunImage* target = spread.target;
        ETImage* photo = spread.photo;
        ETGraphicsItemImage* item = source->imageItem();
        auto send = [&spread](QEvent::Type type, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers keys) {
            spread.send(type, from, to, keys);
        };
        // Inside the frame: the photo moves by the rounded offset (halves away from zero).
        send(QEvent::GraphicsSceneMouseMove, QPointF(0, 0), QPointF(10.5, -2.5), Qt::NoModifier);
        QCOMPARE(controller.moves, (QList<QPoint>{QPoint(11, -3)}));
        // A drag within the frame moves the photo and must not show the swap cursor. Only leaving
        // the frame for another one turns the gesture into a swap.
        QVERIFY(!QApplication::overrideCursor());
        // Over the other frame (scene x 2500): the swap cursor, once.
        send(QEvent::GraphicsSceneMouseMove, QPointF(0, 0), QPointF(2000, 0), Qt::NoModifier);
        send(QEvent::GraphicsSceneMouseMove, QPointF(2000, 0), QPointF(2001, 0), Qt::NoModifier);
        QVERIFY(QApplication::overrideCursor());
        // Local x 2001 is scene x 2501, still in the right frame. The release there carries out
        // the swap, with the frame where the drag began as source and the frame below the mouse as
        // target.
        send(QEvent::GraphicsSceneMouseRelease, QPointF(2001, 0), QPointF(2001, 0), Qt::NoModifier);
        QCOMPARE(controller.swaps.size(), 1);
        QCOMPARE(controller.swaps.first().first, static_cast<ETPhotoFunImageAbstract*>(source));
        QCOMPARE(controller.swaps.first().second, static_cast<ETPhotoFunImageAbstract*>(target));
        // Restored on release: nothing left on the stack.
        QCOMPARE(overrideCursorDepth(), 0);

        // The photo dragged out of the window is its file as one local URL.
        std::unique_ptr<QMimeData> data(item->createDragData());
        QVERIFY(data);
        QCOMPARE(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(photo->absoluteFilePath())}));
    }

    void aFrameThatRefusesThePhotoTakesNoSwap_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the target's page takes the photo") << true;
        QTest::newRow("the target's page takes no pictures") << false;
    }
    void aFrameThatRefusesThePhotoTakesNoSwap()
    {
        QFETCH(bool, accepted);
        PictureController controller;
        // Set before the drag starts, because the answer decides during the move whether the swap
        // cursor appears.
        controller.acceptDrops = accepted;
        SwapPage spread;
        spread.send(QEvent::GraphicsSceneMouseMove, QPointF(0, 0), QPointF(2000, 0), Qt::NoModifier);
        // The cursor follows the answer of canDropOnArea(): the user sees during the drag whether
        // a release would swap.
        QCOMPARE(bool(QApplication::overrideCursor()), accepted);
        // The target was asked whether it takes the dragged photo.
        QVERIFY(controller.askedAreas.contains(spread.target));
        // value(0) gives an empty QUrl if nobody asked, so the check then fails with a message
        // where first() on an empty list would be invalid.
        QCOMPARE(controller.askedUrls.value(0), QUrl::fromLocalFile(spread.photo->absoluteFilePath()));
        spread.send(QEvent::GraphicsSceneMouseRelease, QPointF(2000, 0), QPointF(2000, 0), Qt::NoModifier);
        QCOMPARE(controller.swaps.size(), accepted ? 1 : 0);
        QCOMPARE(overrideCursorDepth(), 0);
    }

    void swapCursorIsSetOnce()
    {
        PictureController controller;
        SwapPage spread;
        // The positions are scene x 2500, 2510 and 2520, all in the right frame. Each
        // setOverrideCursor() pushes another cursor, so a cursor set at every move would need as
        // many restores; a depth of 1 shows that the later moves push nothing.
        for (int x : {2000, 2010, 2020})
            spread.send(QEvent::GraphicsSceneMouseMove, QPointF(x - 10, 0), QPointF(x, 0), Qt::NoModifier);
        QCOMPARE(overrideCursorDepth(), 1);
    }

    void shadowFollowsItsItem()
    {
        Page page(QSize(4000, 3000));
        ETImage* photo = ETItemRegistry::instance()->imageForFile(QFileInfo(
            writePicture(ZelkTest::makeTempDir(QStringLiteral("shadow")), QStringLiteral("p.png"), QSize(600, 400), "PNG")));
        auto* area = new ETPhotoFunImage(ETPhotoFunPosition(&page, QRect(1000, 1000, 600, 400), 0, 1), 1);
        // A length of 50 at 135 degrees gives 50 / sqrt(2) = 35.355 in x and in y, so the shadow
        // lies to the right and below. The last value, 96, is the opacity out of 255.
        area->setShadow(ETShadowConfig(1, 50, 135, 96));
        ETGraphicsItemImage* item = area->imageItem();
        ETGraphicsItemShadow* shadow = item->shadow();
        QVERIFY(shadow);
        QCOMPARE(shadow->parentItem(), item);
        area->setAndFitImage(photo);
        item->updatePosition();
        QVERIFY(shadow->isVisible());
        // Mapping the origin through both transforms and subtracting leaves the bare distance
        // between the two items, wherever the frame lies on the page.
        const QPointF offset = shadow->transform().map(QPointF(0, 0)) - item->transform().map(QPointF(0, 0));
        QVERIFY(std::abs(offset.x() - 35.355) < 0.01);
        QVERIFY(std::abs(offset.y() - 35.355) < 0.01);
        // One step below its item, so that the shadow is covered by the frame where the two
        // overlap.
        QCOMPARE(shadow->zValue(), item->zValue() - 1);
        QCOMPARE(shadow->boundingRect(), item->boundingRect());

        // Drawn black at 96 / 255 opacity over white: 255 * (1 - 96 / 255) = 159.
        QImage canvas(600, 400, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            // The block ends this painter before the pixel is read and before the next painter
            // starts on the same canvas, since an image takes one painter at a time.
            QPainter painter(&canvas);
            ETRenderFlags::apply(&painter, ETRenderFlags::Content | ETRenderFlags::Synchronous);
            painter.translate(300, 200);
            QStyleOptionGraphicsItem option;
            shadow->paint(&painter, &option, nullptr);
        }
        QVERIFY(std::abs(qRed(canvas.pixel(300, 200)) - 159) <= 1);
        // On screen it takes the frame's picture (kind 1) and keeps its own (kind 2).
        {
            QPainter painter(&canvas);
            ETRenderFlags::apply(&painter, ETRenderFlags::Content | ETRenderFlags::Synchronous | ETRenderFlags::Screen);
            painter.translate(300, 200);
            QStyleOptionGraphicsItem option;
            shadow->paint(&painter, &option, nullptr);
        }
        QVERIFY(!ETGraphicsImageCache::instance()->image(area, 1, QSize(600, 400)).isNull());
        QVERIFY(!ETGraphicsImageCache::instance()->image(area, 2, QSize(600, 400)).isNull());

        // Attached: a sibling of its item; removed and deleted with it.
        QGraphicsScene scene;
        // The scene owns the layer, and the layer owns what is attached to it as a child.
        auto* layer = new QGraphicsRectItem;
        scene.addItem(layer);
        item->attachToParent(layer);
        QCOMPARE(shadow->parentItem(), layer);
        QCOMPARE(shadow->scene(), &scene);
        item->removeFromScene();
        QVERIFY(!shadow->scene());
        item->attachToParent(layer);
        // The item and its shadow, both attached again by the one call. A shadow left behind as
        // the item's child would make this 1.
        QCOMPARE(layer->childItems().size(), 2);
        // Deletes the area while its items still hang in the scene. Both must leave the layer with
        // it, or the scene would keep pointers to deleted items.
        delete area;
        QVERIFY(layer->childItems().isEmpty());
    }

    // A frame at the 100 m size limit (1000000 units a side) at page zoom,
    // a tenth of a pixel a unit, on an 800 x 600 output: its items ask for
    // no picture larger than the output and still show their content. Once
    // the clipart's screen picture alone asked for 110 GB.
    void hugeFramesAskNoMoreThanTheOutputShows_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<int>("flags");
        const int screen = ETRenderFlags::Content | ETRenderFlags::Screen | ETRenderFlags::Synchronous;
        const int print = ETRenderFlags::Content | ETRenderFlags::Synchronous | ETRenderFlags::FullResolution;
        QTest::newRow("clipart on screen") << "clipart" << false << screen;
        QTest::newRow("clipart printed") << "clipart" << false << print;
        QTest::newRow("empty frame on screen") << "empty" << false << (screen | ETRenderFlags::EmptyPlaceholders);
        QTest::newRow("faded photo on screen") << "photo" << false << screen;
        QTest::newRow("faded photo printed") << "photo" << false << print;
        QTest::newRow("faded photo's shadow on screen") << "photo" << true << screen;
        QTest::newRow("faded photo's shadow printed") << "photo" << true << print;
    }
    void hugeFramesAskNoMoreThanTheOutputShows()
    {
        QFETCH(QString, content);
        QFETCH(bool, shadow);
        QFETCH(int, flags);
        constexpr int side = 1000000;
        Page page(QSize(side, side));
        const ETPhotoFunPosition position(&page, QRect(0, 0, side, side), 0, 1);
        // Clipart and fading are declared before the area that refers to them, so they are
        // destroyed after it.
        ETDecorationClipart red(ETThematicCategorySet(), QFileInfo(ZelkTest::fixture("canvas/redsquare.svg")));
        RecordingFading fading;
        std::unique_ptr<ETPhotoFunArea> area;
        QGraphicsItem* item = nullptr;
        if (content == QLatin1String("clipart")) {
            auto* clipart = new ETPhotoFunClipart(position, 1);
            clipart->setClipart(&red);
            area.reset(clipart);
            item = clipart->graphicsItem();
        } else {
            auto* frame = new ETPhotoFunImage(position, 1);
            area.reset(frame);
            if (content == QLatin1String("photo")) {
                frame->setAndFitImage(ETItemRegistry::instance()->imageForFile(QFileInfo(writePicture(
                    ZelkTest::makeTempDir(QStringLiteral("huge")), QStringLiteral("p.png"), QSize(600, 600), "PNG"))));
                frame->setFading(&fading);
                frame->setShadow(ETShadowConfig(1, 50, 135, 96));
            }
            frame->imageItem()->updateContent();
            // The cast gives both branches a common type; pointers to two different item classes
            // could not stand in one conditional expression.
            item = shadow ? static_cast<QGraphicsItem*>(frame->imageItem()->shadow()) : frame->imageItem();
        }
        QVERIFY(item);
        // Makes sure that the item really has its full size. A smaller item would pass the checks
        // below without putting the limit to the test.
        QCOMPARE(item->boundingRect().size(), QSizeF(side, side));

        QImage output(800, 600, QImage::Format_ARGB32);
        output.fill(Qt::white);
        ZelkWorkTimer timer;
        {
            QPainter painter(&output);
            ETRenderFlags::apply(&painter, flags);
            // The translation comes before the scaling and so counts in pixels: the item's centre
            // falls on the middle of the output. At a tenth of a pixel a unit the 800 x 600 output
            // shows 8000 x 6000 of the frame's 1000000 x 1000000 units.
            painter.translate(400, 300);
            painter.scale(0.1, 0.1);
            QStyleOptionGraphicsItem option;
            item->paint(&painter, &option, nullptr);
        }
        // The time taken is part of the rule: a picture of the whole frame, 100000 x 100000
        // pixels, would be far too much work to go unnoticed.
        QVERIFY2(timer.within(5000), qPrintable(timer.report()));
        // Nothing of the whole frame's size (100000 pixels a side) was kept.
        ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
        for (int kind : {1, 2})
            QVERIFY(cache->image(area.get(), kind, QSize(side / 10, side / 10)).isNull());
        // Kind 3 is looked up at 1000000 / 40 = 25000 pixels a side, a quarter of the frame's
        // 100000.
        QVERIFY(cache->image(area.get(), 3, QSize(side / 40, side / 40)).isNull());
        // The content shows in the middle of the output.
        const QColor middle = output.pixelColor(400, 300);
        // The expected colour depends on the content. Clipart and photo must show exactly, as the
        // recording fading changes no pixel. The shadow, black at 96 / 255 over white, comes to
        // about 159 and stays below 200; the placeholder just has to differ from white.
        if (content == QLatin1String("clipart"))
            QCOMPARE(middle, QColor(Qt::red));
        else if (shadow)
            QVERIFY2(middle.lightness() < 200, qPrintable(middle.name()));
        else if (content == QLatin1String("photo"))
            QCOMPARE(middle, QColor(Qt::darkGreen));
        else
            QVERIFY2(middle != QColor(Qt::white), qPrintable(middle.name()));
    }

    void shadowIsHidden_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<bool>("visible");
        // A shadow needs both a picture in the frame and the setting switched on; each of the
        // other two rows takes one of them away.
        QTest::newRow("filled, on") << true << 1 << true;
        QTest::newRow("empty frame") << false << 1 << false;
        QTest::newRow("shadow off") << true << 0 << false;
    }

    void shadowIsHidden()
    {
        QFETCH(bool, filled);
        QFETCH(int, enabled);
        QFETCH(bool, visible);
        Page page(QSize(4000, 3000));
        ETPhotoFunImage area(ETPhotoFunPosition(&page, QRect(0, 0, 600, 400), 0, 1), 1);
        area.setShadow(ETShadowConfig(enabled, 50, 135, 96));
        if (filled)
            area.setAndFitImage(ETItemRegistry::instance()->imageForFile(QFileInfo(writePicture(
                ZelkTest::makeTempDir(QStringLiteral("hide")), QStringLiteral("p.png"), QSize(60, 40), "PNG"))));
        // The visibility is checked after the position update, which comes last, once shadow
        // setting and picture are in place.
        area.imageItem()->updatePosition();
        QCOMPARE(area.imageItem()->shadow()->isVisible(), visible);
    }

    void backgroundPhotoHasNoShadow()
    {
        Page page(QSize(4000, 3000));
        ETPhotoFunImageBackground background(&page, false, 1);
        // The shadow object exists even for a background photo, so callers can ask for it without
        // a null check; it is just not visible.
        background.imageItem()->updatePosition();
        QVERIFY(!background.imageItem()->shadow()->isVisible());
    }

    void singlePageRule_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("page");
        // The largest part of the picture with the page's proportions, centred. Square page: full
        // height 1500, so 1500 wide, starting at (4000 - 1500) / 2 = 1250. Landscape 4000 x 2000:
        // full width 1000, so 500 high, starting at (1000 - 500) / 2 = 250.
        QTest::addColumn<QRect>("source");
        // A square page takes the portrait branch: the picture's full height.
        QTest::newRow("square") << QSize(4000, 1500) << QSize(2000, 2000) << QRect(1250, 0, 1500, 1500);
        QTest::newRow("landscape") << QSize(1000, 1000) << QSize(4000, 2000) << QRect(0, 250, 1000, 500);
    }

    void singlePageRule()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, page);
        QFETCH(QRect, source);
        QCOMPARE(ETGraphicsBackground::singlePageSource(picture, page), source);
    }

    void spreadRule_data()
    {
        // pageOffset is where the page begins in the spread, 0 or 2000 units. At two picture
        // pixels a unit the right page starts at 4000. The centred row ignores the offset and
        // starts at (8000 - 4000) / 2 = 2000.
        QTest::addColumn<int>("pageOffset");
        QTest::addColumn<bool>("ownPart");
        QTest::addColumn<QRect>("source");
        // An 8000 x 1500 picture over a spread of two 2000 x 750 pages: two picture pixels a unit.
        QTest::newRow("left page, left half") << 0 << true << QRect(0, 0, 4000, 1500);
        QTest::newRow("right page, right half") << 2000 << true << QRect(4000, 0, 4000, 1500);
        // The right page holds another template, centring set: the middle half.
        QTest::newRow("alone and centred, middle half") << 0 << false << QRect(2000, 0, 4000, 1500);
        // A picture taller than the spread's proportions: the centred band of its height.
        QTest::newRow("taller picture, centred band") << 0 << true << QRect(0, 375, 2000, 750);
    }

    void spreadRule()
    {
        QFETCH(int, pageOffset);
        QFETCH(bool, ownPart);
        QFETCH(QRect, source);
        // The picture's size is told from the expected result: the last row alone has a y above 0.
        // Its 4000 x 1500 picture has one pixel a unit over the 4000 x 750 spread, which leaves a
        // band of 750 starting at (1500 - 750) / 2 = 375.
        const QSize picture = source.y() > 0 ? QSize(4000, 1500) : QSize(8000, 1500);
        QCOMPARE(ETGraphicsBackground::spreadSource(picture, QSize(4000, 750), QSize(2000, 750), QPoint(pageOffset, 0),
                                                    true, ownPart),
                 source);
    }

    void gridContinuesAcrossTheSpread()
    {
        // The width is deliberately no multiple of the line distance. With a width of 2100, say, a
        // grid that started anew on each page would look the same as one that continues.
        Page left(QSize(2130, 1000));
        Page right(QSize(2130, 1000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        QCOMPARE(bundle.pageOffset(&right), QPoint(2130, 0));
        // A setting of 5 gives a line every 50 page units.
        ETConfigEditor::instance()->setGridSpacing(5);
        ETGraphicsGrid grid(&right);
        // A cosmetic pen stays one pixel wide at any zoom, so the lines neither vanish nor grow
        // thick.
        QVERIFY(grid.pen().isCosmetic());
        QCOMPARE(grid.pen().color().alpha(), 128);
        QImage canvas(2130, 1000, QImage::Format_ARGB32);
        auto paintWith = [&](int flags) {
            // Each call begins on white, so lines of the previous call cannot count. The painter
            // ends with the lambda, before the pixels are read.
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            ETRenderFlags::apply(&painter, flags);
            painter.translate(2130 / 2.0, 500);
            grid.paint(&painter, nullptr, nullptr);
        };
        auto columnPainted = [&canvas](int x) {
            // Row 525 lies between two horizontal lines.
            return canvas.pixel(x, 525) != qRgb(255, 255, 255) || canvas.pixel(x - 1, 525) != qRgb(255, 255, 255);
        };
        paintWith(ETRenderFlags::Content | ETRenderFlags::Grid);
        // 2130 mod 50 = 30: lines at 20, 70, 120 ... continuing the left page's.
        QVERIFY(columnPainted(20));
        QVERIFY(columnPainted(70));
        QVERIFY(columnPainted(120));
        // Column 45 lies between two lines. Column 50 would hold a line if the right page counted
        // from its own left edge.
        QVERIFY(!columnPainted(45));
        QVERIFY(!columnPainted(50));
        paintWith(ETRenderFlags::Content);
        QVERIFY(!columnPainted(20));
        // The preview flags do not bring the grid with them: it appears with the Grid flag added
        // and is missing without it.
        paintWith(ETGraphicsGrid::PreviewFlags | ETRenderFlags::Grid);
        QVERIFY(columnPainted(20));
        paintWith(ETGraphicsGrid::PreviewFlags);
        QVERIFY(!columnPainted(20));
    }

    void noGridOnCoversOrEmptyPages_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("front cover") << int(FRONTCOVER);
        QTest::newRow("back cover") << int(BACKCOVER);
        QTest::newRow("empty page") << int(EMPTYPAGE);
    }

    void noGridOnCoversOrEmptyPages()
    {
        QFETCH(int, type);
        Page page(QSize(1000, 1000), ETPhotoFunPageType(type));
        // The painter below asks for the grid with the same flags that show it on a normal page,
        // so the page type alone is what keeps the canvas white.
        ETGraphicsGrid grid(&page);
        QImage canvas(1000, 1000, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        ETRenderFlags::apply(&painter, ETRenderFlags::Content | ETRenderFlags::Grid);
        painter.translate(500, 500);
        grid.paint(&painter, nullptr, nullptr);
        painter.end();
        // The whole canvas is compared, so a single stray line anywhere on the page would be
        // found.
        QImage white(1000, 1000, QImage::Format_ARGB32);
        white.fill(Qt::white);
        QCOMPARE(canvas, white);
    }

    void backgroundDropsGoToThePage()
    {
        PictureController controller;
        Page page(QSize(2000, 1000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        ETGraphicsBackground item(page.background(), 1);
        ETGraphicsBackground other(page.background(), 2);
        // Of the page's background items the one made with 1 takes drops and the one made with 2
        // does not, so a drop is not handled twice.
        QVERIFY(item.acceptDrops());
        QVERIFY(!other.acceptDrops());
        item.updateGeometry();
        bundle.scene()->addItem(&item);
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("bg"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(writePicture(dir, QStringLiteral("a.png"), QSize(60, 40), "PNG"))});
        // A fresh event for each try, since an event keeps its accepted state and the last answer
        // would otherwise show through.
        auto enter = [&](Qt::DropAction action) {
            QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDragEnter);
            event.setMimeData(&data);
            event.setProposedAction(action);
            event.setDropAction(action);
            // Item coordinates start at the centre of the 2000 x 1000 page. Adding (1000, 500)
            // gives (0.4, 0.6), which rounds to (0, 1). Cutting off the decimals would give (0,
            // 0), so the values tell rounding from truncation.
            event.setPos(QPointF(-999.6, -499.4));
            bundle.scene()->sendEvent(&item, &event);
            return event.isAccepted();
        };
        QVERIFY(enter(Qt::CopyAction));
        // The drop position is a 1 x 1 rectangle on the page, from its top-left.
        QCOMPARE(controller.pagePositions.last().rect(), QRect(0, 1, 1, 1));
        QCOMPARE(controller.pagePositions.last().page(), &page);
        // A link is what a frame turns the drag into during a swap. The background refuses it, and
        // refuses a copy as well while the editor has a swap area.
        QVERIFY(!enter(Qt::LinkAction));
        ETPhotoFunImageBackground swapSource(&page, false, 1);
        controller.setSwapArea(&swapSource);
        QVERIFY(!enter(Qt::CopyAction));
        controller.setSwapArea(nullptr);

        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(&data);
        drop.setDropAction(Qt::MoveAction);
        bundle.scene()->sendEvent(&item, &drop);
        QCOMPARE(controller.pageDrops.size(), 1);
        // The move is answered as a copy. In Qt the source of a drag learns the final action, and
        // after a move it may remove its own data.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        bundle.scene()->removeItem(&item);
    }
    void spreadBackgroundShowsEachPagesPart()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("spread"));
        // Both templates are declared before the spread, so the backgrounds let go of them before
        // they are deleted.
        auto shared = spreadTemplate(dir, QStringLiteral("spread.png"), true);
        // A second template object with the same file. The picture is the same, yet the pages no
        // longer share one template.
        auto other = spreadTemplate(dir, QStringLiteral("spread.png"), false);
        TwoPageSpread spread(QSize(2000, 750), shared.get());
        Page& left = spread.left;
        Page& right = spread.right;
        const int flags = ETRenderFlags::Content | ETRenderFlags::Synchronous | ETRenderFlags::FullResolution;
        // Pixel (100, 37) is the middle of the page. Neither page shows the border between red and
        // blue, as each has a full half of the picture.
        QCOMPARE(paintBackground(&left, flags).pixelColor(100, 37), QColor(Qt::red));
        QCOMPARE(paintBackground(&right, flags).pixelColor(100, 37), QColor(Qt::blue));
        // Another template on the right page and centring set: the left page shows the middle.
        right.background()->setTemplate(other.get());
        shared->setCenterDoublePage(1);
        const QImage middle = paintBackground(&left, flags);
        // Centred, the page shows picture x 1000 to 3000, with the border at 2000 in its middle.
        // Pixel 50 then comes from picture x 1500 and is red, pixel 150 from 2500 and is blue.
        QCOMPARE(middle.pixelColor(50, 37), QColor(Qt::red));
        QCOMPARE(middle.pixelColor(150, 37), QColor(Qt::blue));
    }

    void missingBackgroundPictureIsLogged()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("missing"));
        auto missing = spreadTemplate(dir, QStringLiteral("gone.png"), false);
        Page page(QSize(2000, 750));
        page.background()->setTemplate(missing.get());
        // Must be announced before the painting. Qt Test then swallows the warning, and fails the
        // test if it does not come, so the text has to match the item's message word for word.
        QTest::ignoreMessage(QtWarningMsg, "ETGraphicsBackground::paintBackground konnte backgroundImage nicht laden.");
        const QImage shown = paintBackground(&page, ETRenderFlags::Content | ETRenderFlags::Synchronous);
        QImage white(200, 75, QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(shown, white);
        page.background()->removeTemplate(missing.get());
    }
    void screenshotOfASpread()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("shot"));
        auto background = spreadTemplate(dir, QStringLiteral("spread.png"), true);
        {
            // A softer spread picture for the eye: a sky-to-sea gradient.
            QImage picture(4000, 1500, QImage::Format_RGB32);
            QPainter painter(&picture);
            QLinearGradient sea(0, 0, 4000, 1500);
            sea.setColorAt(0, QColor(250, 230, 190));
            sea.setColorAt(1, QColor(120, 170, 210));
            painter.fillRect(picture.rect(), sea);
            painter.end();
            // Takes the place of the red and blue file under the same name, so the template made
            // above shows the gradient.
            QVERIFY(picture.save(dir + QStringLiteral("/spread.png"), "PNG"));
        }
        // Declared before the spread, so that the fading outlives the frame that uses it.
        ETDecorationFading fading(ETThematicCategorySet(),
                                  QFileInfo(QStringLiteral(ZELK_SOURCE_RESOURCES_DIR "/photofun/decorations/fadings/oval.svg")));
        QImage photoPicture(900, 600, QImage::Format_RGB32);
        {
            QPainter painter(&photoPicture);
            QLinearGradient warm(0, 0, 900, 600);
            warm.setColorAt(0, QColor(200, 60, 40));
            warm.setColorAt(1, QColor(240, 200, 60));
            painter.fillRect(photoPicture.rect(), warm);
            painter.setBrush(QColor(40, 80, 140));
            painter.drawEllipse(QPoint(450, 300), 200, 150);
        }
        QVERIFY(photoPicture.save(dir + QStringLiteral("/photo.png"), "PNG"));
        ETImage* photo = ETItemRegistry::instance()->imageForFile(QFileInfo(dir + QStringLiteral("/photo.png")));
        QVERIFY(photo);

        TwoPageSpread spread(QSize(2000, 1500), background.get());
        Page& left = spread.left;
        Page& right = spread.right;
        ETFotoBookPageBundle& bundle = spread.bundle;
        for (ETGraphicsBackground* item : left.background()->graphicsItems() + right.background()->graphicsItems())
            item->updateGeometry();
        auto* shaded = new ETPhotoFunImage(ETPhotoFunPosition(&left, QRect(200, 200, 1200, 800), 0, 1), 1);
        auto* plain = new ETPhotoFunImage(ETPhotoFunPosition(&right, QRect(300, 150, 1400, 600), 0, 1), 1);
        auto* empty = new ETPhotoFunImage(ETPhotoFunPosition(&right, QRect(500, 850, 1000, 550), 0, 1), 1);
        shaded->setShadow(ETShadowConfig(1, 50, 135, 96));
        plain->setShadow(ETShadowConfig(1, 50, 135, 96));
        empty->setShadow(ETShadowConfig(0, 50, 135, 96));
        left.addArea(shaded, false);
        right.addArea(plain, false);
        right.addArea(empty, false);
        shaded->setAndFitImage(photo);
        shaded->setFading(&fading);
        plain->setAndFitImage(photo);
        for (ETPhotoFunImage* area : {shaded, plain, empty}) {
            area->imageItem()->updateContent();
            area->imageItem()->updatePosition();
        }
        if (QGraphicsItem* gridLayer = bundle.scene()->layer(3))
            gridLayer->setVisible(true);
        ETConfigEditor::instance()->setGridSpacing(10);
        // A fixed time puts the sun of the empty frame in the same place in every run.
        ETGraphicsItemImage::setClock([] { return QTime(10, 0); });
        // The spread of two 2000 x 1500 pages is 4000 x 1500 units, so one pixel of the picture
        // covers four units. The scene positions in the checks below are divided by four to find
        // their pixels.
        QImage shot(1000, 375, QImage::Format_ARGB32);
        shot.fill(Qt::white);
        QVERIFY(bundle.scene()->renderToImage(&shot, ETRenderFlags::Content | ETRenderFlags::EmptyPlaceholders
                                                         | ETRenderFlags::Grid | ETRenderFlags::Synchronous
                                                         | ETRenderFlags::FullResolution));
        const QString shots = ZelkTest::screenshotFolder();
        // Saving is optional: without a screenshot folder the checks below still run on the
        // picture in memory.
        if (!shots.isEmpty())
            shot.save(shots + QStringLiteral("/v2-spread.png"));
        // The photo's dark ellipse in the plain frame's centre (scene 3000, 450).
        QVERIFY(qBlue(shot.pixel(750, 112)) > qRed(shot.pixel(750, 112)));
        // The fading clears the shaded frame's corners: the background shows there.
        QVERIFY(qGreen(shot.pixel(52, 52)) > 150);
        // The plain frame's shadow lies to its right (scene 3700 to 3735), darker than the background beyond.
        QVERIFY(qGray(shot.pixel(930, 110)) + 20 < qGray(shot.pixel(945, 110)));
        // The faded frame keeps its middle: the photo's dark ellipse at scene (800, 600).
        QVERIFY(qBlue(shot.pixel(200, 150)) > qRed(shot.pixel(200, 150)) + 40);

        // The same spread with a text below the faded frame and a misspelt word marked in it.
        auto* caption = new ETPhotoFunText(ETPhotoFunPosition(&left, QRect(200, 1050, 1600, 400), 0, 1), 1,
                                           QStringLiteral("<p style=\"font-size:60pt\">Am Meer im Sommr</p>"), 0);
        left.addArea(caption, false);
        underlineInRed(caption->document(), 10, 16, QTextCharFormat::SpellCheckUnderline);
        caption->textItem()->updateContent();
        caption->textItem()->updatePosition();
        shot.fill(Qt::white);
        QVERIFY(bundle.scene()->renderToImage(&shot, ETRenderFlags::Content | ETRenderFlags::EmptyPlaceholders
                                                         | ETRenderFlags::Grid | ETRenderFlags::Synchronous
                                                         | ETRenderFlags::FullResolution));
        if (!shots.isEmpty())
            shot.save(shots + QStringLiteral("/v23-page.png"));
        int red = 0;
        // The caption's frame of (200, 1050) to (1800, 1450) at a quarter. The faded frame above
        // ends at row 250 and its shadow before row 260, so the warm colours of the photo do not
        // enter the count.
        for (int y = 262; y < 362; ++y) {
            for (int x = 50; x < 450; ++x) {
                const QRgb c = shot.pixel(x, y);
                // Red has to lead both other channels by more than 80. The pale background does
                // not reach that, while the mark under the word does.
                if (qRed(c) > qGreen(c) + 80 && qRed(c) > qBlue(c) + 80)
                    ++red;
            }
        }
        QVERIFY2(red > 10, qPrintable(QString::number(red)));
    }
    void fadingDropSetsTheFading()
    {
        PictureController controller;
        SwapPage spread;
        // createMimeData() hands over a new object. The decoration travels by its unique name, and
        // the editor must receive the fading that goes by that name.
        std::unique_ptr<QMimeData> data(ETAbstractDecoration::createMimeData({QStringLiteral("fading_oval.svg")}));
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(data.get());
        drop.setProposedAction(Qt::MoveAction);
        drop.setDropAction(Qt::MoveAction);
        spread.bundle.scene()->sendEvent(spread.target->imageItem(), &drop);
        QCOMPARE(controller.fadings.size(), 1);
        QVERIFY(controller.fadings.first());
        QCOMPARE(controller.fadings.first()->uniqueName(), QStringLiteral("fading_oval.svg"));
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // The same item takes pictures too, so the drop must not be passed on a second time as a
        // picture.
        QVERIFY(controller.dropped.isEmpty());
    }

    void backgroundDropKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromOwnView");
        QTest::addColumn<int>("pictureDrops");
        QTest::addColumn<int>("templateDrops");
        QTest::addColumn<int>("clipartDrops");
        QTest::newRow("pictures") << "pictures" << false << 1 << 0 << 0;
        // Pictures dragged out of the page's own view do nothing when they land on the background;
        // the same data from elsewhere is taken.
        QTest::newRow("pictures from the own view") << "pictures" << true << 0 << 0 << 0;
        QTest::newRow("template list") << "templates" << false << 0 << 1 << 0;
        QTest::newRow("clipart") << "clipart" << false << 0 << 0 << 1;
        QTest::newRow("fading is no clipart") << "fading" << false << 0 << 0 << 0;
    }

    void backgroundDropKinds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fromOwnView);
        QFETCH(int, pictureDrops);
        QFETCH(int, templateDrops);
        QFETCH(int, clipartDrops);
        PictureController controller;
        Page page(QSize(2000, 1000));
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        // The view is never shown. Its viewport serves as the source of a drag that began in the
        // editor itself.
        QGraphicsView view(bundle.scene());
        ETGraphicsBackground item(page.background(), 1);
        item.updateGeometry();
        bundle.scene()->addItem(&item);
        std::unique_ptr<QMimeData> data;
        if (kind == QLatin1String("pictures")) {
            data = std::make_unique<QMimeData>();
            data->setUrls({QUrl::fromLocalFile(
                writePicture(ZelkTest::makeTempDir(QStringLiteral("kinds")), QStringLiteral("a.png"), QSize(60, 40), "PNG"))});
        } else if (kind == QLatin1String("templates")) {
            data = std::make_unique<QMimeData>();
            // The payload is empty: the type of the data is enough to make this a drop of
            // templates.
            data->setData(ETTemplateList::mimeType(), QByteArray());
        } else {
            data.reset(ETAbstractDecoration::createMimeData(
                {kind == QLatin1String("clipart") ? QStringLiteral("clipart_blume.svg") : QStringLiteral("fading_oval.svg")}));
        }
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(data.get());
        drop.setDropAction(Qt::MoveAction);
        if (fromOwnView)
            drop.setSource(view.viewport());
        bundle.scene()->sendEvent(&item, &drop);
        QCOMPARE(controller.pageDrops.size(), pictureDrops);
        QCOMPARE(controller.templateDrops, templateDrops);
        QCOMPARE(controller.cliparts.size(), clipartDrops);
        // When nothing was taken, the action is left unchecked; the counts of 0 are what matters
        // there.
        if (pictureDrops + templateDrops + clipartDrops > 0)
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        bundle.scene()->removeItem(&item);
    }

    void backgroundCoversTheBleedOnlyWhenAsked()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("bleed"));
        auto templ = spreadTemplate(dir, QStringLiteral("spread.png"), true);
        templ->setImageSize(0);
        // A bleed of 100 units on each side makes the full size 1800 + 200 by 550 + 200. That fits
        // paintBackground(), whose canvas covers exactly 2000 x 750 units.
        ETPhotoFunMargins bleed;
        bleed.left = bleed.right = bleed.top = bleed.bottom = 100;
        // 1800 x 550 trimmed, 2000 x 750 with the bleed.
        Page page(QSize(1800, 550), NORMALPAGE, bleed);
        QCOMPARE(page.fullSize(), QSize(2000, 750));
        page.background()->setTemplate(templ.get());
        const int flags = ETRenderFlags::Content | ETRenderFlags::Synchronous | ETRenderFlags::FullResolution;
        // Pixel 5 lies in the left bleed (the first 10 pixels).
        QCOMPARE(paintBackground(&page, flags | ETRenderFlags::WithBleed).pixelColor(5, 37), QColor(Qt::red));
        QCOMPARE(paintBackground(&page, flags).pixelColor(5, 37), QColor(Qt::white));
        // Pixel 15 lies past the 10 pixels of the bleed and so on the trimmed page. It shows that
        // the picture itself is still drawn and just the bleed is left white.
        QCOMPARE(paintBackground(&page, flags).pixelColor(15, 37), QColor(Qt::red));
        page.background()->removeTemplate(templ.get());
    }
    void backgroundPhotoTakesASwapOnlyWithAKey_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("swaps");
        QTest::newRow("no key") << int(Qt::NoModifier) << false;
        QTest::newRow("Control") << int(Qt::ControlModifier) << true;
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << true;
        QTest::newRow("Alt") << int(Qt::AltModifier) << true;
    }

    void backgroundPhotoTakesASwapOnlyWithAKey()
    {
        QFETCH(int, keys);
        QFETCH(bool, swaps);
        PictureController controller;
        SwapPage spread;
        // No frame at scene (2500, 2500): only the page's background photo lies there.
        ETPhotoFunImageBackground background(&spread.page, false, 1);
        ETGraphicsItemImage* backgroundItem = background.imageItem();
        spread.bundle.scene()->addItem(backgroundItem);
        backgroundItem->updateContent();
        backgroundItem->updatePosition();
        // Makes sure that the background photo can be found at this place. Without this check the
        // row without a key could pass merely because nothing lies there.
        QVERIFY(spread.bundle.scene()->areasAt(QPointF(2500, 2500)).contains(&background));
        const auto modifiers = Qt::KeyboardModifiers::fromInt(keys);
        // Local (2000, 2000) is scene (2500, 2500). The same keys go with the move and the
        // release, as both look for the target of the swap.
        spread.send(QEvent::GraphicsSceneMouseMove, QPointF(0, 0), QPointF(2000, 2000), modifiers);
        QCOMPARE(bool(QApplication::overrideCursor()), swaps);
        spread.send(QEvent::GraphicsSceneMouseRelease, QPointF(2000, 2000), QPointF(2000, 2000), modifiers);
        QCOMPARE(controller.swaps.size(), swaps ? 1 : 0);
        if (swaps)
            QCOMPARE(controller.swaps.first().second, static_cast<ETPhotoFunImageAbstract*>(&background));
        QCOMPARE(overrideCursorDepth(), 0);
        // The item belongs to the background photo, so it leaves the scene before either of them
        // is destroyed.
        spread.bundle.scene()->removeItem(backgroundItem);
    }
};

// The test class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included
// after it. That include is named after this source file and must change if the file is renamed.
ZELK_TEST_MAIN(TestPictureItems)
#include "tst_pictureitems.moc"
