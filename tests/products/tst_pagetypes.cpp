/*
 * Checks how books, calendars and gifts answer the same questions about pages and bindings: page
 * types, page counts, production order, alternatives and surroundings. Data tables pass a type
 * number to ETProductType, which leads to the matching family. Message recorders prove that faulty
 * entries are reported and that plain gaps stay silent. The surrounding fake is shared by the
 * whole class and is filled when a page first asks for a surrounding. The helpers turn lists of
 * types into lists of numbers that are easy to compare.
 */
#include "FamilyTestSupport.h"

#include "ETPhotoFunPagePropertiesConstant.h"
#include "ETProductType.h"
#include "ETProductTypeConfigCalendar.h"
#include "ETProductTypeConfigFotoBook.h"
#include "ETProductTypeConfigGift.h"
#include "ETSurroundingMaker.h"
#include "ETTheme.h"
#include "ZelkTest.h"

namespace {

// Both messages are counted by their text, so a change of wording in the program makes these tests
// fail.
const QString kIllegalPageType = QStringLiteral("Illegaler Seitentyp in fotobook.xml");
const QString kSeveralResults =
    QStringLiteral("ETProductTypeConfig::productWith has more than one result... taking the first one.");
// The bits 1 to 1024 added up, 2048 - 1. The binding 2048 is not part of it.
constexpr int kAllBindings = 2047;

// The parentheses matter: QList<int>(24, 16) is 24 times the value 16, while braces would make a
// list of the two numbers 24 and 16.
QList<int> repeated(int value, int times)
{
    return QList<int>(times, value);
}

// Reduces types to their numbers, in the same order, so that a failed comparison prints readable
// values.
QList<int> ids(const QList<ETProductType>& types)
{
    QList<int> result;
    for (const ETProductType& type : types)
        result.append(type.id());
    return result;
}

} // namespace

// Page counts, page types, bindings, conversions and production numbers of
// the families of tests/fixtures/products/families.
class TestPageTypes : public QObject
{
    Q_OBJECT

    ProductTestSupport::FakeSurroundingMaker m_surroundings;

private slots:
    void initTestCase()
    {
        // Installed before a family is used, so that the surroundings of the tests end up in this
        // fake.
        ETSurroundingMaker::install(&m_surroundings);
        QVERIFY(!FamilyTestSupport::useFamilyResources().isEmpty());
    }
    // The installed maker is a member of this object, so it is detached before the object goes
    // away.
    void cleanupTestCase() { ETSurroundingMaker::install(nullptr); }

