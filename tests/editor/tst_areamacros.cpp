// Creating areas through the undo manager: where a new area lands, the kinds
// that cannot be created, the formats of a new text, a filled picture frame
// and clipart, and the headline that squeezes a page's content downwards.
#include "DocumentDigest.h"
#include "UndoTestSupport.h"
#include "ZelkTestDecoration.h"

#include "ETGraphicsItemText.h"
#include "ETPhotoFunDummy.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace UndoTestSupport;

namespace {

// A page of its own (no document, no spread), 2000 wide and 3000 high; the
// history that names it goes first.
struct HighPage
{
    PageTestSupport::TestPage page{QSize(2000, 3000)};

    HighPage() { stack()->clear(); }
    // The destructor body runs before the page member is destroyed, so the history goes while the
    // page and its areas still exist.
    ~HighPage() { stack()->clear(); }

    ETPhotoFunArea* add(const QRect& rect)
    {
        // The placed areas are placeholders, not texts, so that a text found on the page later can
        // be none of them.
        auto* area = new ETPhotoFunDummy(&page, rect, 0, 1);
        page.addArea(area, false);
        return area;
    }
};

struct TextFormats
{
    Qt::Alignment alignment;
    double size = 0;
    QColor colour;
};

// The formats of the text's first character and block.
TextFormats formatsOf(ETPhotoFunText* text)
{
    QTextCursor cursor(text->document());
    // charFormat() gives the format of the character before the cursor, so the cursor first steps
    // over one character. The block format does not depend on the position inside the block.
    cursor.movePosition(QTextCursor::NextCharacter);
    return {cursor.blockFormat().alignment(), cursor.charFormat().fontPointSize(),
            cursor.charFormat().foreground().color()};
}

} // namespace

