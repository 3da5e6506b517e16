// Template lists: the drag data "text/template-list" both ways, page counts,
// subcategories, dropping repeated geometries and the bill of the
// chargeable contents.
#include "ZelkTest.h"

#include "RegistryTestSupport.h"

#include "ETProductAbstract.h"
#include "ETTemplate.h"
#include "ETTemplateAreaDefinition.h"
#include "ETTemplateList.h"
#include "ETTemplateRegistry.h"

#include <QDataStream>
#include <QMimeData>

using namespace RegistryTestSupport;

namespace {

// Drag data written as the peers write it: Qt 4.5 strings, no count.
QByteArray dragData(const QStringList& identifiers)
{
    // The bytes are built up in memory, one string after the other, exactly as they come out of
    // the stream.
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The version fixes the byte layout of a string: a 32-bit byte count, then UTF-16, high byte
    // first.
    stream.setVersion(QDataStream::Qt_4_5);
    // Each string is streamed by itself, since streaming the whole QStringList would put an
    // element count in front.
    for (const QString& identifier : identifiers)
        stream << identifier;
    return data;
}

// Makes a template with a fixed size and a single image area, so two results differ in geometry
// only through the area and the rotation. The caller owns the result.
ETTemplate* layoutWith(const QString& name, const QRect& area, int rotation = 0)
{
    ETTemplate* templ = makeTemplate(name);
    templ->setSize(QSize(1000, 1000));
    templ->setAreas({ETTemplateAreaDefinition(IMAGEAREA, area, rotation, true, 7, QString(), 0)});
    return templ;
}

} // namespace

// Lists hold plain pointers, so the templates must stay alive as long as they are used. The
// decoding tests rely on the templates that initTestCase() registers; the others keep unregistered
// ones in unique_ptr variables of their own.
class TestTemplateLists : public QObject
{
    Q_OBJECT

    // Registered templates by name.
    QHash<QString, ETTemplate*> m_templates;

    ETTemplate* registered(const QString& name) { return m_templates.value(name); }