    // The page-type list of a product holds a placeholder that is widened to the requested number
    // of normal pages, 16 each. The covers stand outside that number: 24 pages of type 6 give 26
    // entries, from 2 to 4.
    void pageTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("warnings");
        QTest::newRow("covers round normal pages") << 6 << 24 << (QList<int>{2} + repeated(16, 24) + QList<int>{4})
                                                   << 0;
        // With no pages the placeholder vanishes and the covers remain.
        QTest::newRow("placeholder for no pages") << 6 << 0 << QList<int>{2, 4} << 0;
        // Names are not trimmed. A piece with a stray blank is reported once and left out, while
        // the other pieces of the list are kept, as the 32 of type 11 shows.
        QTest::newRow("blank before the name") << 10 << 24 << QList<int>() << 1;
        QTest::newRow("blank before the comma") << 11 << 24 << QList<int>{32} << 1;
        QTest::newRow("placeholder alone") << 13 << 3 << QList<int>{16, 16, 16} << 0;
        // A missing element and an empty one both give an empty list, but the empty one is an
        // illegal entry and is reported.
        QTest::newRow("no element") << 39 << 24 << QList<int>() << 0;
        QTest::newRow("empty element") << 38 << 24 << QList<int>() << 1;
        QTest::newRow("no section") << 35 << 24 << QList<int>() << 0;
        // A simplex calendar has a front (256) and a back (512) round its pages; the duplex one
        // has the front alone.
        QTest::newRow("simplex calendar") << 106 << 12 << (QList<int>{256} + repeated(16, 12) + QList<int>{512})
                                          << 0;
        QTest::newRow("duplex calendar") << 107 << 24 << (QList<int>{256} + repeated(16, 24)) << 0;
        QTest::newRow("year calendar") << 109 << 1 << QList<int>{16} << 0;
    }
    void pageTypes()
    {
        QFETCH(int, type);
        QFETCH(int, pages);
        QFETCH(QList<int>, expected);
        QFETCH(int, warnings);
        // A new recorder for each row, so the count starts at zero and covers this one call.
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(ETProductType(type).pageTypes(pages), expected);
        QCOMPARE(recorder.count(kIllegalPageType), warnings);
    }

    // Without page types of its own a gift has exactly one normal page, whatever number is asked
    // for: the unknown gift gives one entry for 5 pages. A gift with a placeholder, such as
    // ZGT001, follows the number.
    void giftsWithoutPageTypesHaveOneNormalPage()
    {
        QCOMPARE(ETProductType(QStringLiteral("ZGE011")).pageTypes(1), QList<int>{16});
        QCOMPARE(ETProductType(QStringLiteral("Unbekanntes Geschenk")).pageTypes(5), QList<int>{16});
        QCOMPARE(ETProductType(QStringLiteral("ZGT001")).pageTypes(2), (QList<int>{16, 16}));
        // The warning names the photo-book file for every family.
        ZelkTest::MessageRecorder recorder;
        // The qualified name calls the base class directly and skips the gift's own version. It
        // shows that the single normal page comes from the override, as the base gives an empty
        // list.
        QCOMPARE(ETProductTypeConfigGift::instance()->ETProductTypeConfig::pageTypes(
                     ETProductType(QStringLiteral("ZGE011")), 1),
                 QList<int>());
        QVERIFY(recorder.warnings().isEmpty());
    }

    // The first page is special when the list begins with something other than a normal page. Type
    // 13 starts with 16 and is not; a type without page types has no first page and is not either.
    void firstPageIsSpecial_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("special");
        QTest::newRow("hardcover book") << 6 << true;
        QTest::newRow("normal pages alone") << 13 << false;
        QTest::newRow("no page types") << 39 << false;
        QTest::newRow("calendar with front") << 106 << true;
    }
    void firstPageIsSpecial()
    {
        QFETCH(int, type);
        QFETCH(bool, special);
        QCOMPARE(ETProductType(type).firstPageIsSpecial(), special);
    }

    // The step fits the range: 24 + 16 = 40, so this book comes with 24 or 40 pages. A missing
    // default for selling gives 24, its smallest count.
    void pageCountsOfBooks()
    {
        const ETProductType book(6);
        QCOMPARE(book.minNumOfPages(), 24);
        QCOMPARE(book.maxNumOfPages(), 40);
        QCOMPARE(book.pageStep(), 16);
        // "defaultSellingPages" 0 counts as missing.
        QCOMPARE(book.defaultSellingPages(), 24);
        QCOMPARE(ETProductType(13).defaultSellingPages(), 40);
        // Missing altogether.
        QCOMPARE(ETProductType(39).defaultSellingPages(), 24);
        QVERIFY(!book.hasOnlyOnePage());
        QVERIFY(!book.isSingleSided());
        QVERIFY(ETProductTypeConfigFotoBook::instance()->doubleSided(book));
    }

    // The binding fixes the other columns: 16 is simplex, 32 duplex and 64 one page. Only duplex
    // prints on both sides, and a one-page calendar counts as single-sided too.
    void calendarBindings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("binding");
        QTest::addColumn<QList<int>>("pageCounts");
        QTest::addColumn<bool>("singleSided");
        QTest::addColumn<bool>("onePage");
        QTest::newRow("simplex") << 106 << 16 << QList<int>{12} << true << false;
        QTest::newRow("duplex") << 107 << 32 << QList<int>{24} << false << false;
        QTest::newRow("one page") << 109 << 64 << QList<int>{1} << true << true;
    }
    void calendarBindings()
    {
        QFETCH(int, type);
        QFETCH(int, binding);
        QFETCH(QList<int>, pageCounts);
        QFETCH(bool, singleSided);
        QFETCH(bool, onePage);
        const ETProductType calendar(type);
        QCOMPARE(calendar.binding(), binding);
        QCOMPARE(ETProductTypeConfigCalendar::instance()->pageCounts(calendar), pageCounts);
        QCOMPARE(calendar.isSingleSided(), singleSided);
        QCOMPARE(calendar.hasOnlyOnePage(), onePage);
        // The smallest count must agree with the first entry of the list of page counts.
        QCOMPARE(calendar.minNumOfPages(), pageCounts.first());
    }

    // Having one page and printing on one side are separate answers: the mug ZGE011 has one page
    // and is still not single-sided.
    void giftsPrintOnOneSideWithACalendarBinding()
    {
        const ETProductType mug(QStringLiteral("ZGE011"));
        QVERIFY(!mug.isSingleSided());
        QVERIFY(mug.hasOnlyOnePage());
        QVERIFY(ETProductType(QStringLiteral("ZGE012")).isSingleSided());
        QVERIFY(!ETProductType(QStringLiteral("ZGT001")).hasOnlyOnePage());
    }

    void bindingNamesOfTypes()
    {
        QCOMPARE(ETProductType(41).bindingName(), QStringLiteral("Kunstleder"));
        QCOMPARE(ETProductType(40).bindingText(),
                 QStringLiteral("Der hochwertige Premiumleinen-Einband ist in verschiedenen Farben erhältlich.\n"
                                "Das Cover kann nicht gestaltet werden."));
        // A gift has the gift binding, which has no name.
        QCOMPARE(ETProductType(QStringLiteral("ZGE011")).bindingName(), QStringLiteral("unbekannter Bindungstyp"));
    }

    // Production numbers come from a list that is fitted to the page count. A list that is too
    // short goes on counting from its last number, as in 3, 4, 5, 6, 7, and one that is too long
    // is cut. Without a list the numbers start at 1.
    void sequenceFor_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("sequence");
        QTest::newRow("continued") << 6 << 5 << QList<int>{3, 4, 5, 6, 7};
        QTest::newRow("cut short") << 6 << 1 << QList<int>{3};
        QTest::newRow("empty element") << 7 << 3 << QList<int>{1, 2, 3};
        // The piece that is no number is passed over, and counting goes on from the 9.
        QTest::newRow("piece that is no number") << 8 << 2 << QList<int>{9, 10};
        QTest::newRow("no element") << 9 << 2 << QList<int>{1, 2};
        QTest::newRow("no pages") << 6 << 0 << QList<int>();
    }
    void sequenceFor()
    {
        QFETCH(int, type);
        QFETCH(int, pages);
        QFETCH(QList<int>, sequence);
        QCOMPARE(ETProductType(type).sequenceFor(pages), sequence);
    }

    // Each page takes the number at its own position, and the pages are then sorted by it. With 5,
    // 2, 9 page a has 5, b has 2 and c has 9, which gives b, a, c.
    void sortBySequenceOrdersByProductionNumber()
    {
        // Type 39 numbers three pages 5, 2, 9.
        QStringList pages {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        ETProductType(39).sortBySequence(pages);
        QCOMPARE(pages, (QStringList {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
        // Ascending numbers keep the order.
        pages = QStringList {QStringLiteral("a"), QStringLiteral("b")};
        // Type 8 numbers two pages 9 and 10. The size of the numbers does not matter, just their
        // order.
        ETProductType(8).sortBySequence(pages);
        QCOMPARE(pages, (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
    }

    // An order belongs to one page count and names the pages in the wanted order, here 3, 1, 2.
    // This is independent of the production numbers used by sortBySequence, which differ for the
    // same type.
    void orderPages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("ordered");
        QTest::addColumn<bool>("warned");
        const QStringList three {QStringLiteral("a_1.svg"), QStringLiteral("a_2.svg"), QStringLiteral("a_3.svg")};
        QTest::newRow("order of the count") << 39 << three
                                            << QStringList {QStringLiteral("a_3.svg"), QStringLiteral("a_1.svg"),
                                                            QStringLiteral("a_2.svg")}
                                            << false;
        // No order for this count is a normal case: the pages stay as they are, without a warning.
        QTest::newRow("no order for the count") << 39 << three.mid(0, 1) << three.mid(0, 1) << false;
        // An order that names a page twice or a page that does not exist would lose pages. It is
        // refused as a whole, so the list keeps its order and a warning is given.
        QTest::newRow("a page twice") << 39 << three.mid(0, 2) << three.mid(0, 2) << true;
        QTest::newRow("a page that is not there") << 39 << (three + QStringList {QStringLiteral("a_4.svg")})
                                                  << (three + QStringList {QStringLiteral("a_4.svg")}) << true;
        QTest::newRow("type without orders") << 9 << three << three << false;
        QTest::newRow("no type") << 0 << three << three << false;
    }
    void orderPages()
    {
        QFETCH(int, type);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, ordered);
        QFETCH(bool, warned);
        ZelkTest::MessageRecorder messages;
        ETProductType(type).orderPages(pages);
        QCOMPARE(pages, ordered);
        QCOMPARE(messages.contains(QStringLiteral("ETProductType::orderPages")), warned);
    }

    // The element lists single page indexes and no range: 1 and 5 may have content, 2 between them
    // may not. Without the element no page is barred.
    void pageCanHaveContent_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("content");
        QTest::newRow("listed 1") << 6 << 1 << true;
        QTest::newRow("listed 5") << 6 << 5 << true;
        QTest::newRow("first page") << 6 << 0 << false;
        QTest::newRow("between") << 6 << 2 << false;
        QTest::newRow("after") << 6 << 6 << false;
        QTest::newRow("no element, first") << 9 << 0 << true;
        QTest::newRow("no element, any") << 9 << 17 << true;
    }
    void pageCanHaveContent()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(bool, content);
        QCOMPARE(ETProductType(type).pageCanHaveContent(index), content);
    }

    // Alternatives share orientation and size with the book and are then filtered by the binding
    // mask. Some types form closed groups: 10 and 11 offer just each other, and 39 and 40
    // likewise.
    void alternatives_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QList<int>>("alternatives");
        // 6, 10, 11, 13, 39, 40 and 41 share orientation and size; 41 has no
        // book in the catalogue.
        QTest::newRow("hardcover book") << 6 << kAllBindings << QList<int>{6, 13};
        QTest::newRow("type 10 stays among 10 and 11") << 10 << kAllBindings << QList<int>{10, 11};
        QTest::newRow("type 11 likewise") << 11 << kAllBindings << QList<int>{10, 11};
        QTest::newRow("XXL group, no catalogue book of 41") << 39 << kAllBindings << QList<int>{39, 40};
        // Of 6 and 13, the mask 4 leaves 13, the softcover. The book itself is offered only if its
        // own binding is in the mask.
        QTest::newRow("binding mask") << 6 << 4 << QList<int>{13};
        QTest::newRow("mask without match") << 6 << 64 << QList<int>();
        QTest::newRow("other orientation and size") << 7 << kAllBindings << QList<int>{7};
    }
    void alternatives()
    {
        QFETCH(int, type);
        QFETCH(int, mask);
        QFETCH(QList<int>, alternatives);
        const ETProductType book(type);
        const QList<ETProductType> found = book.alternativeProductTypes(mask);
        QCOMPARE(ids(found), alternatives);
        // Bindings and names must match the types found position by position, so that an index
        // into one list fits the others.
        QList<int> bindings;
        QStringList names;
        for (const ETProductType& alternative : found) {
            bindings.append(alternative.binding());
            names.append(alternative.bindingName());
        }
        QCOMPARE(book.alternativeBindings(mask), bindings);
        QCOMPARE(book.alternativeBindingNames(mask), names);
    }

    void bookOfType6NeverOffersTheClosedGroups()
    {
        // The masks run 1, 3, 7 and so on to 2047, each adding the next binding bit. The message
        // prints the mask at which a wrong type first appeared.
        for (int mask = 1; mask <= kAllBindings; mask = mask * 2 + 1) {
            const QList<int> offered = ids(ETProductType(6).alternativeProductTypes(mask));
            for (int excluded : {10, 11, 39, 40, 41})
                QVERIFY2(!offered.contains(excluded), qPrintable(QString::number(mask)));
        }
    }

    // Calendars and gifts have no real choice of binding, so the mask is ignored: even 0 gives one
    // type. That type is built from the number, and a gift loses its name on the way, as 200 does
    // not tell which article it was.
    void otherFamiliesOfferTheTypeOfTheirId()
    {
        const QList<ETProductType> calendar = ETProductType(106).alternativeProductTypes(kAllBindings);
        QCOMPARE(ids(calendar), QList<int>{106});
        QCOMPARE(calendar.first().name(), QStringLiteral("YRQ6"));
        const QList<ETProductType> gift = ETProductType(QStringLiteral("ZGE011")).alternativeProductTypes(0);
        QCOMPARE(ids(gift), QList<int>{200});
        QCOMPARE(gift.first().name(), QString());
        // Type 106 has the binding 16, yet asking for 32 gives the type back and not an invalid
        // one. The gift asked for "Softcover" also keeps its article name.
        QCOMPARE(ETProductType(106).typeWithBinding(32), ETProductType(106));
        QCOMPARE(ETProductType(QStringLiteral("ZGE011")).typeWithBindingName(QStringLiteral("Softcover")).name(),
                 QStringLiteral("ZGE011"));
    }

    // Changes the binding while size and orientation stay. Type 41 can be reached this way
    // although alternatives never offer it to type 13's group mate 6.
    void typeWithBinding()
    {
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(ETProductType(6).typeWithBindingName(QStringLiteral("Softcover")).id(), 13);
        QCOMPARE(ETProductType(13).typeWithBinding(1024).id(), 41);
        QCOMPARE(ETProductType(13).typeWithBinding(2).id(), 6);
        // One recorder covers the three calls above, so a count of 1 means that exactly one of
        // them had several matches. In that case the first match is taken.
        QCOMPARE(recorder.count(kSeveralResults), 1);
        // No clamp binding in the portrait size.
        QCOMPARE(ETProductType(9).typeWithBinding(1).id(), 0);
        // The name is matched with its case. "softcover" is no binding, so the result is the
        // invalid type 0.
        QCOMPARE(ETProductType(9).typeWithBindingName(QStringLiteral("softcover")).id(), 0);
    }

    // The second argument is the binding and the third the orientation, 1 for portrait. No match
    // gives the type 0 without a warning; several matches give the first, with a warning.
    void productWith()
    {
        const ETProductTypeConfigFotoBook* books = ETProductTypeConfigFotoBook::instance();
        ZelkTest::MessageRecorder recorder;
        // Types 7 and 8 are both portrait softcovers of 300 cm².
        QCOMPARE(books->productWith(2, 4, 1).id(), 7);
        QCOMPARE(recorder.count(kSeveralResults), 1);
        // Cleared so that the final count covers just the calls with one match or none.
        recorder.clear();
        QCOMPARE(books->productWith(2, 2, 1).id(), 9);
        QCOMPARE(books->productWith(8, 512, 2).id(), 40);
        QCOMPARE(books->productWith(1, 4, 1).id(), 0);
        QCOMPARE(recorder.count(kSeveralResults), 0);
    }

    // The last column is the position among the surroundings of type 6, with -1 for none. On page
    // 7 the back cover fits the first two entries, and the earlier one is returned; on page 6 the
    // first drops out because it is bound to page 7.
    void surroundingForExplicitValues_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("pageNr");
        QTest::addColumn<int>("surrounding");
        // The surroundings of type 6 in file order: back cover left on page
        // 7, covers left and right, normal pages left.
        QTest::newRow("back cover, listed page") << 4 << 1 << 7 << 0;
        QTest::newRow("back cover, other page") << 4 << 1 << 6 << 1;
        QTest::newRow("front cover, right") << 2 << 2 << 0 << 1;
        QTest::newRow("normal, left") << 16 << 1 << 3 << 2;
        QTest::newRow("normal, stacked") << 16 << 16 << 3 << -1;
        QTest::newRow("spine") << 1 << 4 << 1 << -1;
    }
    void surroundingForExplicitValues()
    {
        QFETCH(int, pageType);
        QFETCH(int, alignment);
        QFETCH(int, pageNr);
        QFETCH(int, surrounding);
        const ETProductType book(6);
        // The family reads its surroundings when a page first asks for one.
        QVERIFY(book.productTypeConfig());
        const ETTheme theme(QStringLiteral("meer"), QStringLiteral("Meer"));
        const ProductTestSupport::FakePage page(pageType, alignment, book);
        // This call has to come before the list is gathered, because the fake may still be empty
        // until a page has asked.
        const ETPhotoFunSurrounding* expected = book.surroundingFor(&page, 26, pageNr);
        QList<const ProductTestSupport::FakeSurrounding*> ofBook;
        for (const ProductTestSupport::FakeSurrounding* made : std::as_const(m_surroundings.made)) {
            // The fake collects the surroundings of other types too. Without this filter the
            // positions in the table would not fit.
            if (made->type == book)
                ofBook.append(made);
        }
        QCOMPARE(ofBook.size(), 3);
        QCOMPARE(expected, surrounding < 0 ? nullptr : ofBook.at(surrounding));
        // Page type, theme and alignment passed one by one must lead to the same object as the
        // page that carries them.
        QCOMPARE(book.productTypeConfig()->surroundingFor(book, pageType, theme, alignment, 26, pageNr), expected);
    }

    void constantPagePropertiesKeepTheirValues()
    {
        const ETTheme theme(QStringLiteral("Meer"), QStringLiteral("Meer"));
        const ETPhotoFunPagePropertiesConstant properties(256, 16, ETProductType(106), theme, 511);
        QCOMPARE(static_cast<int>(properties.type()), 256);
        QCOMPARE(static_cast<int>(properties.alignment()), 16);
        QCOMPARE(properties.productType(), ETProductType(106));
        QCOMPARE(properties.allowedAreaTypes(), 511u);
        // The theme was created as "Meer", but its identifier comes back in lower case.
        QCOMPARE(properties.theme().id(), QStringLiteral("meer"));
        QVERIFY(!properties.frame());
    }
};

ZELK_TEST_MAIN(TestPageTypes)
#include "tst_pagetypes.moc"
