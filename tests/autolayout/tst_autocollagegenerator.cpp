// The collage generator: the frames it divides a page into, their random
// variation, and the layout it hands to the undo manager.
#include "ZelkTest.h"

#include "../editor/UndoTestSupport.h"

#include "ETAutoCollageGenerator.h"
#include "ETPhotoFunPageModification.h"
#include "ETTemplate.h"
#include "ETTemplateAreaDefinition.h"

#include <algorithm>
#include <memory>

using namespace UndoTestSupport;

namespace {

// Whether the frames cover the rectangle, tested on a grid of points.
bool coversAll(const QList<ETTemplateAreaDefinition>& frames, const QRect& r)
{
    // The step of 37 keeps the test quick: a page of 3000 by 2100 gives 82 by 57 points. QRect
    // counts right and bottom as inside, hence the <=. A gap narrower than 37 units can fall
    // between the points.
    for (int x = r.left(); x <= r.right(); x += 37) {
        for (int y = r.top(); y <= r.bottom(); y += 37) {
            const bool inside = std::any_of(frames.cbegin(), frames.cend(), [x, y](const ETTemplateAreaDefinition& frame) {
                return frame.rect().contains(x, y);
            });
            // The first uncovered point settles the answer. An empty list of frames covers
            // nothing, so it fails at the first point.
            if (!inside)
                return false;
        }
    }
    return true;
}

} // namespace

