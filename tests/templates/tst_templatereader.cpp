/*
 * Feeds small pieces of XML to the template factory and checks the fields of the ETTemplate that
 * comes back, above all the defaults for missing, empty or unknown attributes. Most of the input
 * goes through readTemplate(), which parses a text and hands its root element to the factory; the
 * calendar test takes its element from a fixture file, and one test calls ETXMLReader directly.
 * The tests build their own templates and share none. Numbers such as area types, alignments and
 * page type masks are compared as plain values, so a change to those constants shows up here.
 */
#include "DemoResources.h"
#include "ZelkTest.h"
#include "ZelkWorkTimer.h"

#include "ETHtmlImportLimits.h"
#include "ETPriceClass.h"
#include "ETTemplate.h"
#include "ETTemplateFactoryXML.h"
#include "ETTemplateFrame.h"
#include "ETXMLReader.h"

#include <QDomDocument>
#include <QTextDocument>

#include <memory>

namespace {

// The template of one "template" element given as text.
std::unique_ptr<ETTemplate> readTemplate(const QString& xml, const QString& defaultTheme = QStringLiteral("normal"))
{
    // A text that is not well-formed gives a null pointer. Several tests use the result without a
    // check, so the XML they pass has to parse.
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    // The factory returns a plain pointer, which the caller owns from here on.
    return std::unique_ptr<ETTemplate>(
        ETTemplateFactoryXML::instance()->createTemplate(document.documentElement(), defaultTheme));
}

} // namespace

