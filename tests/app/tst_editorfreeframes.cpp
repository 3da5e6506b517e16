// Frames a photo makes where it is dropped on a page without a layout
// frame for it (a mug, a mouse pad, a calendar's cover), as a new user
// meets them in the main window on a copy of the demo resources: the photo
// dropped from the file manager onto the middle of the page lands inside
// the page's print area, clear of the margin the production may cut, and
// the frame, selected by a click, moves with the mouse by its grab band.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETGraphicsAdorner.h"
#include "ETGraphicsAdornerMoveRect.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunMargins.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductType.h"
#include "ETRoot.h"

#include <QGraphicsItem>
#include <QMainWindow>

namespace {

ETGraphicsPagesView* freeFramesView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// A drag with the left mouse button on the canvas, in steps (view pixels).
void freeFramesDrag(const QPoint& from, const QPoint& to)
{
    QWidget* viewport = freeFramesView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 6);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
}

QString freeFramesRect(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

class TestEditorFreeFrames : public QObject
{
    Q_OBJECT

    QString m_photos;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_photos = EditorProducts::startWithPhotos(&errors);
        QVERIFY2(!m_photos.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ETRoot::mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ETRoot::mainWindow()));
    }

    void droppedPhotoLandsInsideAndMoves_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("choice");
        const QString mugs = QStringLiteral("ZGE001,ZGE011,ZGE012: normal");
        QTest::newRow("mug") << mugs << QStringLiteral("Fototasse");
        QTest::newRow("mug with a coloured inside") << mugs << QStringLiteral("Tasse mit Innenfarbe");
        QTest::newRow("mouse pad") << QStringLiteral("ZGE002: normal") << QString();
        QTest::newRow("wall calendar cover") << QStringLiteral("YRQ8: normal") << QString();
        QTest::newRow("desk calendar cover") << QStringLiteral("YRQ9: normal") << QString();
    }

    void droppedPhotoLandsInsideAndMoves()
    {
        QFETCH(QString, button);
        QFETCH(QString, choice);
        QVERIFY(EditorProducts::start(button, choice));
        ETPhotoFunModel* model = EditorProducts::document();
        QVERIFY(model);
        // The product's first page (a calendar's cover) as the editor shows it.
        ETPhotoFunPage* page = model->pageListModel()->page(0);
        QVERIFY(page);
        QVERIFY(ETPhotoFunController::instance()->visiblePages().contains(page));
        QCOMPARE(page->areas().filterByType(IMAGEAREA).size(), 0);

        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub1.jpg"),
                                          int(ETPhotoFunController::instance()->visiblePages().indexOf(page))));
        const ETPhotoFunAreaList photos = page->areas().filterByType(IMAGEAREA);
        QCOMPARE(photos.size(), 1);
        ETPhotoFunArea* photo = photos.first();
        const QRect printArea(QPoint(0, 0), page->usableSize());
        QVERIFY2(printArea.contains(photo->rect()),
                 qPrintable(freeFramesRect(photo->rect()) + QStringLiteral(" on ") + freeFramesRect(printArea)));
        // Dropped on the middle, the frame reaches right and down as far as
        // the production cuts nothing off (the margin the editor asks about
        // when an area is moved near the edge), not flush with the edge.
        const ETPhotoFunMargins bleed = page->bleedMargins();
        const int margin = bleed.left || bleed.top || bleed.right || bleed.bottom ? page->productType().safetyMargin() : 0;
        const QRect safe = printArea.adjusted(margin, margin, -margin, -margin);
        QVERIFY2(photo->rect().right() <= safe.right() && photo->rect().bottom() <= safe.bottom(),
                 qPrintable(freeFramesRect(photo->rect()) + QStringLiteral(" beyond the safe part ") + freeFramesRect(safe)));
        AppTest::windowShot(QStringLiteral("free-frames-%1-dropped").arg(QString::fromLatin1(QTest::currentDataTag())));

        // Selected by a click, then moved by its grab band.
        ETGraphicsPagesView* view = freeFramesView();
        QGraphicsItem* item = photo->graphicsItem();
        QVERIFY(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QTRY_VERIFY(item->isSelected());
        auto* scene = static_cast<ETGraphicsScene*>(view->scene());
        const QRectF grab = scene->adorner()->grabRect()->sceneBoundingRect();
        const QRectF frame = item->sceneBoundingRect();
        const QPoint band =
            view->mapFromScene(QPointF((grab.left() + frame.left()) / 2, frame.top() + frame.height() / 4));
        const QRect placed = photo->rect();
        // Towards the page's middle, so that the frame stays on the page.
        const QPoint offset(placed.center().x() > printArea.center().x() ? -30 : 30,
                            placed.center().y() > printArea.center().y() ? -20 : 20);
        freeFramesDrag(band, band + offset);
        QVERIFY2(photo->rect() != placed, qPrintable(QStringLiteral("the frame stayed at ") + freeFramesRect(placed)));
        QCOMPARE(photo->rect().size(), placed.size());
        QVERIFY(offset.x() * (photo->rect().x() - placed.x()) > 0);
        QVERIFY(offset.y() * (photo->rect().y() - placed.y()) > 0);
        AppTest::windowShot(QStringLiteral("free-frames-%1-moved").arg(QString::fromLatin1(QTest::currentDataTag())));
    }
};

ZELK_TEST_MAIN(TestEditorFreeFrames)
#include "tst_editorfreeframes.moc"
