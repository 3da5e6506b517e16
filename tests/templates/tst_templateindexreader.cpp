/*
 * Reads template index XML through ETTemplateIndexReader and checks the ETTemplate objects that
 * come out. Each test parses a document, from a fixture file or from a small string built on the
 * spot, passes a content element to readContent() and hands the returned list to ReadTemplates,
 * which deletes the templates when the test ends. The reader is one shared instance whose content
 * numbers keep counting from test to test. The slot that expects the absolute numbers 101 and 102
 * therefore has to stay the first one that reads anything, as Qt Test runs slots in declaration
 * order.
 */
#include "DemoResources.h"
#include "ZelkConcurrent.h"
#include "ZelkTest.h"

#include "ETTemplate.h"
#include "ETTemplateIndexReader.h"

#include <QDomDocument>

#include <memory>
#include <vector>

namespace {

// Owns the templates read in one test.
struct ReadTemplates
{
    // Deletes the templates at the end of the test, while the list below holds the same pointers
    // in reading order without owning them. Pointers taken from the list must not be used once
    // this struct is gone.
    std::vector<std::unique_ptr<ETTemplate>> owned;
    ETTemplateList list;

    // Can be called repeatedly; each call appends, so the indexes in the list run on across
    // several contents. A template may be passed in only once, as a second unique_ptr for the same
    // pointer would delete it twice.
    void take(const ETTemplateList& templates)
    {
        for (ETTemplate* templ : templates) {
            owned.emplace_back(templ);
            list.append(templ);
        }
    }
};

// The document belongs to the caller, so it stays alive for as long as the test walks the returned
// element.
QDomElement rootOf(QDomDocument& document, const QByteArray& xml)
{
    document.setContent(xml);
    return document.documentElement();
}

// Every content of an index document, read in order.
void readAll(const QDomElement& root, ReadTemplates& read)
{
    // Visits only the direct children named "content"; siblings with other names are passed over.
    for (QDomElement content = root.firstChildElement(QStringLiteral("content")); !content.isNull();
         content = content.nextSiblingElement(QStringLiteral("content")))
        read.take(ETTemplateIndexReader::instance()->readContent(content));
}

// Builds the smallest content used here: one book version for BKQ6 with one template. The argument
// is pasted into the template tag as raw XML, so it has to be complete attribute text such as
// align='left'; an empty one leaves a template without attributes and so tests the defaults.
QByteArray oneTemplate(const QByteArray& templateAttributes)
{
    return "<content><bookversion><booktypes><booktype>BKQ6</booktype></booktypes><templates><template "
           + templateAttributes + "/></templates></bookversion></content>";
}

} // namespace