    // A failing QVERIFY leaves only this helper, not initTestCase(); the template then stays out
    // of the map and registered() gives null for it. A second template of the same name would
    // replace the first in the map.
    void registerTemplate(ETTemplate* templ)
    {
        QVERIFY(ETTemplateRegistry::instance()->addTemplate(templ));
        m_templates.insert(templ->name(), templ);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!useContentCatalogue().isEmpty());
        for (const char* name : {"Meer", "Wald", "Stadt"})
            registerTemplate(makeTemplate(QLatin1String(name)));
        // Identifier "ABCDEF,-1,-1," has 13 characters.
        ETTemplate* themeless = makeTemplate(QStringLiteral("ABCDEF"));
        themeless->setThemes({});
        registerTemplate(themeless);
    }

    void dragDataHoldsTheIdentifiersInOrder()
    {
        // Wald stands before Meer although Meer was registered first, so a decoder that followed
        // registry order would fail.
        const ETTemplateList list({registered("Wald"), registered("Meer"), registered("Stadt")});
        std::unique_ptr<QMimeData> mime(list.toMimeData());
        QVERIFY(ETTemplateList::canDecode(mime.get()));
        QCOMPARE(ETTemplateList::fromMimeData(mime.get()), list);

        const QByteArray single = ETTemplateList({registered("ABCDEF")}).toDragData();
        // A 4-byte length is followed by 13 characters of two bytes each: 26 bytes, which is 0x1A.
        QCOMPARE(single.size(), 4 + 26);
        QCOMPARE(single.left(4), QByteArray::fromHex("0000001A"));
        QCOMPARE(single.mid(4, 4), QByteArray::fromHex("00410042"));
    }

    // An empty name in the expected list stands for a null entry, as decoding() turns null into an
    // empty string.
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("names");
        const QByteArray two = dragData({"Meer,-1,-1,normal", "Wald,-1,-1,normal"});
        QTest::newRow("no bytes") << QByteArray() << QStringList();
        QTest::newRow("two") << two << QStringList({"Meer", "Wald"});
        // An entry that cannot be resolved keeps its place, so later entries do not move up. The
        // bare name "Stadt" is expected to find its template without size and theme.
        QTest::newRow("unknown identifier: a null entry")
            << dragData({"Meer,-1,-1,normal", "Unbekannt", "Stadt"}) << QStringList({"Meer", "", "Stadt"});
        // Each entry takes 4 + 17 * 2 = 38 bytes. Of 76 bytes 73 are left, so the second string is
        // three bytes short and gives no entry at all, not even a null one.
        QTest::newRow("cut inside the second entry") << two.left(two.size() - 3) << QStringList({"Meer"});
        // Two zero bytes are only half of a length field and must not be read as an empty third
        // string.
        QTest::newRow("cut inside a length") << two + QByteArray::fromHex("0000") << QStringList({"Meer", "Wald"});
    }
    void decoding()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, names);
        QMimeData mime;
        mime.setData(QStringLiteral("text/template-list"), data);
        QStringList decoded;
        for (const ETTemplate* templ : ETTemplateList::fromMimeData(&mime))
            decoded << (templ ? templ->name() : QString());
        QCOMPARE(decoded, names);
    }

    void otherFormatsDecodeToNothing()
    {
        QMimeData mime;
        // The bytes would decode well; the format name alone makes both calls refuse them.
        mime.setData(QStringLiteral("text/plain"), dragData({"Meer,-1,-1,normal"}));
        QVERIFY(!ETTemplateList::canDecode(&mime));
        QVERIFY(ETTemplateList::fromMimeData(&mime).isEmpty());
        QVERIFY(!ETTemplateList::canDecode(nullptr));
    }

    void repeatedGeometriesAreDropped()
    {
        std::vector<std::unique_ptr<ETTemplate>> owned;
        const auto make = [&owned](const char* name, const QRect& area, int rotation = 0) {
            owned.emplace_back(layoutWith(QLatin1String(name), area, rotation));
            return owned.back().get();
        };
        ETTemplate* a = make("a", QRect(0, 0, 500, 500));
        ETTemplate* b = make("b", QRect(0, 0, 500, 500));
        ETTemplate* c = make("c", QRect(0, 0, 500, 500));
        ETTemplate* d = make("d", QRect(0, 0, 500, 400));
        // Same rectangle as d, so the rotation alone has to tell the two apart.
        ETTemplate* turned = make("gedreht", QRect(0, 0, 500, 400), 90);
        ETTemplateList list({a, b, c, d, b, turned, d});
        list.removeSameLayoutSuccessors();
        // b and c follow their twins; the later b goes too; d never follows
        // a twin; the turned one is another geometry.
        QCOMPARE(list, ETTemplateList({a, d, turned, d}));
    }

    void pagesOfChains()
    {
        std::unique_ptr<ETTemplate> head(makeTemplate(QStringLiteral("kopf")));
        std::unique_ptr<ETTemplate> tail(makeTemplate(QStringLiteral("folge")));
        std::unique_ptr<ETTemplate> single(makeTemplate(QStringLiteral("einzeln")));
        head->setNextTemplate(tail.get(), false);
        tail->setPrevious(head.get());
        QCOMPARE(ETTemplateList({head.get(), single.get()}).pageCount(), 3);
        // The tail is counted on its own and again as part of the head's chain: 2 + 1. Listing two
        // templates of one chain does not merge their pages.
        QCOMPARE(ETTemplateList({head.get(), tail.get()}).pageCount(), 3);
        QCOMPARE(ETTemplateList().pageCount(), 0);
    }

    void subcategories()
    {
        std::unique_ptr<ETTemplate> sea(makeTemplate(QStringLiteral("see")));
        sea->setSubcategory(QStringLiteral("Natur,Meer"));
        std::unique_ptr<ETTemplate> town(makeTemplate(QStringLiteral("stadt")));
        town->setSubcategory(QStringLiteral("Stadt"));
        const ETTemplateList list({sea.get(), town.get(), sea.get()});
        QCOMPARE(list.subcategories(), QSet<QString>({"Natur", "Meer", "Stadt"}));
        // One matching subcategory is enough: sea has "Meer" but not "Wald". Order and the
        // repeated entry are kept.
        QCOMPARE(list.withSubcategories({"Meer", "Wald"}), ETTemplateList({sea.get(), sea.get()}));
        QVERIFY(list.withSubcategories({}).isEmpty());
    }

    void contentTemplates_data()
    {
        QTest::addColumn<int>("backgroundType");
        QTest::addColumn<bool>("content");
        QTest::newRow("content background") << 1 << false;
        QTest::newRow("foreground mask") << 2 << false;
        QTest::newRow("content page") << 4 << true;
        QTest::newRow("content slot 0") << 16 << true;
        QTest::newRow("content slot 4") << 256 << true;
        QTest::newRow("frame") << 1024 << false;
    }
    void contentTemplates()
    {
        QFETCH(int, backgroundType);
        std::unique_ptr<ETTemplate> plain(makeTemplate(QStringLiteral("plain")));
        std::unique_ptr<ETTemplate> templ(makeTemplate(QStringLiteral("x")));
        templ->setBackgroundType(backgroundType);
        // The plain template comes first, so the search must go on past a template that is no
        // content.
        QTEST(ETTemplateList({plain.get(), templ.get()}).hasContentTemplate(), "content");
    }

    void contentBill_data()
    {
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<int>("type");
        QTest::addColumn<QMap<int, int>>("bill");
        QTest::addColumn<QStringList>("warnings");
        const QStringList six(6, QStringLiteral("11"));
        // Class 11 is counted in threes, rounded down: 6 / 3 = 2, 5 / 3 = 1, 2 / 3 = 0.
        QTest::newRow("six theme pages count 2") << six << 6 << QMap<int, int>{{211, 2}} << QStringList();
        QTest::newRow("five count 1") << six.mid(1) << 6 << QMap<int, int>{{211, 1}} << QStringList();
        // The product stays in the bill with a count of 0 instead of being left out.
        QTest::newRow("two count nothing") << six.mid(4) << 6 << QMap<int, int>{{211, 0}} << QStringList();
        // Class 12 is counted one by one, unlike class 11; "01", the empty class and "00" add
        // neither an entry nor a warning.
        QTest::newRow("free classes are not counted")
            << QStringList({"01", "", "00", "12", "12"}) << 6 << QMap<int, int>{{212, 2}} << QStringList();
        QTest::newRow("a class without a product warns")
            << QStringList({"12", "13"}) << 6 << QMap<int, int>{{212, 1}}
            << QStringList({"Content nicht spezifiziert, ob es sein sollte: " + ETProductType(6).toString()
                            + ", priceclass 13"});
        QTest::newRow("a type without products")
            << QStringList({"12"}) << 7 << QMap<int, int>()
            << QStringList({"Content nicht spezifiziert, ob es sein sollte: " + ETProductType(7).toString()
                            + ", priceclass 12"});
    }
    void contentBill()
    {
        QFETCH(QStringList, classes);
        QFETCH(int, type);
        QFETCH(QStringList, warnings);
        std::vector<std::unique_ptr<ETTemplate>> owned;
        ETTemplateList list;
        for (const QString& priceClass : classes) {
            owned.emplace_back(makeTemplate(QStringLiteral("t%1").arg(owned.size()), priceClass));
            list.append(owned.back().get());
        }
        // Starts after the templates are made, so that only messages from contentBill() are
        // compared.
        ZelkTest::MessageRecorder recorder;
        const ETPriceClass::Surcharges bill = list.contentBill(ETProductType(type));
        QMap<int, int> counts;
        // The bill is keyed by product pointers; the ids make it comparable with the numbers in
        // the table.
        for (auto it = bill.cbegin(); it != bill.cend(); ++it)
            counts.insert(it.key()->id(), it.value());
        QTEST(counts, "bill");
        QCOMPARE(recorder.warnings(), warnings);
    }
};

ZELK_TEST_MAIN(TestTemplateLists)
#include "tst_templatelists.moc"
