/*
 * Checks what a product type makes of a text, an id or both: its id, name, kind, texts, equality,
 * configuration and preview sizes. Most table-driven tests pair a data function with a test
 * function of the same name, and Qt Test runs the pair once for each row. The test resources have
 * to be in place first, because sizes and switches are read through shared configuration
 * instances. Two tests also record log messages, since whether a warning appears is part of the
 * expected result. The last test builds types from several threads at once.
 */
#include "ProductTestSupport.h"

#include "ETApplicationConfig.h"
#include "ETProductType.h"
#include "ETProductTypeConfigCalendar.h"
#include "ETProductTypeConfigDeco.h"
#include "ETProductTypeConfigFotoBook.h"
#include "ETProductTypeConfigGift.h"
#include "ZelkTest.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// The warning counts depend on this exact German wording. If the message in the product code
// changes, the checks for one or two warnings fail, but those for zero warnings would still pass
// without proving anything.
const QString kUnknownWarning = QStringLiteral(
    "ETProductType::productTypeConfig() kennt den Produkttypen nicht, wir nehmen mal die fotobookconfig, um das "
    "zu verhindern");

} // namespace

// Identity, names, kinds and the family a product type asks.
class TestProductType : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other tests, and a failure here keeps them from running.
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources().isEmpty());
    }

    // Expected kinds are 1 for books, 2 for calendars, 4 and 8 for the two gift families, 16 for
    // decorations and 32 for no type. Both gift families share id 200, so only the kind tells them
    // apart.
    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("kind");
        QTest::newRow("empty") << QString() << 0 << 32;
        QTest::newRow("book code and words") << QStringLiteral("BKQ6 foo") << 6 << 1;
        QTest::newRow("book code with line break") << QStringLiteral("BKQ41\nfoo") << 41 << 1;
        // A text that has the shape of a book code but an unlisted number becomes no type, with id
        // 0. It does not fall through to the free gifts as other unrecognised words do.
        QTest::newRow("book code not listed") << QStringLiteral("BKQ2") << 0 << 32;
        QTest::newRow("book code not listed with words") << QStringLiteral("BKQ12 foo") << 0 << 32;
        // Calendar ids are the number in the code plus 100, so YRQ13 gives 113. Decoration ids do
        // not follow that sum: DKQ103 gives 402.
        QTest::newRow("calendar code") << QStringLiteral("YRQ13") << 113 << 2;
        QTest::newRow("decoration code") << QStringLiteral("DKQ103") << 402 << 16;
        QTest::newRow("code shape is case-sensitive") << QStringLiteral("bkq6 foo") << 200 << 4;
        QTest::newRow("poster size") << QStringLiteral("20x30QV") << 401 << 16;
        // The size counts as a poster only when nothing follows it. With " matt" added, the same
        // text ends up as a gift with id 200.
        QTest::newRow("poster size with more") << QStringLiteral("20x30QV matt") << 200 << 4;
        QTest::newRow("format name") << QStringLiteral("a4 hardcover") << 15 << 1;
        QTest::newRow("gift code") << QStringLiteral("ZGE001") << 200 << 4;
        QTest::newRow("free gift name") << QStringLiteral("Tasse mit Henkel") << 200 << 4;
        QTest::newRow("gift of the second family") << QStringLiteral("Kissen 10") << 200 << 8;
        QTest::newRow("a cup is never the second family") << QStringLiteral("CUP10") << 200 << 4;
        QTest::newRow("CUP is case-sensitive") << QStringLiteral("cup10") << 200 << 8;
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QFETCH(int, kind);
        const ETProductType type(text);
        QCOMPARE(type.id(), id);
        // The text is kept unchanged as the name, including a line break, trailing words or an
        // unlisted code.
        QCOMPARE(type.name(), text);
        QCOMPARE(type.productKind(), kind);
    }

    // The family flag is numbered differently from the kind: flag 4 belongs to books while kind 4
    // is a gift, and gifts and decorations share flag 8. The two values must not be swapped.
    void fromId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("familyFlag");
        QTest::newRow("0") << 0 << "UNKNOWN" << "unknown type" << 32 << 0;
        QTest::newRow("6") << 6 << "BKQ6" << "A4" << 1 << 4;
        QTest::newRow("8") << 8 << "BKQ8" << "21x21cm" << 1 << 4;
        // Ids 10 and 11 are real books with codes, yet they have no descriptive text and get the
        // fallback. Id 12 gets the same fallback but is no type at all, so the text alone does not
        // show whether an id is valid.
        QTest::newRow("10") << 10 << "BKQ10" << "ETProductType::toString(): keine Ahnung" << 1 << 4;
        QTest::newRow("11") << 11 << "BKQ11" << "ETProductType::toString(): keine Ahnung" << 1 << 4;
        QTest::newRow("12") << 12 << "UNKNOWN" << "ETProductType::toString(): keine Ahnung" << 32 << 0;
        QTest::newRow("36") << 36 << "UNKNOWN" << "ETProductType::toString(): keine Ahnung" << 32 << 0;
        QTest::newRow("41") << 41 << "BKQ41" << "XXL-QUER-LEDER" << 1 << 4;
        QTest::newRow("106") << 106 << "YRQ6" << "WANDKALENDER_HOCH_SCHWARZ" << 2 << 256;
        QTest::newRow("108") << 108 << "YRQ8" << "WANDKALENDER_HOCH" << 2 << 256;
        QTest::newRow("113") << 113 << "YRQ13" << "POSTERKALENDER" << 2 << 256;
        // Built from the id alone, a gift or decoration has no name, so its text ends right after
        // the prefix.
        QTest::newRow("200") << 200 << "" << "Geschenk: " << 4 << 8;
        QTest::newRow("401") << 401 << "" << "Deko: " << 16 << 8;
        QTest::newRow("402") << 402 << "" << "Deko: " << 16 << 8;
    }
    void fromId()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, identifier);
        QFETCH(int, kind);
        QFETCH(int, familyFlag);
        const ETProductType type(id);
        QCOMPARE(type.name(), name);
        QCOMPARE(type.articleCode(), name);
        QCOMPARE(type.toString(), identifier);
        QCOMPARE(type.productKind(), kind);
        QCOMPARE(type.templateFamilyFlag(), familyFlag);
    }

    // Every book and calendar id: its article code reads back as the same
    // type, and the registry gives the same code for it.
    void articleCodesReadBack()
    {
        QSet<QString> identifiers;
        // The range covers the book ids and the calendar ids above 100. Gifts and decorations are
        // skipped because, made from an id alone, their article code is empty and could not be
        // read back.
        for (int id = 0; id < 500; ++id) {
            const ETProductType type(id);
            const int kind = type.productKind();
            if (kind != 1 && kind != 2)
                continue;
            QCOMPARE(ETProductType(type.articleCode()).id(), id);
            QCOMPARE(type.codeNameOfId(id), type.articleCode());
            // The set drops duplicates. The 32 types give 31 texts because ids 10 and 11 both add
            // the same fallback.
            identifiers.insert(type.toString());
        }
        // 24 books and 8 calendars; only 10 and 11 share the text of no type.
        QCOMPARE(identifiers.size(), 31);
    }

    void namesForGiftsAndDecorations()
    {
        const ETProductType gift(QStringLiteral("Tasse mit Henkel"));
        QCOMPARE(gift.articleCode(), QStringLiteral("Tasse mit Henkel"));
        QCOMPARE(gift.toString(), QStringLiteral("Geschenk: Tasse mit Henkel"));
        QCOMPARE(ETProductType(QStringLiteral("20x30QV")).toString(), QStringLiteral("Deko: 20x30QV"));
        QCOMPARE(ETProductType::toStringList({ETProductType(6), gift, ETProductType()}),
                 QStringList({QStringLiteral("A4"), QStringLiteral("Geschenk: Tasse mit Henkel"),
                              QStringLiteral("unknown type")}));
    }

    // For ids 200, 401 and 402 the name is part of the identity, because many products share one
    // id. For a book the id alone decides equality.
    void equalityAndOrder()
    {
        const ETProductType cup(QStringLiteral("Tasse"), 200);
        const ETProductType pillow(QStringLiteral("Kissen"), 200);
        QVERIFY(cup != pillow);
        QVERIFY(cup == ETProductType(QStringLiteral("Tasse"), 200));
        // With equal ids the names decide the order, and "Kissen" sorts before "Tasse".
        QVERIFY(pillow < cup);
        QVERIFY(!(cup < pillow));
        QVERIFY(ETProductType(QStringLiteral("a"), 401) != ETProductType(QStringLiteral("b"), 401));
        QVERIFY(ETProductType(QStringLiteral("a"), 402) != ETProductType(QStringLiteral("b"), 402));

        const ETProductType bookA(QStringLiteral("A"), 6);
        const ETProductType bookB(QStringLiteral("B"), 6);
        QVERIFY(bookA == bookB);
        QVERIFY(!(bookA != bookB));
        // Ordering looks at the name even where equality ignores it, so these two books are equal
        // and still ordered. A QMap would hold them as two keys, while a QHash holds them as one.
        QVERIFY(bookA < bookB);
        QVERIFY(!(bookB < bookA));
        QVERIFY(ETProductType(6) < ETProductType(7));
        // The id is compared before the name: 6 comes before 7 although "Z" comes after "A".
        QVERIFY(ETProductType(QStringLiteral("Z"), 6) < ETProductType(QStringLiteral("A"), 7));

        // Hashing agrees with equality.
        QCOMPARE(qHash(bookA, 7), qHash(bookB, 7));
        QHash<ETProductType, int> hash;
        hash.insert(bookA, 1);
        // This replaces the value stored for bookA, as both are the same key. That leaves three
        // entries, and a type built from id 6 alone finds the value 2.
        hash.insert(bookB, 2);
        hash.insert(cup, 3);
        hash.insert(pillow, 4);
        QCOMPARE(hash.size(), 3);
        QCOMPARE(hash.value(ETProductType(6)), 2);
    }

    // Among the books listed, 18 and 19 have single pages while 6 and 17 do not. Calendars and
    // both gift families have them too; decorations and the empty type do not.
    void singlePages_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("single");
        QTest::newRow("book 6") << 6 << QString() << false;
        QTest::newRow("book 17") << 17 << QString() << false;
        QTest::newRow("book 18") << 18 << QString() << true;
        QTest::newRow("book 19") << 19 << QString() << true;
        QTest::newRow("calendar") << 107 << QString() << true;
        QTest::newRow("gift") << 200 << QStringLiteral("Tasse") << true;
        QTest::newRow("gift of the second family") << 200 << QStringLiteral("Kissen 10") << true;
        QTest::newRow("decoration") << 401 << QStringLiteral("20x30QV") << false;
        QTest::newRow("no type") << 0 << QString() << false;
    }
    void singlePages()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(bool, single);
        QCOMPARE(ETProductType(name, id).hasSinglePages(), single);
    }

    // The empty type is the "no type" and asks the photo-book configuration
    // quietly; a type of no family warns, once per object.
    void configurationOfTypesOfNoFamily()
    {
        // The recorder has to exist before the first configuration is asked for, or an early
        // warning would be missed.
        ZelkTest::MessageRecorder recorder;
        // The extra parentheses matter: without them the line would declare a function instead of
        // an object.
        const ETProductType empty((QString()));
        QCOMPARE(empty.id(), 0);
        QVERIFY(empty.name().isEmpty());
        QCOMPARE(empty.toString(), QStringLiteral("unknown type"));
        QCOMPARE(empty.articleCode(), QStringLiteral("UNKNOWN"));
        QCOMPARE(empty.productKind(), 32);
        QCOMPARE(empty.productTypeConfig(), ETProductTypeConfigFotoBook::instance());
        QCOMPARE(recorder.count(kUnknownWarning), 0);

        const ETProductType twelve(12);
        QCOMPARE(twelve.productKind(), 32);
        QCOMPARE(twelve.articleCode(), QStringLiteral("UNKNOWN"));
        QCOMPARE(twelve.productTypeConfig(), ETProductTypeConfigFotoBook::instance());
        QCOMPARE(twelve.productTypeConfig(), ETProductTypeConfigFotoBook::instance());
        // The result is not needed. The call shows that asking a switch after the configuration is
        // known adds no second warning.
        twelve.canHaveBackground();
        QCOMPARE(recorder.count(kUnknownWarning), 1);
        // A copy does not take the remembered configuration along ...
        const ETProductType copy(twelve);
        QCOMPARE(copy.productTypeConfig(), ETProductTypeConfigFotoBook::instance());
        QCOMPARE(recorder.count(kUnknownWarning), 2);
        // ... an assignment does.
        ETProductType assigned(6);
        // The target was built as a book and has not asked for its configuration yet. It takes
        // over the one remembered by the source, so the count stays at 2.
        assigned = twelve;
        QCOMPARE(assigned.id(), 12);
        QCOMPARE(assigned.productTypeConfig(), ETProductTypeConfigFotoBook::instance());
        QCOMPARE(recorder.count(kUnknownWarning), 2);
    }

    void configurationByKind()
    {
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(ETProductType(6).productTypeConfig(), ETProductTypeConfigFotoBook::instance());
        QCOMPARE(ETProductType(110).productTypeConfig(), ETProductTypeConfigCalendar::instance());
        QCOMPARE(ETProductType(QStringLiteral("Tasse")).productTypeConfig(), ETProductTypeConfigGift::instance());
        QCOMPARE(ETProductType(QStringLiteral("Kissen 10")).productTypeConfig(), ETProductTypeConfigGift::instance());
        QCOMPARE(ETProductType(QStringLiteral("20x30QV")).productTypeConfig(), ETProductTypeConfigDeco::instance());
        // The cast to the common base class makes the two pointers comparable. Decorations and
        // gifts share a family flag but must not share a configuration.
        QVERIFY(static_cast<ETProductTypeConfig*>(ETProductTypeConfigDeco::instance())
                != ETProductTypeConfigGift::instance());
        QCOMPARE(ETProductTypeConfigDeco::instance()->fileName(), QStringLiteral("deko.xml"));
        QCOMPARE(ETProductTypeConfigGift::instance()->fileName(), QStringLiteral("gift.xml"));
        QCOMPARE(ETProductTypeConfigCalendar::instance()->fileName(), QStringLiteral("calendar.xml"));
        QCOMPARE(ETProductTypeConfigFotoBook::instance()->fileName(), QStringLiteral("fotobook.xml"));
        // The calendar's own section answers.
        QVERIFY(ETProductType(106).hasHook());
        QCOMPARE(ETProductType(106).numOfSpirals(), 17);
        QVERIFY(ETProductType(106).hasSpiral());
        QVERIFY(!ETProductType(106).canHaveFading());
        QCOMPARE(ETProductType(106).pageNamingStyle(), 2);
        QCOMPARE(recorder.count(kUnknownWarning), 0);
    }

    // BKQ7 and BKQ18 have a usable size of 2000 x 1000; BKQ7 is shown as
    // spreads, BKQ18 as single pages. BKQ13 is 3000 x 1000, BKQ8 square.
    void templatePreviewSize_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("layouts") << 7 << 1 << QSize(280, 140);
        QTest::newRow("backgrounds of spreads") << 7 << 2 << QSize(280, 70);
        QTest::newRow("backgrounds of single pages") << 18 << 2 << QSize(280, 140);
        QTest::newRow("kind 5") << 7 << 5 << QSize(340, 170);
        QTest::newRow("kind 4") << 7 << 4 << QSize(100, 100);
        QTest::newRow("kind 3 wide") << 7 << 3 << QSize(200, 100);
        QTest::newRow("kind 3 square") << 8 << 3 << QSize(184, 100);
        QTest::newRow("very wide") << 13 << 1 << QSize(280, 93);
        QTest::newRow("square") << 8 << 1 << QSize(140, 140);
        QTest::newRow("square spreads") << 8 << 2 << QSize(280, 140);
        // Without a usable size the preview falls back to a fixed size, which is wider for kind 3.
        QTest::newRow("no size") << 9 << 1 << QSize(100, 100);
        QTest::newRow("no size kind 3") << 9 << 3 << QSize(184, 100);
    }
    void templatePreviewSize()
    {
        QFETCH(int, id);
        QFETCH(int, kind);
        QFETCH(QSize, size);
        QCOMPARE(ETProductType(id).templatePreviewSize(kind), size);
    }

    // The column is the widest preview plus 50: 280 + 50 = 330 for type 7, and 290 + 50 = 340 for
    // type 8.
    void templatePreviewColumnWidth()
    {
        // No backgrounds ("1" is not true), layouts 280, kind 3 200.
        QVERIFY(!ETProductType(7).canHaveBackground());
        QCOMPARE(ETProductType(7).templatePreviewColumnWidth(), 330);
        // Square pages: backgrounds 280, layouts 140 widened to 290.
        QCOMPARE(ETProductType(8).templatePreviewColumnWidth(), 340);
        // The gift "ZGE001" hides its layout tab, but the switches are asked
        // for the gift of its id alone, which has no section.
        const ETProductType gift(QStringLiteral("ZGE001"));
        QVERIFY(!gift.showLayoutTab());
        const int backgrounds = gift.templatePreviewSize(2).width();
        const int layouts = gift.templatePreviewSize(1).width();
        // Equal widths let the background width stand for the layout width in the expected maximum
        // below.
        QCOMPARE(backgrounds, layouts);
        QCOMPARE(gift.templatePreviewColumnWidth(), std::max(backgrounds, gift.templatePreviewSize(3).width()) + 50);
    }

    void aspectAndScale()
    {
        const ETProductType wide(7);
        QCOMPARE(wide.usablePrintSize(16), QSize(2000, 1000));
        QCOMPARE(wide.aspectRatio(QSize(300, 200)), 1.5);
        // The ratio of the given size is divided by that of the usable size: 1.5 / 2 = 0.75.
        QCOMPARE(wide.usableAspectRatio(QSize(300, 200)), 0.75);
        // The factors lead from the first type to the second: 3000 / 2000 = 1.5 across and 1000 /
        // 1000 = 1.0 down.
        QCOMPARE(ETProductType::scaleFactors(ETProductType(7), ETProductType(13), 16), QSizeF(1.5, 1.0));
        QCOMPARE(ETProductType::orientationOf(QSize(2000, 1000)), 2);
        QCOMPARE(ETProductType::orientationOf(QSize(3000, 1000)), 16);
        QCOMPARE(ETProductType::orientationOf(QSize(1000, 1000)), 4);
    }

    void printResolution()
    {
        ETApplicationConfig* config = ETApplicationConfig::instance();
        // The value is set on the shared instance and is not put back here. Book 40 answers 300 in
        // spite of it.
        config->setPrintResolution(600);
        QCOMPARE(config->printResolution(ETProductType(6)), 600);
        QCOMPARE(config->printResolution(ETProductType(QStringLiteral("BKQ40 foo"))), 300);
        QCOMPARE(config->printResolution(ETProductType(QStringLiteral("Tasse"))), 600);
    }

    // Types are made from texts in template-loading jobs while others ask
    // their configuration.
    void concurrentUse()
    {
        const QStringList texts = {QStringLiteral("BKQ6 foo"), QStringLiteral("20x30QV"), QStringLiteral("ZGE001"),
                                   QStringLiteral("YRQ6"), QStringLiteral("Tasse"), QStringLiteral("BKQ2")};
        // Matches the texts above by position, so both lists must be changed together.
        const QList<int> ids = {6, 401, 200, 106, 200, 0};
        // The threads only count failures. The Qt Test macros return from the function they stand
        // in, which here would be the lambda and not the test.
        std::atomic<int> failures {0};
        std::vector<std::thread> threads;
        for (int job = 0; job < 8; ++job) {
            // The job number is copied because the loop variable changes and goes away. The rest
            // is captured by reference and stays valid because the threads are joined before the
            // function ends.
            threads.emplace_back([&, job] {
                for (int round = 0; round < 400; ++round) {
                    // Each job starts at a different offset: job 1 begins with the second text,
                    // and job 6 wraps round to the first. The threads therefore mix equal and
                    // different types.
                    const int index = (job + round) % texts.size();
                    const ETProductType type(texts.at(index));
                    if (type.id() != ids.at(index))
                        ++failures;
                    if (type.id() != 0 && type.productTypeConfig() == nullptr)
                        ++failures;
                    if (type.id() == 6 && type.usablePrintSize(2) != QSize(2100, 2970))
                        ++failures;
                    if (type.id() == 106 && !type.hasHook())
                        ++failures;
                    if (type.id() == 401 && type.orientation() != 2)
                        ++failures;
                }
            });
        }
        // Joining comes before the count is read, so no thread can still add to it.
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(failures.load(), 0);
    }
};

ZELK_TEST_MAIN(TestProductType)
#include "tst_producttype.moc"
