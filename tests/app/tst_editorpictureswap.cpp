// A photo dragged with the mouse out of its frame onto another frame of the
// spread in the main window's editor: the two frames swap their photos,
// unless the other frame lies on a page that takes no pictures (a book's
// back cover), which neither shows the swap cursor nor takes the photo.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkTest.h"

#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// A drag with the left mouse button on the canvas from one scene point to
// another, in steps; whether the swap cursor showed on the way.
bool pictureSwapDrag(const QPointF& from, const QPointF& to)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QWidget* viewport = view->viewport();
    const QPoint start = view->mapFromScene(from);
    const QPoint end = view->mapFromScene(to);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    bool swapCursor = false;
    for (int step = 1; step <= 6; ++step) {
        QTest::mouseMove(viewport, start + (end - start) * step / 6);
        swapCursor = swapCursor || QApplication::overrideCursor();
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    QCoreApplication::processEvents();
    return swapCursor;
}

} // namespace

class TestEditorPictureSwap : public QObject
{
    Q_OBJECT

    QString m_photos;

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_photos = AppTest::writeHolidayPhotos();
        QVERIFY(!m_photos.isEmpty());
    }

    void photoSwapsOnlyWhereThePageTakesIt_data()
    {
        QTest::addColumn<bool>("backCover");
        QTest::newRow("frame on the front cover") << false;
        QTest::newRow("frame on the back cover") << true;
    }

    // A new book at its cover, with a filled frame on the front cover and an
    // empty one on the front or on the back cover: the photo dragged onto
    // the empty frame goes there only on the front.
    void photoSwapsOnlyWhereThePageTakesIt()
    {
        QFETCH(bool, backCover);
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        const ETPhotoFunPageList pages = ETPhotoFunController::instance()->visiblePages();
        QCOMPARE(pages.size(), 2);
        ETPhotoFunPage* back = pages.at(0);
        ETPhotoFunPage* front = pages.at(1);
        QVERIFY(back->isOfType(BACKCOVER) && front->isOfType(FRONTCOVER));
        // Frames as a saved book holds them: a filled one on the front
        // cover, an empty one on the front or the back cover.
        const QSize size = front->usableSize();
        auto frameOn = [&size](ETPhotoFunPage* page, int left) {
            auto* frame = new ETPhotoFunImage(
                ETPhotoFunPosition(page, QRect(left, size.height() / 4, size.width() / 3, size.height() / 3), 0, 1), 1);
            page->addArea(frame, true);
            return frame;
        };
        ETPhotoFunImage* source = frameOn(front, size.width() / 10);
        ETImage* photo = ETItemRegistry::instance()->imageForFile(QFileInfo(m_photos + QStringLiteral("/urlaub0.jpg")));
        QVERIFY(photo);
        source->setAndFitImage(photo);
        ETPhotoFunImage* target = frameOn(backCover ? back : front, size.width() / 2);
        QCoreApplication::processEvents();
        QCOMPARE(source->image(), photo);
        QVERIFY(!target->image());
        AppTest::windowShot(QStringLiteral("pictureswap-before-%1").arg(backCover ? "back" : "front"));

        const bool swapCursor = pictureSwapDrag(source->graphicsItem()->sceneBoundingRect().center(),
                                                target->graphicsItem()->sceneBoundingRect().center());
        AppTest::windowShot(QStringLiteral("pictureswap-after-%1").arg(backCover ? "back" : "front"));
        QCOMPARE(swapCursor, !backCover);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(target->image(), backCover ? nullptr : photo);
        QCOMPARE(source->image(), backCover ? photo : nullptr);
    }
};

ZELK_TEST_MAIN(TestEditorPictureSwap)
#include "tst_editorpictureswap.moc"