// The variation is random and the tests set no seed, so they repeat each call and check bounds and
// relations between frames, not exact positions. A failure may need several runs to show again,
// which is why the messages print the offending values.
class TestAutoCollageGenerator : public QObject
{
    Q_OBJECT

private slots:
    // When initTestCase fails, QtTest runs none of the tests, so missing document resources show
    // up here and not as a null page later on.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    void framesDivideTheRectangle_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QRect>("rect");
        // Six counts on two page shapes make twelve rows, and the spread below is the thirteenth.
        // The format text differs between the two shapes to keep the row names unique.
        for (const int count : {1, 2, 3, 5, 8, 14}) {
            QTest::addRow("%d on a landscape page", count) << count << QRect(0, 0, 3000, 2100);
            QTest::addRow("%d on a portrait page", count) << count << QRect(0, 0, 2100, 2970);
        }
        // This rectangle runs from -3000 to 2999 and from 50 to 2149. Frames laid out from 0,0
        // instead of from its own corner would fall outside it.
        QTest::newRow("14 on a spread off the origin") << 14 << QRect(-3000, 50, 6000, 2100);
    }
    void framesDivideTheRectangle()
    {
        QFETCH(int, count);
        QFETCH(QRect, rect);
        // The variation is random: several rounds.
        for (int round = 0; round < 20; ++round) {
            const QList<ETTemplateAreaDefinition> frames = ETAutoCollageGenerator::split(count, rect, 0.9);
            QCOMPARE(frames.size(), count);
            for (int i = 0; i < frames.size(); ++i) {
                const QRect frame = frames[i].rect();
                QCOMPARE(frames[i].type(), 2);
                // The edges count as inside, so a frame may touch the border of the rectangle but
                // not cross it.
                QVERIFY2(rect.contains(frame), qPrintable(QStringLiteral("frame %1 at %2,%3 %4x%5")
                                                              .arg(i)
                                                              .arg(frame.x())
                                                              .arg(frame.y())
                                                              .arg(frame.width())
                                                              .arg(frame.height())));
                // Neighbours may overlap by up to two units, so a frame has to be larger than that
                // in both directions to keep some area of its own.
                QVERIFY(frame.width() > 2 && frame.height() > 2);
                // Neighbours share at most a strip two units wide.
                for (int j = i + 1; j < frames.size(); ++j) {
                    // A QRect includes its last column, so a frame ending at column 1500 and one
                    // starting there share a strip one unit wide. Either dimension may be the
                    // narrow one, as frames meet side by side or one above the other.
                    const QRect common = frame.intersected(frames[j].rect());
                    QVERIFY2(common.isEmpty() || common.width() <= 2 || common.height() <= 2,
                             qPrintable(QStringLiteral("frames %1 and %2").arg(i).arg(j)));
                }
            }
            // The overlap check alone would accept frames that leave holes. Together with this one
            // it shows that the frames divide the rectangle.
            QVERIFY(coversAll(frames, rect));
        }
    }

    void twoPicturesSplitNearTheMiddle()
    {
        for (int round = 0; round < 50; ++round) {
            const QList<ETTemplateAreaDefinition> frames = ETAutoCollageGenerator::split(2, QRect(0, 0, 3000, 2100), 0.9);
            QCOMPARE(frames.size(), 2);
            // Side by side, the column within a tenth of the middle.
            QCOMPARE(frames[0].rect().height(), 2100);
            // The first frame starts at 0 and includes its last column, so its width less one is
            // the column of the split. The middle is 1500, and the factor 0.9 allows a tenth
            // either way: 1350 to 1650.
            const int column = frames[0].rect().width() - 1;
            QVERIFY2(column >= 1350 && column <= 1650, qPrintable(QString::number(column)));
            // The second frame must reach the last column, 0 + 3000 - 1 = 2999, wherever the split
            // fell.
            QCOMPARE(frames[1].rect().right(), 2999);
        }
    }

    void jitterStaysInItsBounds_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("limit");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        // A factor of 0.9 leaves a tenth of play: 1000 may become 900 to 1100, far below the limit
        // of 3000.
        QTest::newRow("a tenth") << 1000 << 3000 << 0.9 << 900 << 1100;
        // A share of zero is not scaled but raised to one, so the result has no play here.
        QTest::newRow("zero becomes one") << 0 << 10 << 0.5 << 1 << 1;
        // Half of 10 either way would be 5 to 15; the limit cuts the upper end to 10.
        QTest::newRow("above the limit") << 10 << 10 << 0.5 << 5 << 10;
        // The factor allows about 0.34 either way, so 1 may move between 0.66 and 1.34. As a whole
        // number that has to stay 1, neither dropping to 0 nor reaching the limit of 2.
        QTest::newRow("one of two stays one") << 1 << 2 << 0.6561 << 1 << 1;
    }
    void jitterStaysInItsBounds()
    {
        QFETCH(int, value);
        QFETCH(int, limit);
        QFETCH(double, factor);
        QFETCH(int, low);
        QFETCH(int, high);
        // One call could hit the range by luck, so 200 of them are tried per row.
        for (int round = 0; round < 200; ++round) {
            const int result = ETAutoCollageGenerator::jitter(value, limit, factor);
            QVERIFY2(result >= low && result <= high, qPrintable(QString::number(result)));
        }
    }

    void modificationCarriesTheCollageAndThePictures()
    {
        // The page used below is a plain pointer out of this model. Declared first, the model is
        // destroyed last, after the generators that were given the page.
        std::unique_ptr<ETPhotoFunModel> model = DocumentTestSupport::document(6);
        ETPhotoFunPage* page = model->pageListModel()->page(3);
        ETImageList pictures;
        for (int i = 0; i < 3; ++i)
            pictures.append(picture(QStringLiteral("collage%1").arg(i)));
        ETAutoCollageGenerator generator(pictures, page, 0);
        // With 0 as the last argument the collage takes the usable area of the one page, moved to
        // the origin.
        QCOMPARE(generator.collageRect(), QRect(QPoint(0, 0), page->usableSize()));
        const QList<ETPhotoFunPageModification*> modifications = generator.createModifications();
        // Checked before first() is called, which must not be used on an empty list.
        QCOMPARE(modifications.size(), 1);
        // The record comes as a bare pointer; the test takes it over, so a failing check below
        // does not leak it.
        const std::unique_ptr<ETPhotoFunPageModification> modification(modifications.first());
        // The pictures must come back complete and in the order they were given.
        QCOMPARE(modification->images, QList<ETImage*>(pictures));
        QCOMPARE(modification->templateMode, 1);
        QCOMPARE(modification->imageMode, 1);
        QCOMPARE(modification->templates.size(), 1);
        const ETTemplate* collage = modification->templates.first();
        QCOMPARE(collage->name(), QStringLiteral("temporary collage template"));
        QCOMPARE(collage->category(), 1);
        // The mask is the type of this one page, so the collage is offered for that page type and
        // no other. The cast matches the unsigned mask.
        QCOMPARE(collage->pageTypeMask(), uint(page->type()));
        QCOMPARE(collage->size(), page->usableSize());
        QCOMPARE(collage->areas().imageAreaCount(), 3);
        // The spread form divides the whole spread.
        ETAutoCollageGenerator spread(pictures, page, 1);
        // With 1 as the last argument the size comes from the buddies of the page, so the frames
        // are laid over both pages together.
        QCOMPARE(spread.collageRect(), QRect(QPoint(0, 0), page->buddies()->size()));
    }
};

// The test class is declared in this source file, so the output of moc has to be included after
// it.
ZELK_TEST_MAIN(TestAutoCollageGenerator)
#include "tst_autocollagegenerator.moc"
