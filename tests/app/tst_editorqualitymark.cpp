// The mark a picture of too low a resolution gets on the editor's canvas,
// as a user sees it in the main window: a warning triangle whose slanted
// edges run smoothly, not in the steps of a small icon blown up.
#include "EditorProductsSupport.h"
#include "ZelkTest.h"

#include <QImage>

namespace {

// Far from the symbol's yellow and brown.
const QColor markPhotoColour(40, 90, 220);

bool isPhotoColour(const QColor& pixel)
{
    return std::abs(pixel.red() - markPhotoColour.red()) + std::abs(pixel.green() - markPhotoColour.green())
        + std::abs(pixel.blue() - markPhotoColour.blue()) < 60;
}

} // namespace

class TestEditorQualityMark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStringList errors;
        QVERIFY2(!EditorProducts::startWithPhotos(&errors).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ETRoot::mainWindow()->resize(1280, 1024);
    }

    void markEdgesRunSmoothly()
    {
        // 60 x 80 pixels on a framed picture of 30 x 40 cm: far too few.
        const QString photo = ZelkTest::makeTempDir(QStringLiteral("small")) + QStringLiteral("/klein.png");
        QImage small(60, 80, QImage::Format_RGB32);
        small.fill(markPhotoColour);
        QVERIFY(small.save(photo));
        QVERIFY(EditorProducts::start(QStringLiteral("30x40QV: normal")));
        QVERIFY(EditorProducts::dropPhoto(photo));
        ETPhotoFunArea* frame = nullptr;
        for (ETPhotoFunArea* area : EditorProducts::document()->pageListModel()->page(0)->areas().filterByType(IMAGEAREA))
            frame = area->image() ? area : frame;
        QVERIFY(frame);
        QCOMPARE(frame->qualityLevel(), 0);

        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
        QVERIFY(view);
        QCoreApplication::processEvents();
        const QRect shown = view->mapFromScene(frame->graphicsItem()->sceneBoundingRect()).boundingRect()
                                .intersected(view->viewport()->rect());
        // The photo is shown once it is read.
        QImage canvas;
        const QPoint corner = shown.topLeft() + QPoint(shown.width() / 8, shown.height() / 8);
        QTRY_VERIFY((canvas = view->viewport()->grab().toImage(), isPhotoColour(canvas.pixelColor(corner))));
        // The symbol's left edge, row by row through the middle of the frame.
        QList<int> edge;
        for (int y = shown.top() + shown.height() / 3; y < shown.bottom() - shown.height() / 3; ++y) {
            int x = shown.left() + shown.width() / 4;
            while (x < shown.right() - shown.width() / 4 && isPhotoColour(canvas.pixelColor(x, y)))
                ++x;
            if (x < shown.right() - shown.width() / 4)
                edge << x;
        }
        QVERIFY2(edge.size() > 40, qPrintable(QStringLiteral("%1 rows of the symbol").arg(edge.size())));
        // The slanted edge moves a pixel or two from row to row; a blown-up
        // icon moves it by a whole icon pixel every few rows.
        int largestStep = 0;
        for (qsizetype i = 1; i < edge.size(); ++i)
            largestStep = std::max(largestStep, std::abs(edge.at(i) - edge.at(i - 1)));
        QVERIFY2(largestStep <= 3, qPrintable(QStringLiteral("the edge jumps by %1 pixels").arg(largestStep)));
    }
};

ZELK_TEST_MAIN(TestEditorQualityMark)
#include "tst_editorqualitymark.moc"
