// What a product sent as separate parts tells the lab about the backgrounds
// it holds itself: a PDF background by its content path (a spread's halves
// or one page's centre), a plain background by side code and number with
// its colour, and the cover of a clamp binder or a material cover by its
// colour.
#include "../model/DocumentTestSupport.h"
#include "ETAPMBill.h"
#include "ETFotoBookPageBundle.h"
#include "ETItemFotoBook.h"
#include "ETItemPrintFun.h"
#include "ETLogger.h"
#include "ETOptimizeJobSeparate.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETProductRegistry.h"
#include "ETTemplate.h"
#include "ETTemplateConfig.h"
#include "ETTemplateFrame.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QDomDocument>

#include <memory>

using namespace DocumentTestSupport;

namespace {

// A background template of the price class 21 held under the content key.
std::unique_ptr<ETTemplate> optimizeJobSeparateBgTemplate(const QString& name, const QString& file,
                                                          uint pageTypes = 16)
{
    // The content path the tests expect is put together from these values: price class "21",
    // folder "meer" and the name give "$CONTENT/21/meer/sea_left.pdf" for "sea.pdf". The caller
    // owns the template and has to keep it alive as long as a page refers to it.
    auto tmpl = std::make_unique<ETTemplate>();
    tmpl->setName(name);
    tmpl->setFileName(file);
    // The same string serves as file name and as content name here; printContentWithoutContentPath
    // sets the two apart to see what happens when one is empty.
    tmpl->setPdfName(file);
    tmpl->fileParts().setImagePathPrefix(QStringLiteral("meer"));
    tmpl->setPriceClass(ETPriceClass(QStringLiteral("21")));
    // The mask has to hold the type of the page the template is put on. The default 16 goes with
    // the normal pages; the cover tests pass the front page's own type instead.
    tmpl->setPageTypeMask(pageTypes);
    // A default for the page backgrounds; printContentsOfAPage overwrites it with 4 for the layout
    // and 2 for the calendar back.
    tmpl->setBackgroundType(1);
    return tmpl;
}

// The first two pages of one spread of normal pages: left, then right.
QPair<ETPhotoFunPage*, ETPhotoFunPage*> optimizeJobSeparateBgSpread(ETPhotoFunModel* model)
{
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        ETFotoBookPageBundle* spread = page->buddies();
        // The bundle pointer is tested before it is used, as a page may have none. Asking for the
        // first page of exactly two, aligned left, makes sure that lastPage() is the right-hand
        // partner and not the page itself.
        if (page->type() == NORMALPAGE && spread && spread->pages().size() == 2 && spread->firstPage() == page
            && page->alignment() == ALIGNLEFT)
            return {page, spread->lastPage()};
    }
    // Two null pointers mean that the document has no such spread; tests that need both pages
    // check them with QVERIFY before going on.
    return {nullptr, nullptr};
}

QStringList optimizeJobSeparateBgLogLines()
{
    // The log is closed before its file is read back. The logger has to go on writing after this,
    // since leatherWithoutTemplate calls this helper, provokes an entry and calls it again.
    ETLogger::instance()->close();
    // The bytes on disk are passed through invert() to become readable text; searching the raw
    // file for a word would find nothing useful.
    const QString text =
        QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(ETLogger::instance()->path())));
    return text.split(QLatin1Char('\n'));
}

} // namespace

