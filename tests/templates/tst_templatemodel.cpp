/*
 * Checks what templates, colour configurations and frames work out from the values set on them,
 * without template files or a registry. Slots ending in _data supply the rows for the slot of the
 * same name. Variants are made by copying a source together with a configuration pointer, where
 * null gives a plain copy. A variant points back to its source and chained templates point to each
 * other, so each test keeps them all in local variables until its checks are done.
 */
#include "ZelkConcurrent.h"
#include "ZelkTest.h"

#include "ETTemplate.h"
#include "ETTemplateConfig.h"
#include "ETTemplateFrame.h"

#include <memory>

namespace {

// The default size of -1 by -1 means no size: identifiers show it as "-1,-1", and it does not
// count as a layout in chains().
std::unique_ptr<ETTemplate> templateModelNamed(const QString& name, const QSize& size = QSize(-1, -1))
{
    auto templ = std::make_unique<ETTemplate>();
    templ->setName(name);
    templ->setSize(size);
    return templ;
}

} // namespace

// Identifiers, background ids, chains, colour configurations, bindings and
// frame measures of templates.
class TestTemplateModel : public QObject
{
    Q_OBJECT

private slots:
    void identifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("themes");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("fading");
        QTest::addColumn<QString>("imageFile");
        QTest::addColumn<QString>("pdfName");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QStringList>("productTypes");
        QTest::addColumn<QString>("expected");
        const QStringList normal{QStringLiteral("normal")};
        // The fields are name, width and height, then hue and fading for a variant only, then the
        // first theme, followed by whatever of image file, PDF name, product and product types is
        // set.
        QTest::newRow("plain") << "Urlaub" << QSize(2000, 1500) << normal << -1 << -1 << "" << "" << ""
                               << QStringList() << "Urlaub,2000,1500,normal";
        QTest::newRow("variant") << "Urlaub" << QSize(2000, 1500) << normal << 30 << 2 << "" << "" << ""
                                 << QStringList() << "Urlaub,2000,1500,30,2,normal";
        QTest::newRow("no size, no theme") << "X" << QSize(-1, -1) << QStringList() << -1 << -1 << "" << "" << ""
                                           << QStringList() << "X,-1,-1,";
        // Of the two themes only sommer is used. The product is written as given, while the
        // product type made from BKQ6 is written as A4.
        QTest::newRow("files and products")
            << "Rot" << QSize(100, 50) << QStringList{QStringLiteral("sommer"), QStringLiteral("winter")} << -1 << -1
            << "rot.jpg" << "rot" << "BKQ6" << QStringList{QStringLiteral("BKQ6")} << "Rot,100,50,sommer,rot.jpg,rot,BKQ6,A4";
        QTest::newRow("empty product text") << "Leer" << QSize(10, 10) << normal << -1 << -1 << "" << "" << ""
                                            << QStringList{QString()} << "Leer,10,10,normal,unknown type";
    }

    void identifiers()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QStringList, themes);
        QFETCH(int, hue);
        QFETCH(int, fading);
        QFETCH(QString, imageFile);
        QFETCH(QString, pdfName);
        QFETCH(QString, product);
        QFETCH(QStringList, productTypes);
        QFETCH(QString, expected);
        auto source = templateModelNamed(name, size);
        source->setThemes(themes);
        source->fileParts().setImageFileName(imageFile);
        source->setPdfName(pdfName);
        source->setProduct(product);
        for (const QString& type : productTypes)
            source->addProduct(ETProductType(type));
        ETTemplateConfig config(hue, fading);
        // The identifier is taken from the copy, so the fields must also survive the copying.
        const ETTemplate variant(*source, hue >= 0 ? &config : nullptr);
        QCOMPARE(variant.identifier(), expected);
    }

    void chainedIdentifierKeepsTheFormComputedFirst()
    {
        auto first = templateModelNamed(QStringLiteral("A"), QSize(10, 10));
        auto second = templateModelNamed(QStringLiteral("B"), QSize(10, 10));
        auto early = templateModelNamed(QStringLiteral("C"), QSize(10, 10));
        // The first call fixes the identifier. Linking the template afterwards does not change it,
        // so links have to be set before the identifier is first asked for if childOf is to
        // appear.
        const QString earlyForm = early->identifier();
        second->setPrevious(first.get());
        early->setPrevious(second.get());
        QCOMPARE(second->identifier(), QStringLiteral("B,10,10,normal,childOf=A,10,10,normal"));
        QCOMPARE(early->identifier(), earlyForm);
        QCOMPARE(first->nextTemplate(), second.get());
    }

    void backgroundIds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("multicolorId");
        QTest::addColumn<bool>("variant");
        QTest::addColumn<int>("expected");
        // Hex digits are matched by case: ff0000 gives 2 and FF0000 gives 3.
        QTest::newRow("clamp red") << "clamp-ff0000" << "" << 0 << false << 2;
        QTest::newRow("clamp red in capitals") << "clamp-FF0000" << "" << 0 << false << 3;
        QTest::newRow("clamp black") << "clamp-000000" << "" << 0 << false << 1;
        QTest::newRow("clamp wine") << "clamp-621E37" << "" << 0 << false << 9;
        // Seven digits are no known colour, so the number in the file name decides: bg_7.jpg gives
        // 7.
        QTest::newRow("clamp too long") << "clamp-ff00001" << "bg_7.jpg" << 0 << false << 7;
        QTest::newRow("leather") << "leather-12" << "" << 0 << false << 12;
        QTest::newRow("cromo") << "cromo-3" << "" << 0 << false << 3;
        QTest::newRow("numbered file") << "Blau" << "bg_0042.jpg" << 0 << false << 42;
        QTest::newRow("file without digits") << "Blau" << "blau.jpg" << 0 << false << 0;
        // The multicolour id wins over name and file name, but only for a variant; the plain
        // template in the next row falls back to bg_0042.jpg and gives 42.
        QTest::newRow("variant with id") << "clamp-ff0000" << "bg_0042.jpg" << 7 << true << 7;
        QTest::newRow("id without colour") << "Blau" << "bg_0042.jpg" << 7 << false << 42;
    }

    void backgroundIds()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(int, multicolorId);
        QFETCH(bool, variant);
        QFETCH(int, expected);
        auto source = templateModelNamed(name);
        source->setFileName(fileName);
        source->setMulticolorId(multicolorId);
        ETTemplateConfig config(90, 1);
        const ETTemplate templ(*source, variant ? &config : nullptr);
        QCOMPARE(templ.backgroundId(), expected);
    }

    void chains()
    {
        auto first = templateModelNamed(QStringLiteral("1"));
        auto second = templateModelNamed(QStringLiteral("2"));
        auto third = templateModelNamed(QStringLiteral("3"));
        second->setPrevious(first.get());
        third->setPrevious(second.get());
        // The first two templates now share a page. Counted from either of them there are two
        // pages, the shared one and that of the third.
        first->setStayOnPage(true);
        QCOMPARE(first->pageCount(), 2);
        QCOMPARE(second->pageCount(), 2);
        QCOMPARE(third->pageCount(), 1);
        QCOMPARE(third->rootTemplate(), first.get());
        QVERIFY(third->sameChainAs(first.get()));
        auto other = templateModelNamed(QStringLiteral("4"));
        QVERIFY(!third->sameChainAs(other.get()));

        // Only the joined group of first and second is asked for a layout.
        QVERIFY(!second->joinedGroupHasLayout());
        // The third template is in the same chain but on a page of its own, so its size does not
        // help the second.
        third->setSize(QSize(100, 100));
        QVERIFY(!second->joinedGroupHasLayout());
        QVERIFY(third->joinedGroupHasLayout());
        first->setSize(QSize(100, 100));
        QVERIFY(second->joinedGroupHasLayout());

        // A link that would close a loop is refused.
        ZelkTest::MessageRecorder recorder;
        // The third template already leads back to the first through the second. The refused call
        // must leave the links as they were, since root and page count depend on them.
        first->setPrevious(third.get());
        QCOMPARE(first->previousTemplate(), nullptr);
        QCOMPARE(third->rootTemplate(), first.get());
        QCOMPARE(first->pageCount(), 2);
    }

    void matchingConfigurations_data()
    {
        QTest::addColumn<bool>("variant");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("fading");
        QTest::addColumn<bool>("matches");
        // Negative hues are requests, not colours: -2 takes plain templates and variants, -3 only
        // variants and -1 only plain ones. The fading does not matter for -2 and -3.
        QTest::newRow("all, plain") << false << -2 << 0 << true;
        QTest::newRow("all, variant") << true << -2 << 5 << true;
        QTest::newRow("variants, plain") << false << -3 << 0 << false;
        QTest::newRow("variants, variant") << true << -3 << 0 << true;
        QTest::newRow("none, plain") << false << -1 << -1 << true;
        // A negative fading also asks for a plain template, even with a hue of 30.
        QTest::newRow("negative fading, plain") << false << 30 << -1 << true;
        QTest::newRow("colour, plain") << false << 30 << 2 << false;
        QTest::newRow("same colour") << true << 60 << 1 << true;
        QTest::newRow("other fading") << true << 60 << 2 << false;
        QTest::newRow("other hue") << true << 90 << 1 << false;
        QTest::newRow("none, variant") << true << -1 << -1 << false;
    }

    void matchingConfigurations()
    {
        QFETCH(bool, variant);
        QFETCH(int, hue);
        QFETCH(int, fading);
        QFETCH(bool, matches);
        auto source = templateModelNamed(QStringLiteral("Bunt"));
        ETTemplateConfig own(60, 1);
        const ETTemplate templ(*source, variant ? &own : nullptr);
        QCOMPARE(templ.matchesConfig(ETTemplateConfig(hue, fading)), matches);
        QCOMPARE(templ.hue(), variant ? 60 : -1);
        QCOMPARE(templ.fading(), variant ? 1 : -1);
    }

    void bindings_data()
    {
        QTest::addColumn<uint>("pageTypes");
        QTest::addColumn<int>("bindings");
        QTest::addColumn<bool>("cover");
        // A mask can hold several page types, here 0x100 and 0x40, and their bindings are joined
        // into one mask. The two masks number their bits differently: page type 2 gives binding 1.
        QTest::newRow("calendar front and full cover") << 0x140u << 0x136 << true;
        QTest::newRow("front cover") << 2u << 1 << true;
        QTest::newRow("foil") << 8u << 8 << true;
        QTest::newRow("cromolinen and leather") << 0xC00u << 0x600 << true;
        QTest::newRow("normal") << 0x4010u << 0 << false;
    }

    void bindings()
    {
        QFETCH(uint, pageTypes);
        QFETCH(int, bindings);
        QFETCH(bool, cover);
        ETTemplate templ;
        templ.setPageTypeMask(pageTypes);
        QCOMPARE(templ.bindings(), bindings);
        QCOMPARE(templ.isCoverTemplate(), cover);
    }

    void frameMaterials_data()
    {
        QTest::addColumn<QString>("material");
        QTest::addColumn<int>("code");
        // The measures are frame width, inner width, outer width and texture kind, in the order
        // frameMaterials() reads them.
        QTest::addColumn<QList<int>>("measures");
        QTest::newRow("aluminium") << "aluminium" << 1 << QList<int>({150, 50, 0, 1});
        // Case does not matter, and the suffix after the hyphen changes the code from 1 to 2 but
        // not the measures.
        QTest::newRow("capitals") << "ALUMINIUM-Schwarz" << 2 << QList<int>({150, 50, 0, 1});
        QTest::newRow("wood") << "holz-natur" << 3 << QList<int>({290, 0, 50, 2});
        QTest::newRow("white wood") << "holz-weiss" << 4 << QList<int>({240, 0, 60, 3});
        QTest::newRow("plastic") << "kunststoff" << 5 << QList<int>({230, 0, 60, 0});
        QTest::newRow("none") << "none" << 0 << QList<int>({0, 0, 0, 0});
        // An unknown material is treated like none: code 0 and all measures 0.
        QTest::newRow("unknown") << "gold" << 0 << QList<int>({0, 0, 0, 0});
    }

    void frameMaterials()
    {
        QFETCH(QString, material);
        QFETCH(int, code);
        QFETCH(QList<int>, measures);
        ETTemplateFrame frame;
        frame.setMaterial(material);
        QCOMPARE(frame.material(), code);
        QCOMPARE(QList<int>({frame.frameWidth(), frame.innerWidth(), frame.outerWidth(), frame.textureKind()}),
                 measures);
    }

    void frameColours()
    {
        ETTemplateFrame frame;
        QVERIFY(!frame.color().isValid());
        frame.setColor(QStringLiteral("white"));
        QCOMPARE(frame.color(), QColor(Qt::white));
        frame.setArtlinesColor(QStringLiteral("#000000"));
        QCOMPARE(frame.artlinesColor(), QColor(Qt::black));
        // A name that is no colour makes the value invalid instead of keeping the white set
        // before.
        frame.setColor(QStringLiteral("kein Name"));
        QVERIFY(!frame.color().isValid());
    }

    void allConfigurationsAreMadeOnceInOrder()
    {
        const QList<int> callers{0, 1, 2, 3, 4, 5, 6, 7};
        // Eight calls may run side by side and hand back the address of the list; one shared
        // address means that they all got the same list.
        const QList<const QList<ETTemplateConfig*>*> seen = ZelkTest::mapConcurrently<const QList<ETTemplateConfig*>*>(
            callers, [](int) { return &ETTemplateConfig::allConfigurations(); });
        for (const auto* list : seen)
            QCOMPARE(list, seen.first());
        const QList<ETTemplateConfig*>& all = *seen.first();
        QCOMPARE(all.size(), 36);
        for (int i = 0; i < 36; ++i) {
            // The fading changes fastest: i = 5 gives hue 30 and fading 2, and i = 35 gives hue
            // 330 and fading 2.
            QCOMPARE(all.at(i)->hue(), (i / 3) * 30);
            QCOMPARE(all.at(i)->fading(), i % 3);
            QVERIFY(all.at(i)->isValid());
        }
    }

    void variantCopiesTheSource()
    {
        auto source = templateModelNamed(QStringLiteral("Bunt"), QSize(100, 200));
        source->setMulticolor(true);
        // The empty part in the middle is kept by both getters below. The list also ends with
        // Multicolor, which the set leaves out.
        source->setSubcategory(QStringLiteral("Natur,,Meer"));
        source->fileParts().setKind(1);
        ETTemplateConfig config(120, 0);
        const ETTemplate variant(*source, &config);
        QCOMPARE(variant.colorSource(), source.get());
        // The file parts are copied but must name the copy as their owner, not the source.
        QCOMPARE(variant.fileParts().owner(), &variant);
        QCOMPARE(variant.fileParts().kind(), 1);
        QCOMPARE(variant.size(), QSize(100, 200));
        QCOMPARE(variant.subcategoryList(), QStringList({"Natur", "", "Meer", "Multicolor"}));
        QCOMPARE(variant.subcategories(), QSet<QString>({"Natur", "", "Meer"}));
        // Without a configuration a copy is no variant and has no colour source, even from a
        // multicolour template.
        const ETTemplate plain(*source, nullptr);
        QCOMPARE(plain.colorSource(), nullptr);
        QCOMPARE(ETTemplate().contentPath(), QStringLiteral("$CONTENT/00//"));
    }
};

ZELK_TEST_MAIN(TestTemplateModel)
#include "tst_templatemodel.moc"