// Theme contents of template index files.
class TestTemplateIndexReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    // First: the content numbers count from the start of the process.
    void bookVersionsShareTheNumberOfTheirContentAndChainTheirTemplates()
    {
        // Indexes 0 to 2 come from the first book version, 3 and 4 from the second, and 5 from the
        // second content.
        QDomDocument document;
        const QDomElement root =
            rootOf(document, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("templates/contentroot/categories/index.xml"))));
        ReadTemplates read;
        readAll(root, read);
        const ETTemplateList& t = read.list;
        QCOMPARE(t.size(), 6);
        // The first five templates span two book versions but share 101, so the number goes up
        // once per content and not once per version.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(t.at(i)->contentNumber(), 101);
        QCOMPARE(t.at(5)->contentNumber(), 102);

        // A4 version: a chain of three; A5 version: a chain of its own.
        QCOMPARE(t.at(0)->previousTemplate(), nullptr);
        // These compare pointers, so they prove that the links lead to the very objects in the
        // list. The chain breaks between index 2 and 3, where the next book version starts,
        // although both versions lie in the same content.
        QCOMPARE(t.at(1)->previousTemplate(), t.at(0));
        QCOMPARE(t.at(2)->previousTemplate(), t.at(1));
        QCOMPARE(t.at(0)->nextTemplate(), t.at(1));
        QCOMPARE(t.at(2)->nextTemplate(), nullptr);
        QCOMPARE(t.at(3)->previousTemplate(), nullptr);
        QCOMPARE(t.at(4)->previousTemplate(), t.at(3));
        QCOMPARE(t.at(5)->previousTemplate(), nullptr);
        // The chain has three templates but counts two pages; stayOnPage() is true for the first
        // one, as the next test verifies.
        QCOMPARE(t.at(0)->pageCount(), 2); // the first stays on its page
    }

    void valuesOfBookVersionAndTemplate()
    {
        QDomDocument document;
        const QDomElement root =
            rootOf(document, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("templates/contentroot/categories/index.xml"))));
        // Has to exist before readAll() runs, because the last check of this test looks for a
        // message issued during reading.
        ZelkTest::MessageRecorder messages;
        ReadTemplates read;
        readAll(root, read);
        const ETTemplateList& t = read.list;
        QCOMPARE(t.size(), 6);

        const ETTemplate* first = t.at(0);
        QCOMPARE(first->category(), 3);
        QCOMPARE(first->name(), QStringLiteral("Strandtag A4"));
        QCOMPARE(first->contentName(), QStringLiteral("Strandtag A4"));
        QCOMPARE(first->themes(), QStringList(QStringLiteral("sommer")));
        QCOMPARE(first->subcategory(), QStringLiteral("Strand"));
        QCOMPARE(first->subcategories(), QSet<QString>({QStringLiteral("Strand")}));
        QCOMPARE(first->products(), QList<ETProductType>({ETProductType(6)}));
        QCOMPARE(first->itemTypes(), 4);
        QCOMPARE(first->orientation(), 1);
        QCOMPARE(first->fileParts().kind(), 3);
        QCOMPARE(first->fileParts().fileName(), QStringLiteral("strand.png"));
        QCOMPARE(first->fileParts().imagePathPrefix(), QStringLiteral("sommer/a4"));
        QCOMPARE(first->fileParts().imageFileName(), QStringLiteral("strand_links.jpg"));
        // The PDF name shares its base with the image file strand_links.jpg, not with the
        // thumbnail strand.png.
        QCOMPARE(first->pdfName(), QStringLiteral("strand_links.pdf"));
        QCOMPARE(first->priceClass().code(), QStringLiteral("11"));
        QCOMPARE(first->align(), 1);
        QCOMPARE(first->backgroundType(), 16);
        QCOMPARE(first->referenceId(), QStringLiteral("strand_1"));
        QVERIFY(first->stayOnPage());
        QCOMPARE(first->repeat(), 1);
        QCOMPARE(first->imageSize(), 0);
        QVERIFY(first->isLocked());
        QCOMPARE(first->size(), QSize(2100, 2970));
        QCOMPARE(first->areas().size(), 1);
        QCOMPARE(first->pageTypeMask(), 16u);

        // An empty price class element, and none.
        QCOMPARE(t.at(1)->priceClass().code(), QString());
        QCOMPARE(t.at(1)->backgroundType(), 4);
        QVERIFY(!t.at(1)->stayOnPage());
        QVERIFY(!t.at(1)->hasLayout());
        // Without a price class element the code is "00", whereas the empty element of the
        // template before gives an empty string. The two cases must stay distinct.
        QCOMPARE(t.at(2)->priceClass().code(), QStringLiteral("00"));
        QVERIFY(!t.at(2)->isLocked());
        // 0x1F4F lacks the bit 16 that is the whole mask of the first template, so these two masks
        // share no page type.
        QCOMPARE(t.at(2)->pageTypeMask(), 0x1F4Fu);

        // The A5 version: a thumbnail element without a file name.
        const ETTemplate* a5 = t.at(3);
        QCOMPARE(a5->fileParts().fileName(), QString());
        QCOMPARE(a5->products(), QList<ETProductType>({ETProductType(7), ETProductType(18)}));
        QCOMPARE(a5->repeat(), 2);
        QCOMPARE(a5->imageSize(), 1);
        QVERIFY(t.at(4)->isLocked());

        // The second content: defaults, and an unknown layout child skipped.
        const ETTemplate* sheet = t.at(5);
        QCOMPARE(sheet->themes(), QStringList(QStringLiteral("normal")));
        QCOMPARE(sheet->subcategory(), QString());
        QCOMPARE(sheet->fileParts().fileName(), QStringLiteral("unbekannt.png"));
        QCOMPARE(sheet->fileParts().imagePathPrefix(), QString());
        QCOMPARE(sheet->itemTypes(), 256);
        QCOMPARE(sheet->orientation(), 4);
        // The known area is still read although its unknown neighbour is dropped, and the message
        // below names the dropped node.
        QCOMPARE(sheet->areas().size(), 1);
        QVERIFY(messages.contains(QStringLiteral("Unbekannter Knotentyp: starea")));
    }

    void alignment_data()
    {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<int>("align");
        // Values streamed into this column need the u suffix: Qt Test compares the type of each
        // value with that of its column and aborts on an int.
        QTest::addColumn<uint>("pageTypes");
        QTest::newRow("none") << QByteArray() << 7 << 16u;
        QTest::newRow("cover") << QByteArray("align='cover'") << 4 << 0x1F4Fu;
        QTest::newRow("coverpage") << QByteArray("align='coverpage'") << 4 << 0x1F4Fu;
        // Matching is case-sensitive here: "Cover" gives 7, the same as no attribute at all. An
        // unknown word in lower case gives 0 instead, as the last row shows, so the two fallbacks
        // are not interchangeable.
        QTest::newRow("Cover in capitals") << QByteArray("align='Cover'") << 7 << 16u;
        QTest::newRow("left") << QByteArray("align='left'") << 1 << 16u;
        QTest::newRow("LEFT in capitals") << QByteArray("align='LEFT'") << 7 << 16u;
        QTest::newRow("rightpage") << QByteArray("align='rightpage'") << 2 << 16u;
        QTest::newRow("normalpages") << QByteArray("align='normalpages'") << 3 << 16u;
        QTest::newRow("nowhere") << QByteArray("align='nowhere'") << 0 << 16u;
    }

    void alignment()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(int, align);
        QFETCH(uint, pageTypes);
        QDomDocument document;
        ReadTemplates read;
        read.take(ETTemplateIndexReader::instance()->readContent(rootOf(document, oneTemplate(attribute))));
        QCOMPARE(read.list.size(), 1);
        QCOMPARE(read.list.first()->align(), align);
        QCOMPARE(read.list.first()->pageTypeMask(), pageTypes);
    }

    void lowerCaseAttributes_data()
    {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<int>("backgroundType");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("stayOnPage");
        QTest::newRow("defaults") << QByteArray() << 4 << true << false;
        // Unlike align, this attribute ignores case. A missing type gives 4 and an unknown word
        // gives 1, so these fallbacks differ as well.
        QTest::newRow("type in capitals") << QByteArray("type='CONTENT-3'") << 128 << true << false;
        QTest::newRow("unknown type") << QByteArray("type='poster'") << 1 << true << false;
        QTest::newRow("frame") << QByteArray("type='frame'") << 1024 << true << false;
        QTest::newRow("locked NO") << QByteArray("islocked='NO'") << 4 << false << false;
        QTest::newRow("locked false") << QByteArray("islocked='false'") << 4 << false << false;
        // A template is locked unless the attribute says "no" or "false" in some case; another
        // word leaves it locked.
        QTest::newRow("locked other word") << QByteArray("islocked='nein'") << 4 << true << false;
        QTest::newRow("stay TRUE") << QByteArray("stayonpage='TRUE'") << 4 << true << true;
        // The opposite default: "true" switches this on, and "yes" counts as not set.
        QTest::newRow("stay yes") << QByteArray("stayonpage='yes'") << 4 << true << false;
    }

    void lowerCaseAttributes()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(int, backgroundType);
        QFETCH(bool, locked);
        QFETCH(bool, stayOnPage);
        QDomDocument document;
        ReadTemplates read;
        read.take(ETTemplateIndexReader::instance()->readContent(rootOf(document, oneTemplate(attribute))));
        QCOMPARE(read.list.size(), 1);
        QCOMPARE(read.list.first()->backgroundType(), backgroundType);
        QCOMPARE(read.list.first()->isLocked(), locked);
        QCOMPARE(read.list.first()->stayOnPage(), stayOnPage);
    }

    void orientationOfBookVersion_data()
    {
        QTest::addColumn<QByteArray>("bookVersion");
        QTest::addColumn<int>("orientation");
        QTest::newRow("named") << QByteArray("orientation='Landscape_Large'") << 32;
        // 63 has the six lowest bits set, so it includes the values 1, 16 and 32 of the other
        // rows: an unknown word does not narrow the orientation.
        QTest::newRow("unknown word") << QByteArray("orientation='round'") << 63;
        QTest::newRow("background category") << QByteArray("category='Hintergrund'") << 63;
        // The fragment closes the bookversion tag itself and leaves its own last tag open. The
        // test adds the missing bracket, which gives <bookversion ><total width='3000'
        // height='1000'/><booktypes> and so on, with total as a child element. No orientation is
        // named, so it follows from the measurements.
        QTest::newRow("slim total") << QByteArray("><total width='3000' height='1000'/") << 16;
        QTest::newRow("portrait total") << QByteArray("><total width='2100' height='2970'/") << 1;
    }

    void orientationOfBookVersion()
    {
        QFETCH(QByteArray, bookVersion);
        QFETCH(int, orientation);
        QDomDocument document;
        const QByteArray xml = "<content><bookversion " + bookVersion
            + "><booktypes><booktype>BKQ6</booktype></booktypes><templates><template/></templates></bookversion></content>";
        ReadTemplates read;
        read.take(ETTemplateIndexReader::instance()->readContent(rootOf(document, xml)));
        QCOMPARE(read.list.size(), 1);
        QCOMPARE(read.list.first()->orientation(), orientation);
    }

    void bookVersionWithoutBookTypeIsSkipped()
    {
        QDomDocument document;
        // Only the first version lacks booktypes. The descriptions differ so that the name, which
        // is taken from them, tells which version survived.
        const QByteArray xml =
            "<content><bookversion><description>ohne</description><templates><template/></templates></bookversion>"
            "<bookversion><booktypes><booktype>BKQ7</booktype></booktypes><description>mit</description>"
            "<templates><template/></templates></bookversion></content>";
        ZelkTest::MessageRecorder messages;
        ReadTemplates read;
        read.take(ETTemplateIndexReader::instance()->readContent(rootOf(document, xml)));
        QCOMPARE(read.list.size(), 1);
        QCOMPARE(read.list.first()->name(), QStringLiteral("mit"));
        QVERIFY(messages.contains(QStringLiteral("names no booktype")));
    }

    void contentsReadAtOnceGetUniqueIncreasingNumbers()
    {
        const QByteArray xml = oneTemplate(QByteArray());
        QList<int> items;
        for (int i = 0; i < 40; ++i)
            items.append(i);
        // Guards the two containers below, which all jobs fill.
        std::mutex mutex;
        QList<int> numbers;
        ReadTemplates read;
        ZelkTest::runConcurrently(items, [&](int) {
            // Every job parses its own document, so no DOM nodes are shared between threads; only
            // the constant XML bytes are.
            QDomDocument document;
            document.setContent(xml);
            const ETTemplateList templates = ETTemplateIndexReader::instance()->readContent(document.documentElement());
            // Taken after readContent() on purpose: locking earlier would run the reads one after
            // another and the numbering would no longer be tested under concurrency.
            std::scoped_lock lock(mutex);
            read.take(templates);
            numbers.append(templates.first()->contentNumber());
        });
        // The jobs finish in no fixed order, so the numbers are sorted first. A step of exactly 1
        // between neighbours then rules out both duplicates and gaps. The starting value is left
        // open, since earlier tests have already used up numbers.
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers.size(), 40);
        for (qsizetype i = 1; i < numbers.size(); ++i)
            QCOMPARE(numbers.at(i), numbers.at(i - 1) + 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
ZELK_TEST_MAIN(TestTemplateIndexReader)
#include "tst_templateindexreader.moc"
