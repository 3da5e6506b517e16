// The captions of spreads by page naming style, their translation, and the
// page-number areas: number formats, templates, the page a number counts
// and renumbering when pages are inserted.
#include "DocumentTestSupport.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPageNaming.h"
#include "ETPhotoFunPageNumber.h"
#include "ETPhotoFunPosition.h"
#include "ZelkTest.h"

#include <QTextBlock>
#include <QTranslator>

using namespace DocumentTestSupport;

namespace {

// A gift code takes precedence: when it is given, typeId is ignored and the product type is built
// from the code and 200. Otherwise typeId alone decides. The caller owns the model and must keep
// it while using its pages.
std::unique_ptr<ETPhotoFunModel> productDocument(int typeId, const QString& giftCode)
{
    const ETProductType type = giftCode.isEmpty() ? ETProductType(typeId) : ETProductType(giftCode, 200);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    model->setUp(type, QStringLiteral("normal"));
    return model;
}

// Translates a few captions, and only in the context "QObject".
class CaptionTranslator : public QTranslator
{
public:
    // A QTranslator with no loaded file counts as empty, and installTranslator() returns false for
    // an empty one, so the QVERIFY on the installation would fail without this override.
    bool isEmpty() const override { return false; }
    // A null string tells Qt that there is no translation here, and the source text is then used.
    // Answering in one context only exposes captions that are looked up in another.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        if (qstrcmp(sourceText, "Seite") == 0)
            return QStringLiteral("Page");
        if (qstrcmp(sourceText, "Einband") == 0)
            return QStringLiteral("Cover");
        return QString();
    }
};

// A page-number area on the page, with the template and format.
ETPhotoFunPageNumber* addPageNumber(ETPhotoFunPage* page, const QString& textTemplate, int format)
{
    auto* number = new ETPhotoFunPageNumber(ETPhotoFunPosition(page, QRect(100, 2700, 400, 200), 0, 1), 1);
    // Template and format have to be set before updateText(), which builds the text from them. The
    // area is also put on the page first, as the number is that of its page. The page owns the
    // area, so the returned pointer is valid no longer than the page.
    number->textTemplate = textTemplate;
    number->numberFormat = format;
    page->addArea(number, false);
    number->updateText();
    return number;
}

} // namespace