class TestAreaMacros : public QObject
{
    Q_OBJECT

private slots:
    // Book loads its document from these resources. When they are not found this check fails, and
    // Qt Test then runs none of the test functions below.
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }
    // Runs after each data row too, also after one that a failed check ended early, so the next
    // row does not meet leftover entries.
    void cleanup() { stack()->clear(); }

    void areaLandsOnTheSpreadsFirstPage_data()
    {
        QTest::addColumn<int>("areaType");
        QTest::addRow("picture frame") << int(IMAGEAREA);
        QTest::addRow("text") << int(TEXTAREA);
        QTest::addRow("calendar") << int(CALENDARIUMAREA);
        QTest::addRow("placeholder") << int(DUMMYAREA);
        QTest::addRow("clipart") << int(CLIPARTAREA);
    }
    void areaLandsOnTheSpreadsFirstPage()
    {
        QFETCH(int, areaType);
        Book book;
        const QString before = DocumentDigest::digest(book.model.get());
        // On the right page of the spread, in that page's coordinates.
        const ETPhotoFunPosition onRight(book.page(4), QRect(150, 250, 400, 300), 0, 1);
        // The right page's rectangle is translated into the coordinates of the spread's first
        // page, which is where createArea() is expected to put the area.
        const ETPhotoFunPosition expected = onRight.toFirstBuddyCoordinates();
        QCOMPARE(expected.page(), book.page(3));
        // Makes sure that the translation changes the rectangle here. If both were equal, the test
        // could not tell whether createArea() had translated it.
        QVERIFY(expected.rect() != onRight.rect());

        ETPhotoFunArea* created = nullptr;
        QVERIFY(manager()->createArea(onRight, areaType, &created) != 0);

        QVERIFY(created);
        QCOMPARE(int(created->areaType()), areaType);
        QVERIFY(book.page(3)->areas().contains(created));
        QVERIFY(!book.page(4)->areas().contains(created));
        QCOMPARE(created->position().page(), book.page(3));
        QCOMPARE(created->position().rect(), expected.rect());
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Bereich hinzufügen"));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    void kindsThatCannotBeCreated_data()
    {
        QTest::addColumn<int>("areaType");
        QTest::addColumn<QString>("logLine");
        QTest::addRow("picture background") << int(IMAGEBACKGROUNDAREA)
            << QStringLiteral("ETUndoCommandPageAddArea::doCoreAction() IMAGEBACKGROUNDAREA is not supported");
        QTest::addRow("hole") << int(HOLEAREA)
            << QStringLiteral("ETUndoCommandPageAddArea::doCoreAction() areatype is not supported");
        // Kinds are bit flags that other calls take as a mask, but a new area needs exactly one; a
        // combination matches no kind and is refused like the hole.
        QTest::addRow("two kinds") << int(IMAGEAREA | TEXTAREA)
            << QStringLiteral("ETUndoCommandPageAddArea::doCoreAction() areatype is not supported");
    }
    void kindsThatCannotBeCreated()
    {
        QFETCH(int, areaType);
        QFETCH(QString, logLine);
        Book book;
        const QString before = DocumentDigest::digest(book.model.get());
        ZelkTest::MessageRecorder messages;
        QCOMPARE(manager()->createArea(ETPhotoFunPosition(book.page(3), QRect(10, 10, 300, 300), 0, 1), areaType), 0);
        QVERIFY(messages.contains(logLine));
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        // An empty entry: nothing was pushed.
        QCOMPARE(stack()->count(), 1);
        // A refused kind returns 0 yet leaves its entry in the history; with no child step in it,
        // undoing it has nothing to take back.
        QCOMPARE(stack()->command(0)->childCount(), 0);
    }

    void newTextIsCentredSizedAndColoured()
    {
        Book book;
        ETPhotoFunArea* created = nullptr;
        const ETPhotoFunPosition position(book.page(3), QRect(100, 2000, 1200, 300), 0, 1);
        QVERIFY(manager()->createAndFillTextArea(position, QStringLiteral("Sommer"), QColor(200, 20, 40), &created));
        auto* text = dynamic_cast<ETPhotoFunText*>(created);
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), QStringLiteral("Sommer"));
        TextFormats formats = formatsOf(text);
        // The alignment can also carry vertical flags, so the mask leaves the horizontal part. The
        // size checked next is 18 × 2.36 = 42.48, cut to 42.
        QCOMPARE(formats.alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // 18 points in the stored unit of 1/2.36 point, truncated.
        QCOMPARE(formats.size, 42.0);
        QCOMPARE(formats.colour, QColor(200, 20, 40));
        QCOMPARE(stack()->text(0), QStringLiteral("Textbereich hinzufügen"));

        // Undo and redo bring the formatted text back, not the bare one.
        const QString made = DocumentDigest::digest(book.model.get());
        stack()->undo();
        // The same pointer is read again after the redo, so undoing has to take the area off the
        // page while the object lives on.
        QVERIFY(!book.page(3)->areas().contains(text));
        stack()->redo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), made);
        formats = formatsOf(text);
        QCOMPARE(formats.size, 42.0);
        QCOMPARE(formats.colour, QColor(200, 20, 40));
    }

    // An invalid colour switches off the whole formatting, not just the colouring: the text is
    // neither centred nor set to size 42.
    void invalidColourLeavesOnlyTheText()
    {
        Book book;
        ETPhotoFunArea* created = nullptr;
        const ETPhotoFunPosition position(book.page(3), QRect(100, 2000, 1200, 300), 0, 1);
        QVERIFY(manager()->createAndFillTextArea(position, QStringLiteral("Winter"), QColor(), &created));
        auto* text = dynamic_cast<ETPhotoFunText*>(created);
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), QStringLiteral("Winter"));
        const TextFormats formats = formatsOf(text);
        QVERIFY((formats.alignment & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter);
        QVERIFY(formats.size != 42.0);
    }

    void filledPictureFrameIsUndoneInOneStep()
    {
        Book book;
        const QString before = DocumentDigest::digest(book.model.get());
        ETPhotoFunArea* created = nullptr;
        ETImage* image = picture(QStringLiteral("foto"));
        QVERIFY(manager()->createAndFillImageArea(ETPhotoFunPosition(book.page(3), QRect(1000, 200, 640, 480), 0, 1),
                                                  image, &created));
        QVERIFY(created);
        QCOMPARE(created->image(), image);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Bildbereich hinzufügen"));
        QVERIFY(childTexts(stack()->command(0)).contains(QStringLiteral("Bild setzen")));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        stack()->redo();
        QCOMPARE(created->image(), image);
    }

    void clipartShowsItsDecoration()
    {
        Book book;
        ZelkTestDecoration star(QStringLiteral("stern"));
        ETPhotoFunArea* created = nullptr;
        QVERIFY(manager()->createAndFillClipartArea(ETPhotoFunPosition(book.page(3), QRect(500, 500, 200, 200), 0, 1),
                                                    &star, &created));
        auto* clipart = dynamic_cast<ETPhotoFunClipart*>(created);
        QVERIFY(clipart);
        QCOMPARE(clipart->clipart(), &star);
        QCOMPARE(stack()->text(0), QStringLiteral("Clipart hinzufügen"));
        // star is declared after book and so is destroyed before it; the history is emptied while
        // the decoration still exists.
        stack()->clear();
    }

    // The expected numbers follow top = 200 + top × 2800 / 3000 and height × 2800 / 3000, in whole
    // numbers, on a page 3000 high: top 100 becomes 293, height 1000 becomes 933, top 1500 becomes
    // 1600 and height 400 becomes 373. Left edge and width stay.
    void headlineSqueezesThePage_data()
    {
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QList<QRect>>("expected");
        // The second area lies far below the headline and still moves: one area in the band is
        // enough to squeeze the whole page, which keeps the order of the areas.
        QTest::addRow("one area near the top squeezes all")
            << QList<QRect>{QRect(100, 100, 500, 1000), QRect(700, 1500, 400, 400)}
            << QList<QRect>{QRect(100, 293, 500, 933), QRect(700, 1600, 400, 373)};
        // Here 200 + 260.4 gives top 460, and height 300 gives 280. One unit lower, at 280, the
        // area no longer triggers the squeeze, as the next row shows.
        QTest::addRow("top 279 is inside the band")
            << QList<QRect>{QRect(100, 279, 500, 300)}
            << QList<QRect>{QRect(100, 460, 500, 280)};
        QTest::addRow("all at 280 or lower stay")
            << QList<QRect>{QRect(100, 280, 500, 1000), QRect(700, 1500, 400, 400)}
            << QList<QRect>{QRect(100, 280, 500, 1000), QRect(700, 1500, 400, 400)};
    }
    void headlineSqueezesThePage()
    {
        QFETCH(QList<QRect>, areas);
        QFETCH(QList<QRect>, expected);
        HighPage high;
        ETPhotoFunAreaList placed;
        for (const QRect& rect : areas)
            placed << high.add(rect);

        QVERIFY(manager()->createHeadline(&high.page, QStringLiteral("Urlaub"), QColor(Qt::darkBlue)) != 0);

        for (qsizetype i = 0; i < placed.size(); ++i)
            QCOMPARE(placed.at(i)->position().rect(), expected.at(i));
        const ETPhotoFunAreaList texts = high.page.areas().filterByType(TEXTAREA);
        QCOMPARE(texts.size(), 1);
        auto* headline = dynamic_cast<ETPhotoFunText*>(texts.first());
        QCOMPARE(headline->toPlainText(), QStringLiteral("Urlaub"));
        QCOMPARE(headline->position().rect().topLeft(), QPoint(40, 80));
        // From left 40 a width of 1900 leaves 60 free on the right; with top 80 the 230 high
        // headline ends at 310.
        QCOMPARE(headline->position().rect().size(), QSize(2000 - 100, 230));

        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Überschrift erzeugen"));
        const QStringList steps = childTexts(stack()->command(0));
        // areas != expected stands for a row that squeezes: it then has one resize step per area,
        // here 2 or 1, and otherwise 0.
        QCOMPARE(steps.count(QStringLiteral("Größe ändern")), areas != expected ? areas.size() : 0);
        // The text comes last, after the resizes, so the headline is not squeezed itself.
        QCOMPARE(steps.last(), QStringLiteral("Textbereich hinzufügen"));
        stack()->undo();
        QVERIFY(high.page.areas().filterByType(TEXTAREA).isEmpty());
        for (qsizetype i = 0; i < placed.size(); ++i)
            QCOMPARE(placed.at(i)->position().rect(), areas.at(i));
    }
};

ZELK_TEST_MAIN(TestAreaMacros)
#include "tst_areamacros.moc"
