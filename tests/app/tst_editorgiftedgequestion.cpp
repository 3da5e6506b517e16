// A gift's photo enlarged by its corner handle in the main window until it
// reaches beyond the printable part of the gift: the editor asks whether to
// move it "dass keine Ränder entstehen", and "Ja" leaves the whole frame
// inside the printable part, cut to it where it was larger, the photo still
// covering its frame.
#include "EditorProductsSupport.h"
#include "ZelkTest.h"

#include "ETConfigEditor.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsAdorner.h"
#include "ETGraphicsAdornerHandle.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETProductType.h"

#include <QGraphicsItem>

namespace {

ETGraphicsPagesView* edgeView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

// Null when there is no document, no first page, no image frame on it, or the first frame is not a
// picture, so the caller checks one pointer instead of each step.
ETPhotoFunImageAbstract* edgePicture()
{
    ETPhotoFunModel* model = EditorProducts::document();
    ETPhotoFunPage* page = model ? model->pageListModel()->page(0) : nullptr;
    const ETPhotoFunAreaList frames = page ? page->areas().filterByType(IMAGEAREA) : ETPhotoFunAreaList();
    return frames.isEmpty() ? nullptr : qobject_cast<ETPhotoFunImageAbstract*>(frames.first());
}

// The printable part of the product's first spread, in spread units.
QRect edgeSafeRect()
{
    // Nothing here is checked for null, so a product has to be open. The margin comes off all four
    // sides: a spread of 200 x 100 with a margin of 10 gives 180 x 80 at 10,10.
    ETPhotoFunPage* page = EditorProducts::document()->pageListModel()->page(0);
    const int margin = page->productType().safetyMargin();
    const QSize spread = page->buddies()->size();
    return QRect(margin, margin, spread.width() - 2 * margin, spread.height() - 2 * margin);
}

// The frame's bounding rectangle on the spread, so that it can be held against edgeSafeRect().
QRect edgeFrameOnSpread(ETPhotoFunArea* area)
{
    return ETPhotoFunPosition::boundingPosition(area->firstBuddyPosition()).rect();
}

} // namespace

class TestEditorGiftEdgeQuestion : public QObject
{
    Q_OBJECT

    QString m_photos;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_photos = EditorProducts::startWithPhotos(&errors);
        QVERIFY2(!m_photos.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ETRoot::mainWindow()->resize(1280, 1024);
    }

    // The corner handle dragged past the shown page's bottom right corner
    // by a share of the page's size: a little over the edge, or far beyond.
    void yesLeavesThePictureInsideThePrintablePart_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("choice");
        // The share of the page's width and height added beyond its corner; 0.0 still leaves the
        // fixed few pixels added in the test.
        QTest::addColumn<double>("drag");
        const QString mugs = QStringLiteral("ZGE001,ZGE011,ZGE012: normal");
        QTest::newRow("coloured mug, far beyond") << mugs << QStringLiteral("Tasse mit Innenfarbe") << 0.6;
        QTest::newRow("coloured mug, just over the edge") << mugs << QStringLiteral("Tasse mit Innenfarbe") << 0.0;
        QTest::newRow("photo mug, far beyond") << mugs << QStringLiteral("Fototasse") << 0.6;
        QTest::newRow("mouse pad, far beyond") << QStringLiteral("ZGE002: normal") << QString() << 0.6;
    }

    void yesLeavesThePictureInsideThePrintablePart()
    {
        QFETCH(QString, button);
        QFETCH(QString, choice);
        QFETCH(double, drag);
        ETConfigEditor::instance()->setObjectCatcherOption(0);
        QVERIFY(EditorProducts::start(button, choice));
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub1.jpg")));
        ETPhotoFunImageAbstract* picture = edgePicture();
        QVERIFY(picture && picture->image());
        ETGraphicsPagesView* view = edgeView();
        QGraphicsItem* item = picture->graphicsItem();
        // The photo has to be selected first, as the drag needs the adorner's corner handle to be
        // visible.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QTRY_VERIFY(item->isSelected());

        ETGraphicsAdorner* adorner = static_cast<ETGraphicsScene*>(view->scene())->adorner();
        ETGraphicsAdornerHandle* corner = adorner->handle(ETGraphicsAdorner::BottomRight);
        QVERIFY(corner && corner->isVisible());
        ETPhotoFunPage* page = EditorProducts::document()->pageListModel()->page(0);
        // Mapping a scene rectangle to the view gives a polygon, hence its bounding rectangle, in
        // view pixels like the mouse positions.
        const QRect pageOnScreen = view->mapFromScene(AppTest::dropTarget(view, page)->sceneBoundingRect()).boundingRect();
        const QPoint grip = view->mapFromScene(corner->scenePos());
        // For a page shown at 400 x 300 pixels, a drag of 0.6 ends 244 pixels right of and 184
        // below its corner, a drag of 0.0 just 4 and 4.
        const QPoint to = pageOnScreen.bottomRight()
            + QPoint(int(pageOnScreen.width() * drag) + 4, int(pageOnScreen.height() * drag) + 4);

        // The answer has to be ready before the drag, because the question comes up while the
        // mouse events are being handled.
        ZelkScriptedRequester scripted;
        QRect asked;
        // Keeps the frame as the user left it, read while the question is open and before "Ja"
        // changes it.
        scripted.setOnDialog([&asked, picture](QDialog*) { asked = edgeFrameOnSpread(picture); });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja"));
        QWidget* viewport = view->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, grip);
        // The sixth step lands exactly on the end point, so the release adds no further movement.
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(viewport, grip + (to - grip) * step / 6);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        QCoreApplication::processEvents();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // This also proves that the frame was recorded: an empty rectangle is contained in
        // nothing, so the check of the recorded frame below would pass without any question.
        QCOMPARE(scripted.count(), 1);
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("dass keine Ränder entstehen")));

        const QRect safe = edgeSafeRect();
        QVERIFY2(!safe.contains(asked), "the handle did not take the frame over the edge");
        const QRect now = edgeFrameOnSpread(picture);
        // Taken before the position is checked, since a failed check ends the test and the picture
        // would be missing.
        AppTest::windowShot(QStringLiteral("gift-edge-%1").arg(QString::fromLatin1(QTest::currentDataTag())).replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY2(safe.contains(now), qPrintable(QStringLiteral("printable %1,%2 %3x%4, the frame lies at %5,%6 %7x%8")
                                                     .arg(safe.x()).arg(safe.y()).arg(safe.width()).arg(safe.height())
                                                     .arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height())));
        // As large as the user made it, where the printable part allows.
        QCOMPARE(now.size(), asked.size().boundedTo(safe.size()));
        // The photo covers its frame.
        const QRectF shown = picture->visibleImageRect();
        // The shown part has to lie within the image, with one unit allowed on each side for
        // rounding; reaching further out would leave a strip of the frame without photo.
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(picture->imageSize())).adjusted(-1, -1, 1, 1).contains(shown));
    }
};

ZELK_TEST_MAIN(TestEditorGiftEdgeQuestion)
#include "tst_editorgiftedgequestion.moc"