// Each test hangs templates on the pages of a document, wraps the document in an item and the item
// in a job, and asks that job for order.txt lines, for XML parts, or for both. Counters are passed
// by pointer: the job uses the number it finds and moves it on, so a test sees from the value left
// behind how many numbers were used. Locals are destroyed in reverse order, so templates are
// declared before the document, and the document before item and job.
class TestOptimizeJobSeparateBackgrounds : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before all others and skips them if it fails, so no test works
    // without the fixture's products, on which article numbers such as 7721 and 7731 depend.
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/products")).isEmpty());
    }

    // A PDF background: both pages of a spread holding it get its halves,
    // a page holding it alone its centre unless the template must not be
    // centred; the suffix is replaced in any letter case. Every half has
    // its own consecutive number and a "mask" part at 5 with the content
    // product.
    void pdfBackgroundNames_data()
    {
        // The column leftName holds the name of the first part, which is the centre and not a left
        // half when the page stands alone; rightName stays empty when only one part is expected.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("bothPages");
        QTest::addColumn<bool>("doNotCenter");
        QTest::addColumn<QString>("leftName");
        QTest::addColumn<QString>("rightName");
        QTest::newRow("shared spread") << "sea.pdf" << true << false << "$CONTENT/21/meer/sea_left.pdf"
                                       << "$CONTENT/21/meer/sea_right.pdf";
        QTest::newRow("alone") << "sea.pdf" << false << false << "$CONTENT/21/meer/sea_center.pdf" << "";
        // Only the suffix is matched without regard to case: the stem keeps its capitals and the
        // new ending is written in small letters, so "SEA.PDF" becomes "SEA_center.pdf".
        QTest::newRow("upper-case suffix") << "SEA.PDF" << false << false << "$CONTENT/21/meer/SEA_center.pdf"
                                           << "";
        // With centring forbidden, a single left page falls back to the half of its own side,
        // hence "_left" although no partner holds the template.
        QTest::newRow("never centred") << "sea.pdf" << false << true << "$CONTENT/21/meer/sea_left.pdf" << "";
        // The name contains ".pdf" twice. Replacing the first one would give "sea_centerx.pdf";
        // replacing the one at the end gives "sea.pdfx_center.pdf".
        QTest::newRow("only the file's own suffix") << "sea.pdfx.pdf" << false << false
                                                    << "$CONTENT/21/meer/sea.pdfx_center.pdf" << "";
    }
    void pdfBackgroundNames()
    {
        QFETCH(QString, file);
        QFETCH(bool, bothPages);
        QFETCH(bool, doNotCenter);
        QFETCH(QString, leftName);
        QFETCH(QString, rightName);
        // Templates outlive the pages that hold them.
        auto sea = optimizeJobSeparateBgTemplate(QStringLiteral("sea"), file);
        sea->setDoNotCenter(doNotCenter);
        auto book = document(6);
        const auto [left, right] = optimizeJobSeparateBgSpread(book.get());
        QVERIFY(left && right);
        // Sharing means that both pages hold the same template, so the one object is set on left
        // and, if wanted, on right.
        left->background()->setTemplate(sea.get());
        if (bothPages)
            right->background()->setTemplate(sea.get());
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);

        // Starting at 4 and not at 1 shows that the job continues the caller's numbering: the left
        // half gets the keys ending in 4, the right half those ending in 5.
        int counterC = 4;
        QStringList lines = job.pageBackgroundsToOrderTxt(&counterC);
        QStringList expected = {QStringLiteral("ALPDF4=") + leftName,
                                QStringLiteral("ALPDFPAGE4=%1").arg(left->index()), QStringLiteral("ALPDFLAYER4=5")};
        if (bothPages) {
            expected << QStringLiteral("ALPDF5=") + rightName << QStringLiteral("ALPDFPAGE5=%1").arg(right->index())
                     << QStringLiteral("ALPDFLAYER5=5");
        }
        QCOMPARE(lines, expected);
        // The counter is left at the next free number: 4 plus two halves is 6, 4 plus one centre
        // is 5.
        QCOMPARE(counterC, bothPages ? 6 : 5);

        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        // The declaration counts on its own, apart from counterC: from 7 on, the two halves get
        // the part ids 7 and 8 while their order.txt keys carry 4 and 5.
        int partCounter = 7;
        job.pageBackgroundsToXTCI(doc, parts, &partCounter);
        const QList<QDomElement> written = ZelkTest::childElements(parts);
        QCOMPARE(written.size(), bothPages ? 2 : 1);
        // Parts come in page order, so index 0 is the left page and index 1, present only for a
        // shared spread, the right one.
        for (int i = 0; i < written.size(); ++i) {
            const QDomElement& part = written.at(i);
            QCOMPARE(part.attribute(QStringLiteral("order_part_id")), QString::number(7 + i));
            QCOMPARE(part.attribute(QStringLiteral("type")), QStringLiteral("mask"));
            QCOMPARE(part.attribute(QStringLiteral("position_z")), QStringLiteral("5"));
            QCOMPARE(part.attribute(QStringLiteral("position_page")), QString::number((i ? right : left)->index()));
            QCOMPARE(part.attribute(QStringLiteral("filename")), i ? rightName : leftName);
            QCOMPARE(part.attribute(QStringLiteral("art_id")), QStringLiteral("7721"));
        }
    }

    // A plain background is named by side code and number; the colour
    // follows only a template that has one. The page index is always
    // written, 0 included.
    void plainBackground_data()
    {
        // For hue, -1 means a template without colour; for indexGiven, -1 means the page's own
        // index. The id is a side code followed by the number in "bg17.jpg": 2 and 17 give "217".
        // The rows show 2 for a right page alone, 1 and 3 for the left and right page of a shared
        // spread, and 4 for the cover.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("indexGiven");
        QTest::addColumn<QString>("id");
        QTest::newRow("right page alone, coloured") << "right" << 120 << -1 << "217";
        QTest::newRow("without colour") << "right" << -1 << -1 << "217";
        QTest::newRow("shared, left") << "shared left" << -1 << -1 << "117";
        QTest::newRow("shared, right") << "shared right" << -1 << -1 << "317";
        QTest::newRow("cover page") << "cover" << 120 << -1 << "417";
        // An index of 0 must not be mistaken for a missing one: the first expected line is
        // "ALREARID0=217", and position_page must be "0".
        QTest::newRow("index 0") << "right" << 120 << 0 << "217";
    }
    void plainBackground()
    {
        QFETCH(QString, where);
        QFETCH(int, hue);
        QFETCH(int, indexGiven);
        QFETCH(QString, id);
        auto plain = optimizeJobSeparateBgTemplate(QStringLiteral("blau"), QStringLiteral("bg17.jpg"));
        // Declared ahead of the coloured template, which is handed its address, so that it is
        // destroyed after it. With hue -1 it is built but not used.
        ETTemplateConfig colour(hue, 30);
        std::unique_ptr<ETTemplate> coloured;
        ETTemplate* tmpl = plain.get();
        if (hue >= 0) {
            // The colour belongs to a copy made from the plain template and the configuration; the
            // plain one stays as it is and is used itself in the rows without colour.
            coloured = std::make_unique<ETTemplate>(*plain, &colour);
            tmpl = coloured.get();
        }
        auto book = document(6);
        const auto [left, right] = optimizeJobSeparateBgSpread(book.get());
        QVERIFY(left && right);
        ETPhotoFunPage* page = right;
        if (where == QStringLiteral("cover"))
            page = book->pageListModel()->frontCoverPage();
        else if (where == QStringLiteral("shared left"))
            page = left;
        page->background()->setTemplate(tmpl);
        // The partner page gets the same template, which turns the side code from that of a single
        // page into that of a shared spread: 317 and not 217 for the right page.
        if (where.startsWith(QStringLiteral("shared")))
            (page == left ? right : left)->background()->setTemplate(tmpl);
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);
        // The index goes to the job as an argument of its own, so the "index 0" row can pass a
        // number that differs from the index of the page.
        const int index = indexGiven >= 0 ? indexGiven : page->index();

        int counterC = 3;
        QStringList expected = {QStringLiteral("ALREARID%1=%2").arg(index).arg(id)};
        if (hue >= 0)
            expected << QStringLiteral("ALREARHUE%1=120").arg(index) << QStringLiteral("ALREARFADING%1=30").arg(index);
        QCOMPARE(job.backgroundToOrderTxt(page, tmpl, index, &counterC), expected);
        // A plain background puts the page index into its keys, not the running number, so the
        // counter must come back unchanged. Moving it would leave a gap in the numbering of the
        // PDF parts.
        QCOMPARE(counterC, 3);

        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        int partCounter = 0;
        job.backgroundToXTCI(doc, parts, page, tmpl, index, &partCounter);
        const QDomElement part = parts.firstChildElement();
        QCOMPARE(part.attribute(QStringLiteral("type")), QStringLiteral("bg"));
        QCOMPARE(part.attribute(QStringLiteral("position_page")), QString::number(index));
        // Unlike the "mask" part of a PDF background, which is placed at 5, a "bg" part carries no
        // layer at all.
        QVERIFY(!part.hasAttribute(QStringLiteral("position_z")));
        QCOMPARE(part.attribute(QStringLiteral("background_id")), id);
        // Hue and fading go together: both are there or neither is. An attribute with an empty or
        // negative value would not do for a template without colour.
        QCOMPARE(part.hasAttribute(QStringLiteral("background_hue")), hue >= 0);
        QCOMPARE(part.hasAttribute(QStringLiteral("background_fading")), hue >= 0);
        if (hue >= 0) {
            QCOMPARE(part.attribute(QStringLiteral("background_hue")), QStringLiteral("120"));
            QCOMPARE(part.attribute(QStringLiteral("background_fading")), QStringLiteral("30"));
        }
    }

    // Covers both ways to have nothing to send: a null template passed directly, and a book whose
    // pages hold no template. Neither may write anything or use up a number.
    void noTemplateNothing()
    {
        auto book = document(6);
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);
        ETPhotoFunPage* page = optimizeJobSeparateBgSpread(book.get()).first;
        int counterC = 1;
        QVERIFY(job.backgroundToOrderTxt(page, nullptr, page->index(), &counterC).isEmpty());
        QVERIFY(job.pageBackgroundsToOrderTxt(&counterC).isEmpty());
        QCOMPARE(counterC, 1);
        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        int partCounter = 0;
        job.pageBackgroundsToXTCI(doc, parts, &partCounter);
        QCOMPARE(partCounter, 0);
        QVERIFY(parts.firstChild().isNull());
    }

    // A clamp binder and the material covers are named by the colour of
    // their front cover's template; a hardcover sends its front background.
    void covers_data()
    {
        // The colour column is the "color" attribute expected on the printfun element. An empty
        // string marks the row whose cover goes out as a part, and the test branches on it below.
        QTest::addColumn<int>("productType");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("titlePosition");
        // The colour is taken from the template name, but the two outputs spell it differently:
        // "clamp-ff0000" becomes the number 2 in order.txt and "#ff0000" in the declaration. This
        // is also the one row that expects a title position.
        QTest::newRow("clamp") << 9 << "clamp-ff0000" << "clamp.jpg" << QStringList{"ALCOLOR=2"} << "#ff0000" << true;
        // For leather the number in the name goes to order.txt as it stands, while the declaration
        // gets a "#rrggbb" value; for linen, in the next row, both get the number 300.
        QTest::newRow("leather") << 11 << "leather-212" << "leder.jpg" << QStringList{"ALCOLOR=212"} << "#000000"
                                 << false;
        QTest::newRow("linen") << 10 << "cromo-300" << "leinen.jpg" << QStringList{"ALCOLOR=300"} << "300" << false;
        // A hardcover has no colour line. Its front template is sent like a page background,
        // centred because the cover page stands alone, on page 2 and layer 5 with the first free
        // number 1.
        QTest::newRow("hardcover") << 6 << "titel" << "titel.pdf"
                                   << QStringList{"ALPDF1=$CONTENT/21/meer/titel_center.pdf", "ALPDFPAGE1=2",
                                                  "ALPDFLAYER1=5"}
                                   << "" << false;
    }
    void covers()
    {
        QFETCH(int, productType);
        QFETCH(QString, templateName);
        QFETCH(QString, fileName);
        QFETCH(QStringList, lines);
        QFETCH(QString, color);
        QFETCH(bool, titlePosition);
        // Declared before the book but filled after it: the template needs the type of the front
        // page for its mask, yet has to outlive the book that refers to it.
        std::unique_ptr<ETTemplate> cover;
        auto book = document(productType);
        ETPhotoFunPage* front = book->pageListModel()->frontCoverPage();
        QVERIFY(front);
        // The hardcover row has page 2 written into its expected values, so this position is
        // checked first; otherwise a shifted cover would show up as a wrong line further down.
        QCOMPARE(front->index(), 2);
        cover = optimizeJobSeparateBgTemplate(templateName, fileName, uint(front->type()));
        front->background()->setTemplate(cover.get());
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);
        int counterC = 1;
        QCOMPARE(job.coverBackgroundToOrderTxt(&counterC), lines);

        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        QDomElement printfun = doc.createElement(QStringLiteral("printfun"));
        int partCounter = 0;
        // The cover has two possible targets: a part is appended to "parts", whereas colour and
        // title position become attributes of "printfun".
        job.coverToXTCI(doc, parts, &partCounter, printfun);
        QCOMPARE(printfun.attribute(QStringLiteral("color")), color);
        QCOMPARE(printfun.hasAttribute(QStringLiteral("title_position")), titlePosition);
        // An absent attribute reads as an empty string in QDomElement, so the comparison above
        // already proves that a hardcover has no colour; here its front must be found as a part
        // instead.
        if (color.isEmpty()) {
            const QDomElement part = parts.firstChildElement();
            QCOMPARE(part.attribute(QStringLiteral("type")), QStringLiteral("mask"));
            QCOMPARE(part.attribute(QStringLiteral("position_page")), QStringLiteral("2"));
            QCOMPARE(part.attribute(QStringLiteral("filename")), QStringLiteral("$CONTENT/21/meer/titel_center.pdf"));
        } else {
            // A cover named by its colour is no part, so no part number may be used for it.
            QCOMPARE(partCounter, 0);
        }
    }

    // The clamp binder's title lies below the picture when the page at
    // index 2 says so; a book too short for that page keeps it at 2.
    void clampTitlePosition_data()
    {
        // The expected position is "1" when the text lies below the picture and "2" when it lies
        // above it or when there is no page at index 2 to look at.
        QTest::addColumn<bool>("textAbovePicture");
        QTest::addColumn<bool>("shortBook");
        QTest::addColumn<QString>("position");
        QTest::newRow("picture above the text") << false << false << "1";
        QTest::newRow("text above the picture") << true << false << "2";
        // Picture and text are laid out as in the first row, which yields "1"; the "2" expected
        // here therefore comes from the missing page alone.
        QTest::newRow("two pages") << false << true << "2";
    }
    void clampTitlePosition()
    {
        QFETCH(bool, textAbovePicture);
        QFETCH(bool, shortBook);
        QFETCH(QString, position);
        std::unique_ptr<ETTemplate> cover;
        auto book = document(9);
        ETPhotoFunPageListModel* list = book->pageListModel();
        ETPhotoFunPage* front = list->frontCoverPage();
        cover = optimizeJobSeparateBgTemplate(QStringLiteral("clamp-000000"), QStringLiteral("clamp.jpg"),
                                                   uint(front->type()));
        front->background()->setTemplate(cover.get());
        ETPhotoFunPage* titlePage = list->page(2);
        // The areas are kept well apart so that their order is beyond doubt: either the picture
        // spans 100 to 500 and the text 900 to 1100 from the top, or the text spans 100 to 300 and
        // the picture 900 to 1300.
        auto* picture = new PageTestSupport::TestArea(titlePage, QRect(100, textAbovePicture ? 900 : 100, 500, 400),
                                                      IMAGEAREA);
        titlePage->addArea(picture, false);
        auto* text = new ETPhotoFunText(titlePage, QRect(100, textAbovePicture ? 100 : 900, 500, 200), 0, 0);
        titlePage->addArea(text, true);
        ETItemFotoBook item(book.get());
        if (shortBook) {
            // The back and the front cover are left; a removed page is
            // handed to the caller.
            while (list->count() > 3) {
                // The page is fetched and owned before it is taken out of the list, as it could
                // not be reached by its index afterwards; it is deleted at the end of each round,
                // when the list has already let go of it.
                std::unique_ptr<ETPhotoFunPage> last(list->page(list->count() - 1));
                list->removePage(list->count() - 1);
            }
            // Of the three pages left, the middle one goes last. That leaves two pages at the
            // indexes 0 and 1, so index 2 no longer exists, while the front cover is still found.
            std::unique_ptr<ETPhotoFunPage> spine(list->page(1));
            list->removePage(1);
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->frontCoverPage(), front);
        }
        // The job takes the book as it is when the job is made.
        ETOptimizeJobSeparate job(&item);
        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        QDomElement printfun = doc.createElement(QStringLiteral("printfun"));
        int partCounter = 0;
        job.coverToXTCI(doc, parts, &partCounter, printfun);
        QCOMPARE(printfun.attribute(QStringLiteral("title_position")), position);
    }

    // The print contents of a page: a layout by its content path on its
    // own number, the calendar back left out beside a normal page's
    // content, a frame as supplement lines without index in order.txt and
    // as an ordinary content part in the declaration.
    void printContentsOfAPage()
    {
        auto layout = optimizeJobSeparateBgTemplate(QStringLiteral("layout"), QStringLiteral("layout.pdf"));
        layout->setBackgroundType(4);
        auto back = optimizeJobSeparateBgTemplate(QStringLiteral("rueckseite"), QStringLiteral("back.pdf"), 512);
        back->setBackgroundType(2);
        // The frame lives on the stack and is declared before the book, so it is still there when
        // the pages that refer to it are destroyed.
        ETTemplateFrame frame;
        frame.setName(QStringLiteral("holzrahmen"));
        frame.setFileName(QStringLiteral("holz.pdf"));
        frame.setPdfName(QStringLiteral("holz.pdf"));
        frame.fileParts().setImagePathPrefix(QStringLiteral("rahmen"));
        frame.setMaterial(QStringLiteral("holz-natur"));
        frame.setPriceClass(ETPriceClass(QStringLiteral("R3")));
        frame.setPageTypeMask(16);
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobSeparateBgSpread(book.get()).second;
        // The page takes all three side by side: a later setTemplate does not push out the earlier
        // ones here, since the layout and the frame both turn up in the output. The cast gives the
        // list one common element type.
        for (ETTemplate* tmpl : {layout.get(), back.get(), static_cast<ETTemplate*>(&frame)})
            page->background()->setTemplate(tmpl);
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);
        const QString index = QString::number(page->index());

        int counterC = 3;
        QCOMPARE(job.contentPagesToOrderTxt(&counterC),
                 (QStringList{QStringLiteral("ALPDF3=$CONTENT/21/meer/layout.pdf"), QStringLiteral("ALPDFPAGE3=") + index,
                              QStringLiteral("ALPDFLAYER3=20"), QStringLiteral("SUPPLEMENTTYPE=R3"),
                              QStringLiteral("SUPPLEMENTFORM=holz-natur")}));
        // Of the three templates only the layout uses a number, so 3 becomes 4: the calendar back
        // is not sent, and the frame's supplement lines carry no number.
        QCOMPARE(counterC, 4);

        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        int partCounter = 0;
        job.contentPagesToXTCI(doc, parts, &partCounter);
        QStringList summary;
        // Each part is boiled down to one string, so that a single comparison checks number, order
        // and attributes of all parts. A missing art_id shows as "-".
        for (const QDomElement& part : ZelkTest::childElements(parts)) {
            summary << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(part.attribute(QStringLiteral("type")), part.attribute(QStringLiteral("position_page")),
                                part.attribute(QStringLiteral("position_z")), part.attribute(QStringLiteral("filename")),
                                part.attribute(QStringLiteral("art_id"), QStringLiteral("-")));
        }
        // Both parts lie on layer 20 of the same page. The frame's path is built from its own
        // price class and folder, "R3" and "rahmen", and it has no art_id, unlike the layout with
        // 7721.
        QCOMPARE(summary, (QStringList{QStringLiteral("content %1 20 $CONTENT/21/meer/layout.pdf 7721").arg(index),
                                       QStringLiteral("content %1 20 $CONTENT/R3/rahmen/holz.pdf -").arg(index)}));
    }

    // A frame the lab fits itself (a moulding of a picture, no print
    // content) is named in order.txt and goes into the declaration as the
    // priced supplement part of its frame article, so that the bill sent
    // holds the frame the cart charges.
    void frameWithoutPrintContent()
    {
        ETTemplateFrame frame;
        auto calendar = document(112);
        // Picks the first normal page; the loop runs on to the end, but the test for null keeps
        // the first hit.
        ETPhotoFunPage* month = nullptr;
        for (ETPhotoFunPage* page : calendar->pageListModel()->pages()) {
            if (!month && page->type() == NORMALPAGE)
                month = page;
        }
        QVERIFY(month);
        frame.setName(QStringLiteral("holzrahmen"));
        // No content name and no content folder are set on this frame, in contrast to the one in
        // printContentsOfAPage. That is what makes it a frame without print content.
        frame.setFileName(QStringLiteral("pictures/rahmen_holz.png"));
        frame.setMaterial(QStringLiteral("holz-natur"));
        frame.setPriceClass(ETPriceClass(QStringLiteral("R3")));
        frame.setPageTypeMask(16);
        month->background()->setTemplate(&frame);
        // The item made by the calendar is owned by the test. The cast yields null for an item of
        // another kind, which the next line catches before the job is built on it.
        std::unique_ptr<ETItemPrintFun> item(qobject_cast<ETItemPrintFun*>(calendar->createItem()));
        QVERIFY(item);
        ETOptimizeJobSeparate job(item.get());
        int counterC = 1;
        QCOMPARE(job.contentPagesToOrderTxt(&counterC),
                 (QStringList{QStringLiteral("SUPPLEMENTTYPE=R3"), QStringLiteral("SUPPLEMENTFORM=holz-natur")}));

        ETProductAbstract* frameProduct = ETProductRegistry::instance()->productById(7731);
        QVERIFY(frameProduct);
        // The bill lists one piece of the frame article 7731. Its order records are prepared
        // before the job gets the bill as the optional last argument, and the part is then
        // expected with that article's number and the price 990.
        ETAPMBill bill(7102, ETOrderGroup::instance()->priceKey(), {{frameProduct, 1}});
        bill.prepareOrderRecords();
        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        int partCounter = 0;
        job.contentPagesToXTCI(doc, parts, &partCounter, &bill);
        const QList<QDomElement> written = ZelkTest::childElements(parts);
        QCOMPARE(written.size(), 1);
        const QDomElement part = written.first();
        QCOMPARE(part.attribute(QStringLiteral("type")), QStringLiteral("supplement"));
        QCOMPARE(part.attribute(QStringLiteral("position_page")), QString::number(month->index()));
        QCOMPARE(part.attribute(QStringLiteral("art_id")), QStringLiteral("7731"));
        QCOMPARE(part.attribute(QStringLiteral("form")), QStringLiteral("holz-natur"));
        QCOMPARE(part.attribute(QStringLiteral("price")), QStringLiteral("990"));
        // The part names the frame by article and form only: there is no file to print, and no
        // discount applies to it.
        QVERIFY(!part.hasAttribute(QStringLiteral("discount_type")));
        QVERIFY(!part.hasAttribute(QStringLiteral("filename")));
    }

    // A print content that the lab cannot be told by a full content path
    // (price class, content folder and name) is left out of both: no part,
    // no line, no number used. The book assistant's plain white background
    // (a picture of every page type, without a content name) is one.
    void printContentWithoutContentPath_data()
    {
        // Each row leaves out at least one piece that a full content path needs, and one missing
        // piece is enough for the content to be dropped. The picture background lacks both content
        // name and folder.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("contentName");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("priceClass");
        QTest::newRow("no file") << QString() << QStringLiteral("layout.pdf") << QStringLiteral("meer")
                                 << QStringLiteral("21");
        QTest::newRow("picture background") << QStringLiteral("pictures/weiss_0201.png") << QString() << QString()
                                            << QStringLiteral("00");
        QTest::newRow("no content name") << QStringLiteral("layout.pdf") << QString() << QStringLiteral("meer")
                                         << QStringLiteral("21");
        QTest::newRow("no content folder") << QStringLiteral("layout.pdf") << QStringLiteral("layout.pdf")
                                           << QString() << QStringLiteral("21");
    }

    void printContentWithoutContentPath()
    {
        QFETCH(QString, file);
        QFETCH(QString, contentName);
        QFETCH(QString, folder);
        QFETCH(QString, priceClass);
        ETTemplate content;
        content.setName(QStringLiteral("Weiß"));
        content.setFileName(file);
        content.setPdfName(contentName);
        content.fileParts().setImagePathPrefix(folder);
        content.setPriceClass(ETPriceClass(priceClass));
        // The mask includes the bit 16 of the normal pages, so the template does fit the page. If
        // nothing is sent, the reason is the missing path and not an unsuitable page type.
        content.setPageTypeMask(0x7F7F);
        content.setBackgroundType(1);
        auto book = document(6);
        ETPhotoFunPage* page = optimizeJobSeparateBgSpread(book.get()).second;
        page->background()->setTemplate(&content);
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);

        int counterC = 3;
        QCOMPARE(job.contentPagesToOrderTxt(&counterC), QStringList());
        // A number taken for a content that is then dropped would leave a gap, so both this
        // counter and the part counter have to stay where they began.
        QCOMPARE(counterC, 3);
        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        int partCounter = 0;
        job.contentPagesToXTCI(doc, parts, &partCounter);
        QVERIFY2(parts.firstChild().isNull(), qPrintable(doc.toString()));
        QCOMPARE(partCounter, 0);
        // The template is taken off the page before the locals go out of scope, so the page no
        // longer refers to it.
        page->background()->removeTemplate(&content);
    }

    // A leather cover without a template has no colour to name: neither
    // "color" nor "ALCOLOR", and the log says so once.
    void leatherWithoutTemplate()
    {
        auto book = document(11);
        ETItemFotoBook item(book.get());
        ETOptimizeJobSeparate job(&item);
        // The log may already hold such entries from earlier, so the test compares the count
        // before and after instead of expecting exactly one.
        const int before = optimizeJobSeparateBgLogLines().filter(QStringLiteral("keine Farbe")).size();
        int counterC = 1;
        QVERIFY(job.coverBackgroundToOrderTxt(&counterC).isEmpty());
        QDomDocument doc;
        QDomElement parts = doc.createElement(QStringLiteral("parts"));
        QDomElement printfun = doc.createElement(QStringLiteral("printfun"));
        int partCounter = 0;
        job.coverToXTCI(doc, parts, &partCounter, printfun);
        QVERIFY(!printfun.hasAttribute(QStringLiteral("color")));
        QVERIFY(parts.firstChild().isNull());
        // Both the order.txt call and the declaration call meet the missing colour, yet together
        // they may add just one entry.
        QCOMPARE(optimizeJobSeparateBgLogLines().filter(QStringLiteral("keine Farbe")).size(), before + 1);
    }
};

// The test class with its Q_OBJECT macro is defined in this source file and not in a header, which
// is why the moc output has to be included at the end, after the class.
ZELK_TEST_MAIN(TestOptimizeJobSeparateBackgrounds)
#include "tst_optimizejobseparatebackgrounds.moc"
