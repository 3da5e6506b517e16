// The text job of a page of a photo book sent as separate parts: the lines
// and parts that describe each text area (escaped HTML, fixed font values,
// geometry by page type, pieces of 2000 characters), the page PDF with its
// line and part, a cover's PDF (its sticker; none without one), and a
// rendering that fails or comes out empty, which declares no PDF.
#include "../model/DocumentTestSupport.h"
#include "../model/PageTestSupport.h"
#include "ETAPMBill.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOptimizeJobTextAreas.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QDir>
#include <QDomDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>

using namespace DocumentTestSupport;

namespace {

// The first page of the type in list order, or nullptr when the book has none. Callers check the
// result before they use it. The pointer belongs to the book's page list, so the book has to
// outlive it.
ETPhotoFunPage* optimizeJobTextAreasPageOfType(ETPhotoFunModel* book, int type)
{
    ETPhotoFunPageListModel* list = book->pageListModel();
    for (int i = 0; i < list->count(); ++i) {
        if (list->page(i)->type() == type)
            return list->page(i);
    }
    return nullptr;
}

// The plain text goes through a QTextDocument because the area is filled with HTML. Qt turns each
// line feed into a new paragraph, so toHtml() puts real line feeds between the paragraphs, and
// those are what the order lines have to escape.
ETPhotoFunText* optimizeJobTextAreasText(ETPhotoFunPage* page, const QRect& rect, const QString& plain)
{
    auto* area = new ETPhotoFunText(page, rect, 0, 0);
    QTextDocument doc;
    doc.setPlainText(plain);
    area->setHtml(doc.toHtml());
    page->addArea(area, true);
    return area;
}

// A one-page PDF with a line of text, as a working renderer writes it.
bool optimizeJobTextAreasSmallPdf(const QFileInfo& file, ETPhotoFunPage*, int)
{
    // The painter is declared after the writer and so is destroyed first. That ends the painting
    // and completes the PDF before the caller looks at the file.
    QPdfWriter writer(file.absoluteFilePath());
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("page"));
    return true;
}

} // namespace