// The template element reader and the template operations of the attribute reader.
class TestTemplateReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    void areaRectangles_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QRect>("rect");
        // The centre is taken half the size to each side: 500 - 100 = 400 and 500 + 100 = 600.
        // QRect counts both corner points as inside, so this rectangle is 201 wide, while "corner
        // and size" ends at 10 + 100 - 1 = 109 and is exactly 100 wide.
        QTest::newRow("centre") << "centerx='500' centery='300' width='200' height='100'"
                                << QRect(QPoint(400, 250), QPoint(600, 350));
        QTest::newRow("corner and size") << "x='10' y='20' width='100' height='50'"
                                         << QRect(QPoint(10, 20), QPoint(109, 69));
        QTest::newRow("edges") << "left='10' top='20' right='30' bottom='40'" << QRect(QPoint(10, 20), QPoint(30, 40));
        // A width counts only together with a height. Alone it is ignored and the edges decide.
        QTest::newRow("width without height") << "left='10' top='20' right='30' bottom='40' width='500'"
                                              << QRect(QPoint(10, 20), QPoint(30, 40));
        // With both pairs given, x and y replace left and top, while right and bottom still set
        // the far corner.
        QTest::newRow("x and y win") << "left='1' top='2' x='10' y='20' right='30' bottom='40'"
                                     << QRect(QPoint(10, 20), QPoint(30, 40));
        // Without centery the centre form is not used, and the reader falls back to corner and
        // size.
        QTest::newRow("centre missing a part") << "x='10' y='20' centerx='500' width='100' height='50'"
                                               << QRect(QPoint(10, 20), QPoint(109, 69));
    }

    void areaRectangles()
    {
        QFETCH(QString, attributes);
        QFETCH(QRect, rect);
        const auto templ = readTemplate(QStringLiteral("<template><imagearea %1/></template>").arg(attributes));
        QCOMPARE(templ->areas().size(), 1);
        QCOMPARE(templ->areas().first().rect(), rect);
        QCOMPARE(templ->areas().first().type(), 2);
    }

    void areaAttributes()
    {
        // One template with six areas, so the index below is the position in the XML. The entities
        // in the first text are resolved by the XML parser, which means the reader sees real tags.
        const auto templ = readTemplate(QStringLiteral(
            "<template><textarea defaulttext='&lt;p style=\"font-size:10pt\"&gt;a&lt;/p&gt;' align='Left'/>"
            "<freetextarea defaulttext='font-size:10pt' kvb34fontsize='yes' resizable='no' rotation='15'/>"
            "<imagearea imageFX='GRAY' resizable='vielleicht' align='spine'/><dummyarea align='nowhere'/>"
            "<holearea/><holebacksidearea/></template>"));
        const ETTemplateAreaList& areas = templ->areas();
        QCOMPARE(areas.size(), 6);
        // The font size inside the tag is changed from 10pt to 26pt. Area 1, a freetextarea with
        // kvb34fontsize='yes' and a text without tags, keeps its 10pt.
        QCOMPARE(areas.at(0).defaultText(), QStringLiteral("<p style=\"font-size:26pt\">a</p>"));
        QCOMPARE(areas.at(0).align(), 1);
        // A missing resizable attribute and an unknown word such as 'vielleicht' both leave the
        // area resizable; 'no' turns it off.
        QVERIFY(areas.at(0).resizable());
        QCOMPARE(areas.at(1).type(), 4);
        QCOMPARE(areas.at(1).defaultText(), QStringLiteral("font-size:10pt"));
        QVERIFY(!areas.at(1).resizable());
        QCOMPARE(areas.at(1).rotation(), 15);
        QCOMPARE(areas.at(2).imageFX(), 1);
        QVERIFY(areas.at(2).resizable());
        QCOMPARE(areas.at(2).align(), 4);
        QCOMPARE(areas.at(3).type(), 16);
        // An unknown align word gives 0, but a holearea without the attribute gives 7, so the
        // default depends on the area type.
        QCOMPARE(areas.at(3).align(), 0);
        QCOMPARE(areas.at(4).type(), 64);
        QCOMPARE(areas.at(4).align(), 7);
        QCOMPARE(areas.at(5).type(), 128);
    }

    // A downloaded template's text beyond the import bounds keeps its plain
    // text: putting the template on a page would otherwise take minutes.
    void hostileDefaultTextsKeepTheirPlainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plainPart");
        // The text is short, but its tables ask for 100 * 100000 = 10 million columns' worth of
        // cells, so a limit on the length alone would not catch it.
        QTest::newRow("100 rows spanning 100000 columns")
            << QStringLiteral("<table>") + QStringLiteral("<tr><td colspan=\"100000\">Zeile</td></tr>").repeated(100)
                   + QStringLiteral("</table>")
            << "Zeile";
        QString nested;
        // The first pass puts "Tief" into a table, and each later pass wraps the result once more.
        // After ten passes the word lies ten tables deep, and the repetition below makes 30000
        // tables of it.
        for (int i = 0; i < 10; ++i)
            nested = QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(nested.isEmpty() ? QStringLiteral("Tief") : nested);
        QTest::newRow("3000 times 10 nested tables") << nested.repeated(3000) << "Tief";
    }
    void hostileDefaultTextsKeepTheirPlainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, plainPart);
        ZelkTest::MessageRecorder recorder;
        // The timer starts before the template is read, so the bound covers the reading as well as
        // the setHtml() call below.
        ZelkWorkTimer timer;
        // Escaping turns quotes and angle brackets into entities, so the HTML can stand inside the
        // quoted attribute and the parser gives it back unchanged.
        const auto templ = readTemplate(QStringLiteral("<template><textarea defaulttext=\"%1\"/></template>")
                                            .arg(html.toHtmlEscaped()));
        QVERIFY(templ);
        QCOMPARE(templ->areas().size(), 1);
        const QString text = templ->areas().first().defaultText();
        QVERIFY(ETHtmlImportLimits::isAcceptable(text));
        QTextDocument document;
        // Loading the kept text into a real document shows that it is quick to handle and that the
        // words are still there.
        document.setHtml(text);
        QVERIFY2(document.toPlainText().contains(plainPart), qPrintable(document.toPlainText().left(100)));
        QVERIFY2(timer.within(5000), qPrintable(timer.report()));
        QVERIFY(recorder.contains(QStringLiteral("ETTemplateAreaDefinition: Text zu umfangreich")));
    }

    void unknownChildrenAreWarnedAndSkipped()
    {
        ZelkTest::MessageRecorder recorder;
        // The elements total and priceclass and the comment are passed over silently. Only kreis
        // is reported, and the imagearea after it is still read.
        const auto templ = readTemplate(QStringLiteral(
            "<template><total width='10' height='10'/><priceclass>11</priceclass><!-- c --><kreis/>"
            "<imagearea/></template>"));
        QCOMPARE(templ->areas().size(), 1);
        QCOMPARE(recorder.count(QStringLiteral("Unbekannter Knotentyp: ")), 1);
        QVERIFY(recorder.contains(QStringLiteral("Unbekannter Knotentyp: kreis")));
    }

    void templateAttributes_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<uint>("pageTypes");
        QTest::addColumn<QStringList>("themes");
        QTest::addColumn<int>("itemTypes");
        QTest::addColumn<bool>("locked");
        // A missing theme attribute gives the default theme passed to readTemplate(), and a
        // missing total leaves the size at -1 x -1.
        QTest::newRow("bare") << "<template/>" << QSize(-1, -1) << 4 << 0u << QStringList{"normal"} << 1 << false;
        // A background without a size gets 63, which has the six lowest bits set, where the bare
        // template above has just the 4.
        QTest::newRow("background without total") << "<template category='Hintergrund'/>" << QSize(-1, -1) << 63 << 0u
                                                  << QStringList{"normal"} << 1 << false;
        QTest::newRow("landscape total") << "<template><total width='3000' height='2000'/></template>"
                                         << QSize(3000, 2000) << 2 << 0u << QStringList{"normal"} << 1 << false;
        // The words normal and NormalPage both stand for 0x4010. In the next row spine adds the
        // bit 1, which gives 0x4011.
        QTest::newRow("normal") << "<template pagetype='normal'/>" << QSize(-1, -1) << 4 << 0x4010u
                                << QStringList{"normal"} << 1 << false;
        QTest::newRow("normal page and spine") << "<template pagetype='NormalPage,spine'/>" << QSize(-1, -1) << 4
                                               << 0x4011u << QStringList{"normal"} << 1 << false;
        // Unknown words and empty parts between commas add no bits, so only the 1 of spine is
        // left.
        QTest::newRow("unknown page type") << "<template pagetype='zwischenseite,,spine'/>" << QSize(-1, -1) << 4
                                           << 1u << QStringList{"normal"} << 1 << false;
        // The page types give 0x4010 and 0x40, together 0x4050. A calendar background gets 0x100
        // on top, while the layout in the next row, with the same type and page types, does not.
        QTest::newRow("calendar background")
            << "<template category='hintergrund' type='calendar' pagetype='normal,fullcover'/>" << QSize(-1, -1) << 63
            << 0x4150u << QStringList{"normal"} << 256 << false;
        QTest::newRow("calendar layout stays")
            << "<template category='layouts' type='calendar' pagetype='normal,fullcover'/>" << QSize(-1, -1) << 4
            << 0x4050u << QStringList{"normal"} << 256 << false;
        // An attribute that holds only commas gives an empty list. The default theme does not step
        // in, as it does when the attribute is missing.
        QTest::newRow("only commas as theme") << "<template theme=',,'/>" << QSize(-1, -1) << 4 << 0u << QStringList()
                                              << 1 << false;
        QTest::newRow("two themes") << "<template theme='sommer,,winter'/>" << QSize(-1, -1) << 4 << 0u
                                    << QStringList{"sommer", "winter"} << 1 << false;
        // An empty type counts like a missing one and gives 1.
        QTest::newRow("empty type") << "<template type=''/>" << QSize(-1, -1) << 4 << 0u << QStringList{"normal"} << 1
                                    << false;
        // The space after the comma does no harm. The two types are joined as bits: 4 + 256 = 260.
        QTest::newRow("two types") << "<template type='fotobook, calendar'/>" << QSize(-1, -1) << 4 << 0u
                                   << QStringList{"normal"} << 260 << false;
        // An unknown word such as 'maybe' locks the template. A missing attribute and 'No', in
        // whatever case, leave it open.
        QTest::newRow("locked maybe") << "<template islocked='maybe'/>" << QSize(-1, -1) << 4 << 0u
                                      << QStringList{"normal"} << 1 << true;
        QTest::newRow("locked no") << "<template islocked='No'/>" << QSize(-1, -1) << 4 << 0u
                                   << QStringList{"normal"} << 1 << false;
        QTest::newRow("orientation word") << "<template orientation='Portrait_Slim'/>" << QSize(-1, -1) << 8 << 0u
                                          << QStringList{"normal"} << 1 << false;
    }

    void templateAttributes()
    {
        QFETCH(QString, xml);
        QFETCH(QSize, size);
        QFETCH(int, orientation);
        QFETCH(uint, pageTypes);
        QFETCH(QStringList, themes);
        QFETCH(int, itemTypes);
        QFETCH(bool, locked);
        const auto templ = readTemplate(xml);
        QCOMPARE(templ->size(), size);
        QCOMPARE(templ->orientation(), orientation);
        QCOMPARE(templ->pageTypeMask(), pageTypes);
        QCOMPARE(templ->themes(), themes);
        QCOMPARE(templ->itemTypes(), itemTypes);
        QCOMPARE(templ->isLocked(), locked);
    }

    void defaultsAndTexts()
    {
        const auto templ = readTemplate(QStringLiteral(
            "<template name=' Urlaub  am Meer ' filename='u.jpg' pdfname='u' priceclass='11' multicolor='YES' "
            "multicolor_id='x' repeat='Everywhere' backgroundType='content-2' doNotCenter='1' autoThumb='Frame' "
            "imagePathPrefix='pre'><total width='20' height='10'/></template>"));
        // Blanks at the ends are cut off and runs of blanks inside shrink to one.
        QCOMPARE(templ->name(), QStringLiteral("Urlaub am Meer"));
        QCOMPARE(templ->fileName(), QStringLiteral("u.jpg"));
        QCOMPARE(templ->priceClass().code(), QStringLiteral("11"));
        QVERIFY(templ->isMulticolor());
        // A value that is not a number reads as 0.
        QCOMPARE(templ->multicolorId(), 0);
        QCOMPARE(templ->repeat(), 2);
        QCOMPARE(templ->backgroundType(), 64);
        QVERIFY(templ->doNotCenter());
        QCOMPARE(templ->autoThumb(), 2);
        QCOMPARE(templ->category(), 4);
        // The path is made of the price class and the prefix before the name. The theme normal
        // does not appear in it, though it does appear in the identifier below.
        QCOMPARE(templ->contentPath(), QStringLiteral("$CONTENT/11/pre/u"));
        // No "product": one product type of the empty text.
        QCOMPARE(templ->products().size(), 1);
        QVERIFY(templ->identifier().endsWith(QStringLiteral(",unknown type")));
        QCOMPARE(templ->identifier(), QStringLiteral("Urlaub am Meer,20,10,normal,u,unknown type"));

        // An empty default theme is passed here, and the template still ends up with the theme
        // normal.
        const auto plain = readTemplate(QStringLiteral("<template product='BKQ6,'/>"), QString());
        QCOMPARE(plain->priceClass().code(), QStringLiteral("01"));
        QCOMPARE(plain->repeat(), 1);
        QCOMPARE(plain->backgroundType(), 1);
        QCOMPARE(plain->themes(), QStringList{QStringLiteral("normal")});
        // The comma at the end leaves an empty second entry, which is kept as an unknown type and
        // not dropped.
        QCOMPARE(ETProductType::toStringList(plain->products()), QStringList({"A4", "unknown type"}));
        QCOMPARE(plain->autoThumb(), 3);
        // Without the attribute the set is not empty: it holds one empty string, so isEmpty()
        // would be false.
        QCOMPARE(plain->subcategories(), QSet<QString>{QString()});
    }

    void framesReadTheirOwnAttributes()
    {
        // The material attribute makes the factory return an ETTemplateFrame, even with the value
        // 'none'. The last check of this test shows a plain template without it.
        const auto none = readTemplate(QStringLiteral("<template material='none' priceclass='33'/>"));
        // The pointer is only borrowed from the unique_ptr and is set anew for the second
        // template.
        auto* frame = dynamic_cast<ETTemplateFrame*>(none.get());
        QVERIFY(frame);
        QCOMPARE(frame->material(), 0);
        QCOMPARE(frame->color(), QColor(Qt::white));
        // A missing artlines attribute gives black. In the second template 'braun' is no colour
        // name that QColor knows, so the colour is invalid and does not fall back to black.
        QCOMPARE(frame->artlinesColor(), QColor(QStringLiteral("#000000")));
        QCOMPARE(frame->framePriceClass(), QStringLiteral("33"));
        QCOMPARE(frame->priceClass().code(), QStringLiteral("33"));
        QCOMPARE(frame->frameColorType(), QStringLiteral("-"));

        const auto wood = readTemplate(QStringLiteral(
            "<template material='Holz-Natur' color='#8b5a2b' artlines='braun' framecolortype='natur'/>"));
        frame = dynamic_cast<ETTemplateFrame*>(wood.get());
        QVERIFY(frame);
        QCOMPARE(frame->material(), 3);
        QCOMPARE(frame->color(), QColor(0x8b, 0x5a, 0x2b));
        QVERIFY(!frame->artlinesColor().isValid());
        // Without a priceclass attribute the frame's own price class is "-".
        QCOMPARE(frame->framePriceClass(), QStringLiteral("-"));
        QVERIFY(!dynamic_cast<ETTemplateFrame*>(readTemplate(QStringLiteral("<template/>")).get()));
    }

    void descriptions_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The first description is taken in whatever language it is. One in the own language, here
        // de, replaces it later.
        QTest::newRow("first whatever its language")
            << "<description lang='en'>English</description>" << "Alt" << "English";
        // The language is compared without regard to case. An empty name does not replace the
        // template's name "Alt".
        QTest::newRow("own language with empty name")
            << "<description>Erste</description><description lang='DE' name=''>Zweite</description>" << "Alt"
            << "Zweite";
        // Name and text are replaced separately: the empty text keeps "Erste" while the name
        // changes to "Neu".
        QTest::newRow("own language names")
            << "<description>Erste</description><description lang='de' name='Neu'></description>" << "Neu" << "Erste";
        // The search stops at the first element in the own language, so neither the name nor the
        // text of the second one is used.
        QTest::newRow("first match wins")
            << "<description lang='de' name='Eins'/><description lang='de' name='Zwei'>Text</description>" << "Eins"
            << "";
    }

    void descriptions()
    {
        QFETCH(QString, children);
        QFETCH(QString, name);
        QFETCH(QString, description);
        const auto templ = readTemplate(QStringLiteral("<template name='Alt'>%1</template>").arg(children));
        QCOMPARE(templ->name(), name);
        QCOMPARE(templ->description(), description);
        // The identifier has to start with the name that was chosen in the end, not with the name
        // attribute.
        QVERIFY(templ->identifier().startsWith(name + QLatin1Char(',')));
    }

    void calendarAreasReadTheirParameters()
    {
        QDomDocument document;
        QFile file(ZelkTest::fixture(QStringLiteral("templates/templates.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(document.setContent(&file));
        // The fixture is a whole list, so the element is picked by hand and given to the factory
        // without readTemplate().
        const QDomElement first = document.documentElement().firstChildElement(QStringLiteral("template"));
        const std::unique_ptr<ETTemplate> templ(ETTemplateFactoryXML::instance()->createTemplate(first, QString()));
        QCOMPARE(templ->name(), QStringLiteral("Vier Felder (de)"));
        QCOMPARE(templ->areas().size(), 4);
        const ETTemplateAreaDefinition calendar = templ->areas().at(2);
        QCOMPARE(calendar.type(), 8);
        QCOMPARE(calendar.calendarColorSchema().name(), QStringLiteral("Meeresblau"));
        QCOMPARE(calendar.calendarParameters().layoutSchema().name(), QStringLiteral("Monatsblatt"));
        // An area without calendar settings holds default parameters, equal to a freshly made
        // object.
        QCOMPARE(templ->areas().at(0).calendarParameters(), ETCalendariumParameters());
    }

    void readerTemplateOperations()
    {
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral(
            "<template><total width='7' height='x'/>text<imagearea/><textarea/><dummyarea/></template>")));
        const QDomElement element = document.documentElement();
        const ETXMLReader reader;
        ETTemplate templ;
        reader.readTemplateTotalSize(&templ, element);
        // The height 'x' is no number and gives 0. This differs from a missing total element,
        // which leaves -1.
        QCOMPARE(templ.size(), QSize(7, 0));
        ZelkTest::MessageRecorder recorder;
        reader.readAreaDefinitions(&templ, element);
        QCOMPARE(templ.areas().size(), 3);
        // The bare text between the elements is reported under its node name #text, once, and the
        // three areas around it are still read. The total element causes no such message in
        // unknownChildrenAreWarnedAndSkipped() either.
        QCOMPARE(recorder.count(QStringLiteral("Unbekannter Knotentyp: #text")), 1);

        QDomDocument priceDocument;
        QVERIFY(priceDocument.setContent(QStringLiteral("<priceclass>22</priceclass>")));
        QCOMPARE(reader.readPriceClass(priceDocument.documentElement(), QStringLiteral("00")), QStringLiteral("22"));
        // A null node gives the fallback passed in, so callers need not check first whether the
        // element is there.
        QCOMPARE(reader.readPriceClass(QDomNode(), QStringLiteral("00")), QStringLiteral("00"));
    }

    void nonElementGivesDefaults()
    {
        QDomDocument document;
        // The factory still returns a template for a text node. Its item types are 0, whereas an
        // empty template element gives 1, so the two cases can be told apart.
        const std::unique_ptr<ETTemplate> templ(
            ETTemplateFactoryXML::instance()->createTemplate(document.createTextNode(QStringLiteral("x")), QString()));
        QCOMPARE(templ->category(), 4);
        QCOMPARE(templ->itemTypes(), 0);
        QCOMPARE(templ->size(), QSize(-1, -1));
    }
};

ZELK_TEST_MAIN(TestTemplateReader)
#include "tst_templatereader.moc"
