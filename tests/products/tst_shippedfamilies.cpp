/*
 * Checks the shipped product data by loading it through the product classes and asking the
 * questions the program asks, so a wrong entry in an XML file shows up as a failed row. The first
 * slot puts the source resources in place, and the later ones build on that. Some tests load one
 * family file into a TestConfig of their own, while others go through ETProductType and the shared
 * instances. The last test parses the price lists directly as XML.
 */
#include "ProductTestSupport.h"

#include "ETHumanReadable.h"
#include "ETProductTypeConfigCalendar.h"
#include "ETProductTypeConfigDeco.h"
#include "ETProductTypeConfigFotoBook.h"
#include "ETProductTypeConfigGift.h"
#include "ETProductVariantIdentifiers.h"
#include "ZelkTest.h"

#include <QDir>
#include <QDomDocument>

// The product-family files of the demo edition: every section belongs to a
// type of its family and can be found by it, and its geometry fits together.
class TestShippedFamilies : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot before the others and skips them when it fails, so none of them runs
    // without the resources.
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::sourceResourcesDir()).isEmpty());
    }

    // Each row gives a family file, the product kinds its sections may have and the exact number
    // of sections. Adding a section to a file, or a new kind, means changing its row here too.
    void families_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("sections");
        QTest::newRow("photo books") << "fotobook.xml" << QList<int>({1}) << 6;
        QTest::newRow("calendars") << "calendar.xml" << QList<int>({2}) << 4;
        QTest::newRow("gifts") << "gift.xml" << QList<int>({4, 8}) << 7;
        QTest::newRow("decoration") << "deko.xml" << QList<int>({16}) << 6;
    }
    void families()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, kinds);
        QFETCH(int, sections);
        // Created before the configuration so that warnings given while the file loads are
        // recorded as well.
        ZelkTest::MessageRecorder recorder;
        const ProductTestSupport::TestConfig config(file);
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
        const QList<ETProductType> types = config.productTypes();
        QCOMPARE(types.size(), sections);
        // A failed check leaves the function and ends the row at that type, which is why the
        // messages carry the type's name.
        for (const ETProductType& type : types) {
            const QString name = type.name();
            QVERIFY2(type.id() != 0, qPrintable(name));
            QVERIFY2(kinds.contains(type.productKind()), qPrintable(name));
            QVERIFY2(!config.albumElement(type).isNull(), qPrintable(name));
            QCOMPARE(type.articleCode(), name);
            const QSize inner = config.usablePrintSize(type, 16, -1);
            QVERIFY2(inner.width() > 0 && inner.height() > 0, qPrintable(name));
            // The orientation written in the file is that of the page size.
            QCOMPARE(config.orientation(type), ETProductType::orientationOf(inner));
            QVERIFY2(config.bleedMargin(type) > 0, qPrintable(name));
            // Kind 16, the decoration row, is exempt: its safety margin need not exceed the bleed.
            QVERIFY2(config.safetyMargin(type) > config.bleedMargin(type) || type.productKind() == 16,
                     qPrintable(name));
            const QSize fullCover = config.usablePrintSize(type, 64, -1);
            // One comparison covers both directions: the width difference must equal the
            // horizontal extra and the height difference the vertical one.
            QCOMPARE(fullCover - inner, QSize(config.coverExtraHorizontal(type), config.coverExtraVertical(type)));
            QCOMPARE(config.numOfNormalPages(type) > 0, true);
        }
        // The list is compared again because the queries in the loop must not have caused a
        // warning either.
        QCOMPARE(recorder.warnings(), QStringList());
    }

    // Spines grow with the page count and their text fits on them.
    void spines()
    {
        const ProductTestSupport::TestConfig config(QStringLiteral("fotobook.xml"));
        for (const ETProductType& type : config.productTypes()) {
            const QDomElement spines = config.albumElement(type).firstChildElement(QStringLiteral("spines"));
            int previous = 0;
            // Takes the spines in file order, so they must be listed from narrow to wide. Widths
            // of 80, 100, 100 would fail at the third, since equal is not enough. A type without
            // spines passes with no round of the loop.
            for (QDomElement spine = spines.firstChildElement(); !spine.isNull(); spine = spine.nextSiblingElement()) {
                const int pages = spine.attribute(QStringLiteral("pages")).toInt();
                const int width = config.spineWidth(type, pages);
                QVERIFY2(width > previous, qPrintable(type.name()));
                QVERIFY2(config.spineTextWidth(type, pages) < width, qPrintable(type.name()));
                QCOMPARE(config.usablePrintSize(type, 1, pages).width(), width);
                previous = width;
            }
        }
    }

    void typesFindTheirFamilies()
    {
        QCOMPARE(ETProductType(6).usablePrintSize(16), QSize(2100, 2970));
        QCOMPARE(ETProductType(106).numOfSpirals(), 21);
        QVERIFY(ETProductType(106).hasHook());
        QVERIFY(!ETProductType(106).horizontalPages());
        QVERIFY(!ETProductType(QStringLiteral("ZGE001")).showLayoutTab());
        QCOMPARE(ETProductType(QStringLiteral("ZKT001")).pageNamingStyle(), 8);
        QCOMPARE(ETProductType(QStringLiteral("DKQ101")).marginsByPageType(ETProductType(QStringLiteral("DKQ101")),
                                                                           16, 1, 1)
                     .bleed.right,
                 200);
        QCOMPARE(ETProductType(QStringLiteral("30x45QV")).orientation(), 1);
    }

    // Every variant code of the demo's gifts has a display name, and every
    // decoration group of the catalogue has one too.
    void variantsAndDecorationGroupsHaveNames()
    {
        for (const QString& article : {QStringLiteral("ZGE011"), QStringLiteral("ZGE012"), QStringLiteral("ZGT001"),
                                       QStringLiteral("ZGA001")}) {
            const ETProductType type(article);
            QVERIFY2(!type.variants().isEmpty(), qPrintable(article));
            // Only the counts are compared; the check before it keeps 0 against 0 from passing.
            QCOMPARE(ETProductVariantIdentifiers::instance()->variantsOf(type).size(), type.variants().size());
        }
        const QList<QPair<QString, QVariant>> groups = ETProductTypeConfigDeco::instance()->decoGroups();
        QCOMPARE(groups.size(), 3);
        for (const auto& group : groups)
            QVERIFY2(!group.first.isEmpty(), qPrintable(group.second.toString()));
    }

    void displayNamesOfTheDemoData()
    {
        // Must exist before the first instance() call below, or messages from a load made there
        // would be missed.
        ZelkTest::MessageRecorder recorder;
        const ETHumanReadable* texts = ETHumanReadable::instance();
        QCOMPARE(recorder.count(ETHumanReadable::dataFileName()), 0);
        QCOMPARE(texts->startScreenText(QStringLiteral("ZGE011")), QStringLiteral("Tasse mit Innenfarbe"));
        QVERIFY(!texts->startScreenText(QStringLiteral("BKQ6_DESC")).isEmpty());
        QCOMPARE(texts->frameName(QStringLiteral("Classic Gruen")), QStringLiteral("Classic Grün"));
    }
    // A book's article names the page count the editor's "Seiten" box
    // shows for it, so the cart and the confirmation say what the user
    // chose, not that count with the cover's pages added.
    void bookArticlesNameTheChosenPages()
    {
        QDir resources(ZelkTest::sourceResourcesDir());
        int books = 0;
        for (const QString& name : resources.entryList({QStringLiteral("pricelist*.xml")}, QDir::Files)) {
            QDomDocument document;
            QVERIFY(document.setContent(ZelkTest::readFile(resources.filePath(name))));
            const QDomNodeList articles = document.elementsByTagName(QStringLiteral("article"));
            for (int i = 0; i < articles.size(); ++i) {
                const QDomElement article = articles.at(i).toElement();
                const QDomElement printfun = article.firstChildElement(QStringLiteral("printfun"));
                // An article without a printfun element gives a null element, which has no
                // attributes, so it is skipped like one without a page count.
                if (!printfun.hasAttribute(QStringLiteral("pages")))
                    continue;
                const QString title = article.attribute(QStringLiteral("name"));
                // For pages="26" the title must end in " 26 Seiten". The leading space keeps "126
                // Seiten" from passing.
                QVERIFY2(title.endsWith(QLatin1Char(' ') + printfun.attribute(QStringLiteral("pages")) + QStringLiteral(" Seiten")),
                         qPrintable(title));
                ++books;
            }
        }
        // Without this, price lists with no matching article, or no lists at all, would pass
        // unchecked.
        QVERIFY(books > 0);
    }
};

ZELK_TEST_MAIN(TestShippedFamilies)
#include "tst_shippedfamilies.moc"
