// A clipart laid over a photo stays over the photos when a layout takes the
// page's photos into its own frames, dragged onto the page or double-clicked
// in the panel; one the user pushed under the photo stays under them. Undo
// gives the page back as it was. The canvas shows what the stacking says.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorLayoutPageSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETAbstractDecoration.h"
#include "ETDecorationRegistry.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QDataStream>
#include <QMessageBox>
#include <QMimeData>

#include <memory>

namespace {

// The colour the canvas shows at the scene point.
QColor layoutStackingPixel(const QPointF& scenePoint)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QCoreApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();
    const QPoint at = view->mapFromScene(scenePoint) * shown.devicePixelRatio();
    return shown.pixelColor(at);
}

bool layoutStackingSameColour(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
}

} // namespace

class TestEditorLayoutStacking : public QObject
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
        QVERIFY(!ETDecorationRegistry::instance()->cliparts().isEmpty());
    }

    void clipartKeepsItsPlaceInTheStack_data()
    {
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<bool>("pushedUnder");
        QTest::newRow("dragged onto the page, clipart over") << true << false;
        QTest::newRow("double-clicked, clipart over") << false << false;
        QTest::newRow("dragged onto the page, clipart pushed under") << true << true;
    }

    // A new book's left page with "Vier Bilder mit Titel", three photos and a
    // clipart dropped onto the middle of the first photo; then "Drei Bilder"
    // (no title: the page's text goes, "Ja").
    void clipartKeepsItsPlaceInTheStack()
    {
        QFETCH(bool, dragged);
        QFETCH(bool, pushedUnder);
        QStringList files;
        for (int i = 0; i < 3; ++i)
            files << m_photos + QStringLiteral("/urlaub%1.jpg").arg(i);
        ETPhotoFunPage* page = EditorLayoutPage::withLayoutAndPhotos(QStringLiteral("Vier Bilder mit Titel"), files);
        QVERIFY(page);
        QCOMPARE(EditorLayoutPage::photoNames(page).size(), 3);
        ETPhotoFunArea* photo = page->areasOnPage(30).filterByType(IMAGEAREA).value(0);
        QVERIFY(photo && photo->graphicsItem());
        const QPointF spot = photo->graphicsItem()->sceneBoundingRect().center();
        const QColor photoColour = layoutStackingPixel(spot);

        QMimeData clipartDrop;
        EditorWindow::setDecorationDrag(&clipartDrop, ETDecorationRegistry::instance()->cliparts().first()->uniqueName());
        ETGraphicsPagesView* view = EditorWindow::view();
        QVERIFY(ZelkTest::dropOnto(view->viewport(), view->mapFromScene(spot), &clipartDrop));
        QCoreApplication::processEvents();
        ETPhotoFunArea* clipart = page->areasOnPage(30).filterByType(CLIPARTAREA).value(0);
        QVERIFY(clipart && clipart->graphicsItem());
        QVERIFY(clipart->graphicsItem()->sceneBoundingRect().contains(spot));
        const QColor clipartColour = layoutStackingPixel(spot);
        QVERIFY2(!layoutStackingSameColour(clipartColour, photoColour), "the clipart covers the photo's middle");
        if (pushedUnder) {
            // A click on it selects the clipart, the topmost frame there.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(spot));
            QCoreApplication::processEvents();
            QCOMPARE(ETPhotoFunController::instance()->currentArea(), clipart);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Rahmen"),
                                             QStringLiteral("Aktiven Rahmen weiter nach hinten schieben")));
            QTRY_VERIFY(layoutStackingSameColour(layoutStackingPixel(spot), photoColour));
        }
        // A click beside the pages takes the selection away.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QCoreApplication::processEvents();
        const QColor before = layoutStackingPixel(spot);
        const int framesBefore = int(page->areasOnPage(30).filterByType(IMAGEAREA).size());
        ETUndoStack* history = ETUndoManager::instance()->undoStack();
        const int stepsBefore = history->index();
        AppTest::windowShot(QStringLiteral("layoutstacking-before"));

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        if (dragged) {
            std::unique_ptr<QMimeData> layout(EditorLayoutPage::layoutDragData(QStringLiteral("Drei Bilder")));
            QVERIFY(layout);
            const QRectF target = AppTest::dropTarget(view, page)->sceneBoundingRect();
            QVERIFY(ZelkTest::dropOnto(view->viewport(), view->mapFromScene(target.center()), layout.get()));
        } else {
            QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Drei Bilder")));
        }
        QCoreApplication::processEvents();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(EditorLayoutPage::photoNames(page).size(), 3);
        AppTest::windowShot(QStringLiteral("layoutstacking-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));

        // A new frame lies at the spot; the clipart is still on the spread.
        const ETPhotoFunAreaList frames = page->areasOnPage(30).filterByType(IMAGEAREA);
        ETPhotoFunArea* under = nullptr;
        for (ETPhotoFunArea* frame : frames) {
            if (frame->graphicsItem() && frame->graphicsItem()->sceneBoundingRect().contains(spot))
                under = frame;
        }
        QVERIFY2(under, "a new frame lies at the clipart");
        QVERIFY(page->areasOnPage(30).filterByType(CLIPARTAREA).contains(clipart));
        for (ETPhotoFunArea* frame : frames) {
            if (pushedUnder)
                QVERIFY2(frame->zPosition() > clipart->zPosition(), "the clipart stays under every photo");
            else
                QVERIFY2(frame->zPosition() < clipart->zPosition(), "the clipart stays over every photo");
        }
        // The canvas shows the clipart at the spot, or the photo over it.
        QCOMPARE(layoutStackingSameColour(layoutStackingPixel(spot), clipartColour), !pushedUnder);

        // Undo gives back the old frames under the clipart as they were (a
        // double-click took a step for each page of the spread).
        while (history->index() > stepsBefore)
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QTRY_COMPARE(int(page->areasOnPage(30).filterByType(IMAGEAREA).size()), framesBefore);
        QVERIFY(layoutStackingSameColour(layoutStackingPixel(spot), before));
    }
};

ZELK_TEST_MAIN(TestEditorLayoutStacking)
#include "tst_editorlayoutstacking.moc"