// Every test that needs a document builds its own, so page insertions or added areas do not leak
// into the next test. The naming object is a single shared instance.
class TestPageNaming : public QObject
{
    Q_OBJECT

private slots:
    // Loads the product items once before the other tests. If this fails, Qt Test does not run the
    // rest.
    void initTestCase() { QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("model/items")).isEmpty()); }

    void singleInstance() { QCOMPARE(ETPhotoFunPageNaming::instance(), ETPhotoFunPageNaming::instance()); }

    // Indexes past the named sides show how each style ends: single-sided cards give an empty
    // caption, while both-sided cards and the college block go on repeating inner or back sides.
    void captionsByStyle_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("gift");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("single-sided card, one side printed")
            << 106 << QString() << QList<int>{0, 1, 2, 5} << QStringList{"Rückseite", "Vorderseite", "", ""};
        QTest::newRow("single-sided card, both sides printed")
            << 107 << QString() << QList<int>{0, 1, 2} << QStringList{"Außenseite", "", ""};
        // Index 0 and 1 are the outer sides. From 2 on, even indexes are left and odd ones right,
        // so 4 is left again.
        QTest::newRow("both-sided card, one side printed, side by side")
            << 108 << QString() << QList<int>{0, 1, 2, 3, 4}
            << QStringList{"Rückseite", "Vorderseite", "linke Innenseite", "rechte Innenseite", "linke Innenseite"};
        QTest::newRow("both-sided card, one side printed, stacked")
            << 109 << QString() << QList<int>{2, 3} << QStringList{"obere Innenseite", "untere Innenseite"};
        QTest::newRow("both-sided card, both sides printed")
            << 110 << QString() << QList<int>{0, 1, 5} << QStringList{"Außenseite", "Innenseite", "Innenseite"};
        QTest::newRow("calendar title") << 112 << QString() << QList<int>{0} << QStringList{"Titelblatt"};
        // Captions count from 1 while indexes count from 0, so index 9 is pair 10.
        QTest::newRow("memory game")
            << 200 << "ZGE011" << QList<int>{0, 9} << QStringList{"Kartenpaar 1", "Kartenpaar 10"};
        QTest::newRow("college block")
            << 200 << "ZGE012" << QList<int>{0, 1, 4} << QStringList{"Vorderseite", "Rückseite", "Rückseite"};
        // A product without a style gets the fallback caption whatever the index.
        QTest::newRow("no naming style")
            << 111 << QString() << QList<int>{0, 3} << QStringList{"unbekannt", "unbekannt"};
    }
    void captionsByStyle()
    {
        QFETCH(int, type);
        QFETCH(QString, gift);
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, captions);
        auto model = productDocument(type, gift);
        // The same spread serves all indexes of a row, so differences between the captions come
        // from the index and the product alone.
        const ETPhotoFunDoublePage spread(nullptr, model->pageListModel()->page(0));
        QStringList found;
        for (int index : indexes)
            found.append(ETPhotoFunPageNaming::instance()->doublePageName(spread, index));
        QCOMPARE(found, captions);
    }

    // Index 0 of a calendar is the title sheet; here index 1 takes its caption from the name the
    // page list gives the page.
    void calendarMonthsAreThePageNames()
    {
        auto calendar = productDocument(112, QString());
        ETPhotoFunPage* month = calendar->pageListModel()->page(1);
        const QString caption =
            ETPhotoFunPageNaming::instance()->doublePageName(ETPhotoFunDoublePage(nullptr, month), 1);
        QCOMPARE(caption, calendar->pageListModel()->pageName(month));
        QVERIFY(!caption.isEmpty());
        // Guards against both sides of the comparison above agreeing on the title or on nothing.
        QVERIFY(caption != QStringLiteral("Titelblatt"));
    }

    void bookCaptions()
    {
        auto book = productDocument(6, QString());
        ETPhotoFunPageListModel* pages = book->pageListModel();
        ETPhotoFunPageNaming* naming = ETPhotoFunPageNaming::instance();
        QCOMPARE(naming->doublePageName(ETPhotoFunDoublePage(pages->page(0), pages->page(2), pages->page(1)), 0),
                 QStringLiteral("Einband"));
        // The inner pages start at list index 3 with number 1, so the number is the index minus 2:
        // page(6) is 4 and page(7) is 5.
        QCOMPARE(pages->numberInBook(pages->page(6)), 4);
        QCOMPARE(naming->doublePageName(ETPhotoFunDoublePage(pages->page(6), pages->page(7)), 3),
                 QStringLiteral("Seite 4 + Seite 5"));
        // With one side missing, the caption names the other page and has no plus sign.
        QCOMPARE(naming->doublePageName(ETPhotoFunDoublePage(nullptr, pages->page(7)), 4), QStringLiteral("Seite 5"));
        // The first spread of a book without covers (a booklet) holds its first pages.
        QCOMPARE(naming->doublePageName(ETPhotoFunDoublePage(pages->page(6), pages->page(7)), 0),
                 QStringLiteral("Seite 4 + Seite 5"));
        // A spread that has just its third page, at an index other than 0, gets an empty caption,
        // unlike the wholly empty spread below, which is "unbekannt".
        QCOMPARE(naming->doublePageName(ETPhotoFunDoublePage(nullptr, nullptr, pages->page(1)), 1), QString());
        ETPhotoFunPageFactory factory(book.get());
        // This page is never added to the book, so the test owns it. Being declared after book, it
        // is destroyed before it.
        std::unique_ptr<ETPhotoFunPage> holeExtra(factory.createPage(HOLEPAGEEXTRA));
        QCOMPARE(naming->doublePageName(ETPhotoFunDoublePage(nullptr, holeExtra.get()), 1),
                 QStringLiteral("Deckblatt Innenseite"));
        QCOMPARE(naming->doublePageName(ETPhotoFunDoublePage(holeExtra.get(), pages->page(3)), 1),
                 QStringLiteral("Deckblatt Innenseite + Seite 1"));
        QCOMPARE(naming->doublePageName(ETPhotoFunDoublePage(), 0), QStringLiteral("unbekannt"));
    }

    void captionsAreTranslatedInTheContextQObject()
    {
        auto book = productDocument(6, QString());
        ETPhotoFunPageListModel* pages = book->pageListModel();
        CaptionTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Both captions are fetched while the translator is installed and compared after its
        // removal.
        const QString inner =
            ETPhotoFunPageNaming::instance()->doublePageName(ETPhotoFunDoublePage(pages->page(6), pages->page(7)), 3);
        const QString cover = ETPhotoFunPageNaming::instance()->doublePageName(
            ETPhotoFunDoublePage(pages->page(0), pages->page(2), pages->page(1)), 0);
        QCoreApplication::removeTranslator(&translator);
        // The translator knows the bare word "Seite" but not "Seite 4", so this passes only if the
        // word is translated on its own and the number joined to it afterwards.
        QCOMPARE(inner, QStringLiteral("Page 4 + Page 5"));
        QCOMPARE(cover, QStringLiteral("Cover"));
    }

    // Formats 1 and 2 are lower- and upper-case Roman, 3 and 4 lower- and upper-case letters; 0
    // and the unknown 7 give decimals. Zero has no Roman or letter form and yields an empty text,
    // but "0" in decimal.
    void numberFormats_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("roman 4 lower") << 4 << 1 << "iv";
        QTest::newRow("roman 4 upper") << 4 << 2 << "IV";
        QTest::newRow("roman 1994") << 1994 << 2 << "MCMXCIV";
        QTest::newRow("roman 0") << 0 << 1 << "";
        // Thousands are written by repeating M, with no upper limit at 3999.
        QTest::newRow("roman 4000") << 4000 << 2 << "MMMM";
        QTest::newRow("letter 1") << 1 << 3 << "a";
        QTest::newRow("letter 26") << 26 << 3 << "z";
        // Letters count like spreadsheet columns, without a zero digit: 27 is 1*26+1, "aa"; 53 is
        // 2*26+1, "ba"; 702 is 26*26+26, "zz"; and 703 needs a third letter.
        QTest::newRow("letter 27") << 27 << 3 << "aa";
        QTest::newRow("letter 28") << 28 << 3 << "ab";
        QTest::newRow("letter 52") << 52 << 3 << "az";
        QTest::newRow("letter 53") << 53 << 3 << "ba";
        QTest::newRow("letter 702") << 702 << 3 << "zz";
        QTest::newRow("letter 703") << 703 << 3 << "aaa";
        QTest::newRow("letter 53 capitals") << 53 << 4 << "BA";
        QTest::newRow("letter 703 capitals") << 703 << 4 << "AAA";
        QTest::newRow("letter 0") << 0 << 4 << "";
        QTest::newRow("decimal") << 12 << 0 << "12";
        QTest::newRow("decimal 0") << 0 << 0 << "0";
        QTest::newRow("unknown format is decimal") << 12 << 7 << "12";
        QTest::newRow("negative decimal") << -3 << 0 << "-3";
    }
    void numberFormats()
    {
        QFETCH(int, number);
        QFETCH(int, format);
        QFETCH(QString, text);
        QCOMPARE(ETPhotoFunPageNumber::formatNumber(number, format), text);
    }

    // Every % in the template is replaced by the formatted number, and a template without one is
    // shown unchanged.
    void templates_data()
    {
        QTest::addColumn<QString>("textTemplate");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal") << "Seite %" << 0 << 7 << "Seite 7";
        QTest::newRow("upper-case roman") << "Seite %" << 2 << 12 << "Seite XII";
        QTest::newRow("number twice") << "% / %" << 3 << 3 << "c / c";
        QTest::newRow("no placeholder") << "Seite" << 0 << 7 << "Seite";
        QTest::newRow("empty template") << "" << 0 << 7 << "";
    }
    void templates()
    {
        QFETCH(QString, textTemplate);
        QFETCH(int, format);
        QFETCH(int, pageNumber);
        QFETCH(QString, text);
        auto book = productDocument(6, QString());
        // Number 1 sits at list index 3, hence the offset of 2; number 12 is page(14). The next
        // check confirms this, so a changed page layout fails there and not in the text
        // comparison.
        ETPhotoFunPage* page = book->pageListModel()->page(2 + pageNumber);
        QCOMPARE(page->numberInBook(), pageNumber);
        ETPhotoFunPageNumber* number = addPageNumber(page, textTemplate, format);
        QCOMPARE(number->toPlainText(), text);
    }

    void aPageNumberIsAMarkedTextArea()
    {
        auto book = productDocument(6, QString());
        ETPhotoFunPage* page = book->pageListModel()->page(3);
        auto* number = new ETPhotoFunPageNumber(ETPhotoFunPosition(page, QRect(100, 100, 400, 200), 0, 1), 1);
        page->addArea(number, false);
        QCOMPARE(number->areaType(), uint(TEXTAREA));
        QVERIFY(number->isPageNumber());
        QVERIFY(!number->isSpineText());
        // Null rather than merely empty: a new area has no template at all. Its alignment of 1 is
        // the value of Qt::AlignLeft.
        QVERIFY(number->textTemplate.isNull());
        QCOMPARE(number->numberFormat, 0);
        QCOMPARE(number->numberAlignment, 1);
        number->textTemplate = QStringLiteral("%");
        number->numberAlignment = Qt::AlignRight;
        number->updateText();
        QCOMPARE(number->toPlainText(), QStringLiteral("1"));
        // The alignment is applied to the paragraph of the text document, so it is read from the
        // block format.
        QCOMPARE(number->document()->firstBlock().blockFormat().alignment(), Qt::Alignment(Qt::AlignRight));
    }

    // Areas of a spread are stored on its first page, in that page's coordinates. The number must
    // still follow the page the area lies on, not the page that holds it.
    void theRightPageOfASpreadCountsItsOwnNumber()
    {
        auto book = productDocument(6, QString());
        ETPhotoFunPageListModel* pages = book->pageListModel();
        ETPhotoFunPage* left = pages->page(3);
        ETPhotoFunPage* right = pages->page(4);
        QCOMPARE(left->buddies(), right->buddies());
        const ETPhotoFunPosition onRight =
            ETPhotoFunPosition(right, QRect(1000, 2700, 400, 200), 0, 1).toFirstBuddyCoordinates();
        QCOMPARE(onRight.page(), left);
        auto* number = new ETPhotoFunPageNumber(onRight, 1);
        number->textTemplate = QStringLiteral("Seite %");
        left->addArea(number, false);
        // page() of the position is left, but the rectangle falls on the right half, so the
        // bounding page is right, whose index 4 gives number 2.
        QCOMPARE(number->boundingPage(), right);
        number->updateText();
        QCOMPARE(number->numberText(), QStringLiteral("2"));
        QCOMPARE(number->toPlainText(), QStringLiteral("Seite 2"));
    }

    void insertingPagesRenumbersEveryPageNumber()
    {
        auto book = productDocument(6, QString());
        ETPhotoFunPageListModel* pages = book->pageListModel();
        ETPhotoFunPageNumber* first = addPageNumber(pages->page(3), QStringLiteral("Seite %"), 0);
        ETPhotoFunPageNumber* fifth = addPageNumber(pages->page(7), QStringLiteral("%"), 1);
        QCOMPARE(first->toPlainText(), QStringLiteral("Seite 1"));
        QCOMPARE(fifth->toPlainText(), QStringLiteral("v"));
        // Two pages go in at index 3, before both numbered pages. The first moves from index 3 to
        // 5 and becomes 3, the other from 7 to 9 and becomes 7, "vii". The test does not call
        // updateText() again, so the insertion itself has to refresh the texts.
        book->insertPages(newPages(book.get(), 2), 3);
        QCOMPARE(first->toPlainText(), QStringLiteral("Seite 3"));
        QCOMPARE(fifth->toPlainText(), QStringLiteral("vii"));
    }
};

ZELK_TEST_MAIN(TestPageNaming)
#include "tst_pagenaming.moc"