// The tests share one pattern: build a book, put areas on one of its pages, run the job's step()
// to render the PDF, then compare the two descriptions the job gives, its order.txt lines and its
// declared parts. step() comes first because the PDF's line and part depend on its outcome. The
// order folder and the page renderer are process-wide, so init() sets them and cleanup() resets
// them around every test and data row.
class TestOptimizeJobTextAreas : public QObject
{
    Q_OBJECT

private:
    // The order folder of the running test or data row. Each one gets a new folder, so files found
    // there were made by that row alone.
    QString myOrder;

private slots:
    // Runs once before the tests. A failure here stops the whole class, since no book can be built
    // without the product resources.
    void initTestCase() { QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("model/items")).isEmpty()); }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
        // The small PDF stands in for the real rendering, so most tests do not depend on the
        // scene. Tests that need the scene pass an empty function first.
        ETOptimizeJobTextAreas::setPageRenderer(optimizeJobTextAreasSmallPdf);
    }

    void cleanup()
    {
        // Qt calls cleanup() after a failed test too. Dropping the renderer here matters because
        // some tests install lambdas that refer to their own local variables, which are gone by
        // now.
        ETOptimizeJobTextAreas::setPageRenderer({});
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    void escapedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // In characters: three go in, a, backslash, b, and four come out, with the backslash
        // doubled.
        QTest::newRow("backslash") << "a\\b" << "a\\\\b";
        // The line feed becomes a backslash and the letter n. Backslashes have to be doubled
        // before this replacement: done afterwards, the new backslash would be doubled as well and
        // five characters would come out instead of four.
        QTest::newRow("line feed") << "a\nb" << "a\\nb";
        // A carriage return with its line feed gives one escape, not two, and the carriage return
        // leaves no trace.
        QTest::newRow("carriage return") << "a\r\nb" << "a\\nb";
    }
    void escapedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(ETOptimizeJobTextAreas::escapeText(text), escaped);
    }

    // Two texts and a calendar on a normal page: each area's lines on its
    // own index, the calendar with an empty text and no "text" part, then
    // the page PDF once.
    // Pieces of 2000 characters; a character outside the basic plane is
    // never cut in two.
    void textPieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lengths");
        // This character takes two UTF-16 units in a QString, a surrogate pair. The lengths below
        // count units, so it adds 2.
        const QString smile = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("4500 letters") << QString(4500, QLatin1Char('a')) << QList<int>{2000, 2000, 500};
        // A text that ends exactly on the limit yields no empty second piece.
        QTest::newRow("exactly 2000") << QString(2000, QLatin1Char('a')) << QList<int>{2000};
        // 1999 letters, the pair and one letter make 2002 units. A cut at 2000 would fall between
        // the halves of the pair, so the first piece ends at 1999 and the second holds the pair
        // and the b, 3 units.
        QTest::newRow("a pair across the cut") << QString(1999, QLatin1Char('a')) + smile + QLatin1Char('b')
                                               << QList<int>{1999, 3};
        // Here the pair fills units 1999 and 2000, so the cut falls right behind it and nothing
        // has to move: 2000 units, then 1.
        QTest::newRow("a pair before the cut") << QString(1998, QLatin1Char('a')) + smile + QLatin1Char('b')
                                               << QList<int>{2000, 1};
    }
    void textPieces()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, lengths);
        const QStringList pieces = ETOptimizeJobTextAreas::splitText(text);
        QList<int> got;
        for (const QString& piece : pieces)
            got << int(piece.size());
        QCOMPARE(got, lengths);
        // Right lengths alone would not show a lost or repeated character, but joining the pieces
        // has to give back the exact text.
        QCOMPARE(pieces.join(QString()), text);
    }

    void aPageWithTextsAndACalendar()
    {
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobTextAreasPageOfType(book.get(), NORMALPAGE);
        QVERIFY(page);
        // The odd width of 801 and the line feed are deliberate inputs: the first shows up in the
        // position and width lines, the second in the escaped HTML.
        ETPhotoFunText* first = optimizeJobTextAreasText(page, QRect(100, 200, 801, 300), QStringLiteral("a\\b\nzwei"));
        ETPhotoFunText* second = optimizeJobTextAreasText(page, QRect(300, 900, 400, 200), QStringLiteral("Hallo"));
        auto* calendar = new PageTestSupport::TestArea(page, QRect(0, 1200, 500, 500), CALENDARIUMAREA);
        page->addArea(calendar, true);
        // The order of this list sets the numbers in the lines: the first text is 1, the second 2,
        // the calendar 3.
        ETOptimizeJobTextAreas job(nullptr, {first, second, calendar}, page);
        QVERIFY(job.step());
        QCOMPARE(QDir(myOrder).entryList(QDir::Files), QStringList{QStringLiteral("page.pdf")});

        // Both counters are read and moved on by the job. The first numbers areas and goes from 1
        // to 4 for three areas, the calendar included; the second numbers PDFs and goes from 1 to
        // 2.
        int counterB = 1;
        int counterC = 1;
        const QString text = job.toOrderTxt(nullptr, &counterB, &counterC);
        QCOMPARE(counterB, 4);
        QCOMPARE(counterC, 2);
        QVERIFY(!text.contains(QLatin1Char('\r')));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The HTML's own line feeds are escaped, so a split at real line feeds keeps the whole
        // text in the first line. An unescaped one would shift all the lines compared below.
        const QString html = lines.first();
        QVERIFY(html.startsWith(QStringLiteral("ALFREETEXT1=")));
        QVERIFY(html.contains(QStringLiteral("a\\\\b")));
        QVERIFY(html.contains(QStringLiteral("\\n")));
        // Positions in the lines count from the sheet's corner, so the page's left and top bleed
        // is added to the area's coordinates.
        const QPoint sheet(page->pageGeometry().bleed.left, page->pageGeometry().bleed.top);
        // The position is the area's centre in whole numbers, plus the bleed. For x, the rectangle
        // runs from 100 to 900, centre 500; for y, from 200 to 499, and 699 / 2 gives 349. The
        // width of 801 is declared as 800, while the height of 300 stays.
        QCOMPARE(lines.mid(1, 11),
                 QStringList({QStringLiteral("ALTEXTVISIBLE1=0"), QStringLiteral("ALTEXTPAGE1=%1").arg(page->index()),
                              QStringLiteral("ALFREETEXTFONT1=1"), QStringLiteral("ALFONTSIZE1=10"),
                              QStringLiteral("ALTEXTALIGN1=L"), QStringLiteral("ALFONTCOLOR1=0,0,0"),
                              QStringLiteral("ALTEXTPOS_X1=%1").arg(500 + sheet.x()),
                              QStringLiteral("ALTEXTPOS_Y1=%1").arg(349 + sheet.y()),
                              QStringLiteral("ALTEXTWIDTH1=800"), QStringLiteral("ALTEXTHEIGHT1=300"),
                              QStringLiteral("ALTEXTROT1=0")}));
        QVERIFY(lines.contains(QStringLiteral("ALFREETEXT3=")));
        QVERIFY(text.endsWith(QStringLiteral("ALPDFPAGE1=%1\nALPDF1=page.pdf\nALPDFLAYER1=5000\n").arg(page->index())));

        const QList<QDomElement> parts = ZelkTest::declaredParts(job);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0).attribute(QStringLiteral("type")), QStringLiteral("text"));
        // The part carries the HTML as it is; the doubled backslashes and escaped line feeds
        // belong to the order.txt form only.
        QCOMPARE(parts.at(0).attribute(QStringLiteral("text")), first->toHtml());
        QVERIFY(!parts.at(0).hasAttribute(QStringLiteral("position_z")));
        QCOMPARE(parts.at(1).attribute(QStringLiteral("type")), QStringLiteral("text"));
        QCOMPARE(parts.at(2).attribute(QStringLiteral("type")), QStringLiteral("pdf"));
        QCOMPARE(parts.at(2).attribute(QStringLiteral("position_z")), QStringLiteral("5000"));
        QCOMPARE(parts.at(2).attribute(QStringLiteral("filesize")),
                 QString::number(QFileInfo(myOrder + QStringLiteral("/page.pdf")).size()));
    }

    // Covers: the back cover's lines carry no geometry but its parts do; the
    // front cover's carry neither and order.txt gets the title position.
    void coverTextsCarryNoGeometryLines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("titleLine");
        QTest::addColumn<bool>("partGeometry");
        QTest::newRow("back cover") << int(BACKCOVER) << false << true;
        QTest::newRow("front cover") << int(FRONTCOVER) << true << false;
    }
    void coverTextsCarryNoGeometryLines()
    {
        QFETCH(int, type);
        QFETCH(bool, titleLine);
        QFETCH(bool, partGeometry);
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobTextAreasPageOfType(book.get(), type);
        QVERIFY(page);
        ETPhotoFunText* text = optimizeJobTextAreasText(page, QRect(100, 200, 800, 300), QStringLiteral("Titel"));
        ETOptimizeJobTextAreas job(nullptr, {text}, page);
        QVERIFY(job.step());
        int counterB = 1;
        int counterC = 1;
        const QString lines = job.toOrderTxt(nullptr, &counterB, &counterC);
        QCOMPARE(counterB, 2);
        // The line feeds on both sides make this match a complete line. It shows that the font
        // lines are still written when the geometry lines are left out.
        QVERIFY(lines.contains(QStringLiteral("\nALFONTCOLOR1=0,0,0\n")));
        QVERIFY(!lines.contains(QStringLiteral("ALTEXTPOS_X")));
        QVERIFY(!lines.contains(QStringLiteral("ALTEXTROT")));
        // The line has to be there for the front cover and absent for the back cover; the pattern
        // accepts either 1 or 2 as its value.
        QCOMPARE(lines.contains(QRegularExpression(QStringLiteral("\nALTITLEPOS=[12]\n"))), titleLine);
        const QList<QDomElement> parts = ZelkTest::declaredParts(job);
        QCOMPARE(parts.size(), 2);
        // The five attributes go together: a part has all of them or none.
        for (const char* attribute : {"position_x", "position_y", "width", "height", "rotation"})
            QCOMPARE(parts.first().hasAttribute(QLatin1String(attribute)), partGeometry);
    }

    // A long text goes in pieces of 2000 characters with the same values.
    void aLongTextIsDeclaredInPieces()
    {
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobTextAreasPageOfType(book.get(), NORMALPAGE);
        auto* area = new ETPhotoFunText(page, QRect(100, 100, 0, 300), 0, 0);
        area->setHtml(QString(4500, QLatin1Char('x')));
        page->addArea(area, true);
        const int length = area->toHtml().size();
        // toHtml() adds markup around the 4500 letters, so the length is checked rather than
        // assumed. Anything from 4001 to 6000 makes exactly three pieces, which the loop and the
        // part counts below rely on.
        QVERIFY(length > 4000 && length <= 6000);
        ETOptimizeJobTextAreas job(nullptr, {area}, page);
        QVERIFY(job.step());
        // Each piece of a text 0 wide tells so in the log before it is declared 1 wide.
        for (int piece = 0; piece < 3; ++piece) {
            // Each call covers one message, and an expected message that never arrives fails the
            // test. Three pieces with two messages each therefore need six calls, made before the
            // parts are declared.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                "^ETOptimizeJobTextAreas::area2XTCI hat breite=0\\. x=-?\\d+, y=-?\\d+, hoehe=300 ")));
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                "^ETOptimizeJobTextAreas::area2XTCI trage deshalb eine breite von 1 ein ")));
        }
        QList<QDomElement> parts = ZelkTest::declaredParts(job);
        QCOMPARE(parts.size(), 4);
        // The last part is the PDF, which has no font values. Without it the loop sees text pieces
        // only.
        parts.removeLast();
        QCOMPARE(parts.at(0).attribute(QStringLiteral("text")).size(), 2000);
        QCOMPARE(parts.at(2).attribute(QStringLiteral("text")).size(), length - 4000);
        for (const QDomElement& part : parts) {
            QCOMPARE(part.attribute(QStringLiteral("font_family")), QStringLiteral("Arial"));
            QCOMPARE(part.attribute(QStringLiteral("font_style")), QStringLiteral("b"));
            QCOMPARE(part.attribute(QStringLiteral("font_height")), QStringLiteral("10"));
            QCOMPARE(part.attribute(QStringLiteral("font_color")), QStringLiteral("#000000"));
            // 0 tenths wide: declared 1 wide.
            QCOMPARE(part.attribute(QStringLiteral("width")), QStringLiteral("1"));
            QCOMPARE(part.attribute(QStringLiteral("position_x")), parts.first().attribute(QStringLiteral("position_x")));
        }
    }

    // A rendering that fails or leaves the PDF empty, or a job that never
    // ran: no PDF line or part, and no PDF file left in the order folder.
    void aFailedRenderingDeclaresNoPdf_data()
    {
        // 0: the renderer reports failure. 1: it reports success but writes nothing. -1: step() is
        // not called at all.
        QTest::addColumn<int>("answer");
        QTest::newRow("renderer fails") << 0;
        QTest::newRow("empty file") << 1;
        QTest::newRow("never rendered") << -1;
    }
    void aFailedRenderingDeclaresNoPdf()
    {
        QFETCH(int, answer);
        // This renderer never touches the file, so in the second row the job has to look at the
        // file itself and not trust the returned true.
        ETOptimizeJobTextAreas::setPageRenderer([answer](const QFileInfo&, ETPhotoFunPage*, int) { return answer == 1; });
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobTextAreasPageOfType(book.get(), NORMALPAGE);
        ETPhotoFunText* text = optimizeJobTextAreasText(page, QRect(100, 200, 800, 300), QStringLiteral("Hallo"));
        ETOptimizeJobTextAreas job(nullptr, {text}, page);
        if (answer >= 0) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not rendered$")));
            QVERIFY(!job.step());
        }
        QVERIFY(job.producedFiles().isEmpty());
        QVERIFY(QDir(ETImageDiskHandlingPool::instance()->orderFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
        int counterB = 1;
        int counterC = 1;
        QVERIFY(!job.toOrderTxt(nullptr, &counterB, &counterC).contains(QStringLiteral("ALPDF")));
        // No PDF was declared, so its number is not used up and stays free for the next one.
        QCOMPARE(counterC, 1);
        const QList<QDomElement> parts = ZelkTest::declaredParts(job);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().attribute(QStringLiteral("type")), QStringLiteral("text"));
    }

    // Printed by the scene, a cover's PDF is its spread's sticker: with a
    // sticker the text goes with a PDF, without one as data alone (no
    // PDF, no failure: the lab sets a cover's texts from their data).
    void aCoverPrintsItsSticker_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("sticker");
        QTest::newRow("front cover, sticker") << int(FRONTCOVER) << true;
        QTest::newRow("front cover, none") << int(FRONTCOVER) << false;
        QTest::newRow("back cover, none") << int(BACKCOVER) << false;
    }
    void aCoverPrintsItsSticker()
    {
        QFETCH(int, type);
        QFETCH(bool, sticker);
        ETOptimizeJobTextAreas::setPageRenderer({});
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobTextAreasPageOfType(book.get(), type);
        // The scene of the page's spread does the printing, so the test needs a page that has
        // both.
        QVERIFY(page && page->buddies() && page->buddies()->scene());
        ETPhotoFunText* text = optimizeJobTextAreasText(page, QRect(100, 200, 800, 300), QStringLiteral("Titel"));
        if (sticker)
            page->addArea(new ETPhotoFunDummy(page, QRect(800, 2600, 380, 160), 0, 0), true);
        ETOptimizeJobTextAreas job(nullptr, {text}, page);
        // Having no sticker to print counts as success, unlike a rendering that fails.
        QVERIFY(job.step());
        QCOMPARE(job.producedFiles().size(), sticker ? 1 : 0);
        QCOMPARE(QDir(myOrder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), sticker ? 1 : 0);
        QStringList kinds;
        for (const QDomElement& part : ZelkTest::declaredParts(job))
            kinds << part.attribute(QStringLiteral("type"));
        QCOMPARE(kinds, sticker ? QStringList({QStringLiteral("text"), QStringLiteral("pdf")}) : QStringList({QStringLiteral("text")}));
    }

    // A free text's outline is laid into its document before the page is
    // printed.
    void theOutlineIsAppliedBeforeRendering()
    {
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobTextAreasPageOfType(book.get(), NORMALPAGE);
        ETPhotoFunText* text = optimizeJobTextAreasText(page, QRect(100, 200, 800, 300), QStringLiteral("Rand"));
        text->setOutline(ETTextOutline(true, Qt::red, 3));
        // charFormat() describes the character before the cursor, so the cursor first moves past
        // the first letter.
        auto outlineStyle = [text] {
            QTextCursor cursor(text->document());
            cursor.movePosition(QTextCursor::NextCharacter);
            return cursor.charFormat().textOutline().style();
        };
        // A document that lost the outline, as a text pasted in after it was set.
        QTextCursor cursor(text->document());
        cursor.select(QTextCursor::Document);
        QTextCharFormat plain;
        // Merging changes only the properties set here, so the outline goes and the rest of the
        // formatting stays.
        plain.setTextOutline(QPen(Qt::NoPen));
        cursor.mergeCharFormat(plain);
        // Proves that the outline is really gone. Otherwise the last comparison could pass without
        // the job doing anything.
        QCOMPARE(outlineStyle(), Qt::NoPen);
        Qt::PenStyle atRendering = Qt::NoPen;
        ETOptimizeJobTextAreas::setPageRenderer([&](const QFileInfo& file, ETPhotoFunPage* p, int flags) {
            // Read while the renderer runs, since a look after step() could not tell whether the
            // outline came before or after the printing. If the renderer is never called, the
            // value stays NoPen and the test fails.
            atRendering = outlineStyle();
            return optimizeJobTextAreasSmallPdf(file, p, flags);
        });
        ETOptimizeJobTextAreas job(nullptr, {text}, page);
        QVERIFY(job.step());
        QCOMPARE(atRendering, Qt::SolidLine);
    }

    // The page rendered by its spread's scene: one PDF page holding the words.
    void theRenderedPageHoldsTheWords()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ETOptimizeJobTextAreas::setPageRenderer({});
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobTextAreasPageOfType(book.get(), NORMALPAGE);
        ETPhotoFunText* first = optimizeJobTextAreasText(page, QRect(100, 200, 1200, 300), QStringLiteral("Sommerwiese"));
        ETPhotoFunText* second = optimizeJobTextAreasText(page, QRect(100, 900, 1200, 300), QStringLiteral("Bergsee"));
        ETOptimizeJobTextAreas job(nullptr, {first, second}, page);
        QVERIFY(job.step());
        QProcess process;
        // The dash makes pdftotext write to standard output instead of a file.
        process.start(pdftotext, {myOrder + QStringLiteral("/page.pdf"), QStringLiteral("-")});
        QVERIFY(process.waitForFinished(20000));
        const QString words = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(words.contains(QStringLiteral("Sommerwiese")) && words.contains(QStringLiteral("Bergsee")),
                 qPrintable(words));
        QProcess info;
        info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {myOrder + QStringLiteral("/page.pdf")});
        QVERIFY(info.waitForFinished(20000));
        // The line feed behind the 1 keeps counts such as 10 or 12 from matching.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    }
};

ZELK_TEST_MAIN(TestOptimizeJobTextAreas)
#include "tst_optimizejobtextareas.moc"
