/*
 * Checks how calendar parameters are put together from a colour schema, a layout schema and values
 * of their own such as font, offset and extra information. Schemas are chosen by name from the
 * fixture files, so initTestCase has to load these first. The tests follow three ways in: the
 * setters, read() for template elements and the seven-value constructor for project elements.
 * These differ in which value wins over the layout schema's own and in what happens after an
 * unknown name. MessageRecorder catches the warnings that go with a failed look-up.
 */
#include "CalendarTestSupport.h"
#include "ETCalendariumParameters.h"
#include "ETXMLReader.h"
#include "ZelkTest.h"

#include <QFontMetrics>

// Calendar parameters over the test schema files: schema choice by name,
// the attributes of calendar areas, equality and the cell fonts.
class TestParameters : public QObject
{
    Q_OBJECT

    static QDomElement element(QDomDocument& document, const QString& xml)
    {
        // Broken XML is a mistake in the test itself, so the program ends here instead of going on
        // with a null element. A successful call replaces whatever the document held before.
        if (!document.setContent(xml))
            qFatal("bad test XML");
        return document.documentElement();
    }

    static QStringList attributeNames(const QDomElement& element)
    {
        QStringList names;
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            names << attributes.item(i).nodeName();
        // QDom keeps attributes in no fixed order, so the names are sorted before a comparison
        // with a list; the expected lists are in alphabetical order for the same reason.
        names.sort();
        return names;
    }

    // Reads back what save wrote as the project files do.
    static ETCalendariumParameters fromProjectElement(const QDomElement& saved)
    {
        // save() writes no type, so the default given here applies and the real type has to come
        // from the layout schema. A missing offsetmonth is read as an empty string, which toInt()
        // turns into 0.
        return ETCalendariumParameters(saved.attribute(QStringLiteral("type"), QStringLiteral("CALENDAR_DEFAULT")),
                                       saved.attribute(QStringLiteral("font")),
                                       saved.attribute(QStringLiteral("fontsize")).toInt(),
                                       saved.attribute(QStringLiteral("colorschema")),
                                       saved.attribute(QStringLiteral("layoutschema")),
                                       saved.attribute(QStringLiteral("offsetmonth")).toInt(),
                                       saved.attribute(QStringLiteral("extrainformation")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CalendarTestSupport::useFixtures());
    }

    void defaultsAreTheEmptySchemas()
    {
        const ETCalendariumParameters parameters;
        QVERIFY(parameters.layoutSchema() == ETCalendariumLayoutSchema());
        // The default render flags are 2 and not 0. Later tests use this value to see that no
        // layout was read.
        QCOMPARE(parameters.layoutSchema().renderFlags(), 2);
        // isNull() is stricter than isEmpty(): the name was not set at all, not even to an empty
        // text.
        QVERIFY(parameters.colorSchema().name().isNull());
        QVERIFY(!parameters.colorSchema().outlineColor().isValid());
        QVERIFY(parameters.fontFamily().isNull());
        QCOMPARE(parameters.fontSizeStep(), 0);
        QCOMPARE(parameters.type(), 0);
        QCOMPARE(parameters.offsetMonth(), 0);
    }

    void defaultSaveWritesFourAttributes()
    {
        QDomDocument document;
        QDomElement area = document.createElement(QStringLiteral("calendararea"));
        QVERIFY(ETCalendariumParameters().save(document, area));
        // An offset of 0 and empty extra information are left out; the other four attributes are
        // written even when they hold nothing.
        QCOMPARE(attributeNames(area), (QStringList {QStringLiteral("colorschema"), QStringLiteral("font"),
                                                     QStringLiteral("fontsize"), QStringLiteral("layoutschema")}));
        // The second argument is returned only if the attribute is missing. Getting an empty
        // string therefore shows that it was written, and written empty.
        QCOMPARE(area.attribute(QStringLiteral("font"), QStringLiteral("absent")), QString());
        QCOMPARE(area.attribute(QStringLiteral("fontsize")), QStringLiteral("0"));
        QCOMPARE(area.attribute(QStringLiteral("colorschema"), QStringLiteral("absent")), QString());
        QCOMPARE(area.attribute(QStringLiteral("layoutschema"), QStringLiteral("absent")), QString());
    }

    void saveAndProjectReadGiveEqualParameters_data()
    {
        QTest::addColumn<QString>("colorSchema");
        QTest::addColumn<QString>("layoutSchema");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("extraInformation");
        QTest::addColumn<int>("offsetMonth");
        QTest::addColumn<QStringList>("written");
        const QStringList four {QStringLiteral("colorschema"), QStringLiteral("font"), QStringLiteral("fontsize"),
                                QStringLiteral("layoutschema")};
        QTest::newRow("schemas only") << "Meeresblau" << "Wochenzeilen" << "" << 0 << "" << 0 << four;
        // The row sets no extra information, yet the attribute is expected, because the layout
        // schema brings its own and save() does not tell the two apart.
        QTest::newRow("schema offset and extra information")
            << "Sonde" << "Schuljahr" << "Liberation Serif" << -3 << "" << 0
            << QStringList {QStringLiteral("colorschema"), QStringLiteral("extrainformation"), QStringLiteral("font"),
                            QStringLiteral("fontsize"), QStringLiteral("layoutschema")};
        // Here the row's own values replace those of the layout: offset -4 instead of the 2 in
        // "Versatz".
        QTest::newRow("own offset and extra information")
            << "Grau" << "Versatz" << "DejaVu Sans" << 12 << "Ferien" << -4
            << QStringList {QStringLiteral("colorschema"), QStringLiteral("extrainformation"), QStringLiteral("font"),
                            QStringLiteral("fontsize"), QStringLiteral("layoutschema"), QStringLiteral("offsetmonth")};
    }

    void saveAndProjectReadGiveEqualParameters()
    {
        QFETCH(QString, colorSchema);
        QFETCH(QString, layoutSchema);
        QFETCH(QString, family);
        QFETCH(int, step);
        QFETCH(QString, extraInformation);
        QFETCH(int, offsetMonth);
        ETCalendariumParameters parameters;
        QVERIFY(parameters.setColorSchema(colorSchema));
        QVERIFY(parameters.setLayoutSchema(layoutSchema));
        parameters.setFontFamily(family);
        parameters.setFontSizeStep(step);
        // For an empty or 0 column the setter is not called, so what the layout schema brought
        // stays. The "Schuljahr" row relies on this for its extra information.
        if (!extraInformation.isEmpty())
            parameters.setExtraInformation(extraInformation);
        if (offsetMonth != 0)
            parameters.setOffsetMonth(offsetMonth);
        QDomDocument document;
        QDomElement area = document.createElement(QStringLiteral("calendararea"));
        QVERIFY(parameters.save(document, area));
        QTEST(attributeNames(area), "written");
        const ETCalendariumParameters back = fromProjectElement(area);
        QVERIFY(back == parameters);
        QCOMPARE(back.type(), parameters.type());
        QCOMPARE(back.extraInformation(), parameters.extraInformation());
        QCOMPARE(back.offsetMonth(), parameters.offsetMonth());
        // Equality does not look at cells and colours, so one of each is compared directly. They
        // can match only if the schemas were found again by their saved names.
        QCOMPARE(back.colorSchema().textColor(2, true), parameters.colorSchema().textColor(2, true));
        QCOMPARE(back.layoutSchema().cellBorderSize(2), parameters.layoutSchema().cellBorderSize(2));
    }

    void unknownLayoutSchemaKeepsItsNameAndTheRest()
    {
        ETCalendariumParameters parameters;
        QVERIFY(parameters.setColorSchema(QStringLiteral("Meeresblau")));
        QVERIFY(parameters.setLayoutSchema(QStringLiteral("Wochenzeilen")));
        parameters.setFontFamily(QStringLiteral("DejaVu Sans"));
        parameters.setFontSizeStep(2);
        const ETCalendariumParameters before = parameters;

        // Created after the successful setters, so the warnings recorded come from the failing
        // call.
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!parameters.setLayoutSchema(QStringLiteral("Gibtsnicht")));
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETCalendariumParameters::readLayout: LayoutSchemaName: Gibtsnicht not found !")));
        // The failed look-up replaces the name only. Type, flags, grid and cells are still those
        // of "Wochenzeilen", and the colour schema and font are not touched.
        QCOMPARE(parameters.layoutSchema().name(), QStringLiteral("Gibtsnicht"));
        QCOMPARE(parameters.type(), 1);
        QCOMPARE(parameters.layoutSchema().renderFlags(), 0x941);
        QVERIFY(parameters.layoutSchema().gridShown());
        QCOMPARE(parameters.layoutSchema().cellBorderSize(2), 3);
        QCOMPARE(parameters.colorSchema().name(), QStringLiteral("Meeresblau"));
        QCOMPARE(parameters.fontFamily(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(parameters.fontSizeStep(), 2);
        // The stored layout name is enough to make the two unequal, although everything drawn from
        // them is still the same.
        QVERIFY(parameters != before);

        QDomDocument document;
        QDomElement area = document.createElement(QStringLiteral("calendararea"));
        // The unknown name is written back as it is, so saving does not lose the name of a schema
        // that could not be found.
        parameters.save(document, area);
        QCOMPARE(area.attribute(QStringLiteral("layoutschema")), QStringLiteral("Gibtsnicht"));
        QCOMPARE(area.attribute(QStringLiteral("colorschema")), QStringLiteral("Meeresblau"));
    }

    void schemaNameWarnings_data()
    {
        QTest::addColumn<bool>("layout");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        // The warnings for colours start with the same method name as those for layouts. They can
        // be told apart by the text after it: "LayoutSchemaName" for a layout, "name" for a colour
        // schema.
        QTest::newRow("empty layout") << true << "" << "ETCalendariumParameters::readLayout: no LayoutSchemaName defined !";
        QTest::newRow("empty colour") << false << "" << "ETCalendariumParameters::readLayout: no name defined !";
        QTest::newRow("unknown colour") << false << "Gibtsnicht"
                                        << "ETCalendariumParameters::readLayout: name: Gibtsnicht not found !";
        // Look-ups are exact: another letter case is another name.
        QTest::newRow("colour in other case") << false << "meeresblau"
                                              << "ETCalendariumParameters::readLayout: name: meeresblau not found !";
        QTest::newRow("layout in other case") << true << "wochenzeilen"
                                              << "ETCalendariumParameters::readLayout: LayoutSchemaName: wochenzeilen not found !";
    }

    void schemaNameWarnings()
    {
        QFETCH(bool, layout);
        QFETCH(QString, name);
        QFETCH(QString, warning);
        ETCalendariumParameters parameters;
        // Both schemas are set to something other than the defaults, so that it can be seen below
        // whether a failed look-up leaves them alone.
        QVERIFY(parameters.setColorSchema(QStringLiteral("Meeresblau")));
        QVERIFY(parameters.setLayoutSchema(QStringLiteral("Schuljahr")));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!(layout ? parameters.setLayoutSchema(name) : parameters.setColorSchema(name)));
        // Comparing the whole list also rules out a second warning.
        QCOMPARE(recorder.warnings(), QStringList {warning});
        // The name is stored, the colours and layout stay.
        QCOMPARE(layout ? parameters.layoutSchema().name() : parameters.colorSchema().name(), name);
        // Checked whichever of the two look-ups failed: cell colour and layout type must survive
        // both.
        QCOMPARE(parameters.colorSchema().backgroundColor(4, true), QColor(0xff, 0x99, 0x99));
        QCOMPARE(parameters.layoutSchema().type(), 7);
    }

    void equalityIgnoresCellsAndColours()
    {
        ETCalendariumParameters one;
        QVERIFY(one.setColorSchema(QStringLiteral("Meeresblau")));
        QVERIFY(one.setLayoutSchema(QStringLiteral("Wochenzeilen")));
        ETCalendariumParameters two = one;
        QDomDocument document;
        // Reading straight into the schema goes round the look-up by name. The element repeats the
        // name, type and grid of "Wochenzeilen", so that the difference that counts is the border
        // of cell type 2, 30 instead of 3.
        two.layoutSchema().read(ETXMLReader(),
                                element(document, QStringLiteral("<calendararea schema='Wochenzeilen' "
                                                                 "type='CALENDAR_ONE_WEEK_PER_ROW' gridshow='true' "
                                                                 "renderinfo='CALENDAR_RENDER_TITLE, "
                                                                 "CALENDAR_RENDER_MONTH_LONG, CALENDAR_RENDER_YEAR_LONG, "
                                                                 "CALENDAR_RENDER_DAYS_OF_WEEK'><cell "
                                                                 "type='CALENDAR_CELL_TYPE_WEEKDAY' bordersize='30'/>"
                                                                 "</calendararea>")));
        QCOMPARE(two.layoutSchema().cellBorderSize(2), 30);
        QVERIFY(two == one);
        // The same for colours: the name stays "Meeresblau" while the backgrounds change. This
        // second call to element() reuses the document, whose earlier content is no longer needed.
        two.colorSchema().read(ETXMLReader(),
                               element(document, QStringLiteral("<calendararea schema='Meeresblau' bgcolor='#000000'>"
                                                                "<cell type='CALENDAR_CELL_TYPE_WEEKDAY' "
                                                                "bgcolor='#ff0000'/></calendararea>")));
        QCOMPARE(two.colorSchema().backgroundColor(2, true), QColor(Qt::red));
        QVERIFY(two == one);
        // A null and an empty font family are equal.
        one.setFontFamily(QString());
        two.setFontFamily(QStringLiteral(""));
        QVERIFY(two == one);
        // Checked separately, since != is an operator of its own and could disagree with ==.
        QVERIFY(!(two != one));

        // From here on the copy is reset from the same starting point before each change, so that
        // every inequality is caused by one single difference.
        ETCalendariumParameters other = one;
        other.setFontSizeStep(1);
        QVERIFY(other != one);
        other = one;
        other.setFontFamily(QStringLiteral("Arial"));
        QVERIFY(other != one);
        other = one;
        other.setOffsetMonth(1);
        QVERIFY(other != one);
        other = one;
        // A valid schema with another name makes the difference here, unlike the changed colours
        // under the same name above.
        QVERIFY(other.setColorSchema(QStringLiteral("Grau")));
        QVERIFY(other != one);
        other = one;
        QVERIFY(other.setLayoutSchema(QStringLiteral("Zwei Wochen")));
        QVERIFY(other != one);
    }

    void cellFont_data()
    {
        QTest::addColumn<int>("cellType");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("expectedFamily");
        // The test layout's weekday font has 10 pt, its Sunday font 2 pt;
        // the heads have no entry (Arial 12 pt).
        const QString sans = QStringLiteral("Liberation Sans");
        // Pixel sizes are points * 200 / 72 with the fraction dropped: 10 pt give 27.8 and so 27,
        // 12 pt give 33.3 and so 33.
        QTest::newRow("10 pt") << 2 << 0 << "" << 27 << sans;
        QTest::newRow("12 pt without entry") << 9 << 0 << "" << 33 << "Arial";
        // A step changes the size by a tenth of the layout's own: 10 pt * (1 + 12 / 10) = 22 pt,
        // which is 61 pixels.
        QTest::newRow("step 12 on 10 pt gives 22 pt") << 2 << 12 << "" << 61 << sans;
        // Steps count from -7 to 12. One outside this range is ignored and not clamped: 13 gives
        // the plain 10 pt and not the 22 pt of step 12.
        QTest::newRow("step 13 leaves 10 pt") << 2 << 13 << "" << 27 << sans;
        QTest::newRow("step -7 on 10 pt gives 3 pt") << 2 << -7 << "" << 8 << sans;
        QTest::newRow("step -8 leaves 10 pt") << 2 << -8 << "" << 27 << sans;
        // 2 pt * 0.3 is 0.6 pt, which would be cut to 0. The lower limit of 1 pt gives 2.8 and so
        // 2 pixels.
        QTest::newRow("step -7 on 2 pt gives at least 1 pt") << 4 << -7 << "" << 2 << sans;
        QTest::newRow("step -1 on 10 pt gives 9 pt") << 2 << -1 << "" << 25 << sans;
        // 15.6 pt are truncated to 15 pt before the pixel size is taken.
        QTest::newRow("step 3 on 12 pt") << 9 << 3 << "" << 41 << "Arial";
        QTest::newRow("family replaced") << 2 << 0 << "DejaVu Serif" << 27 << "DejaVu Serif";
        // The family does not influence the size: 12 pt * 1.5 = 18 pt, which is 50 pixels.
        QTest::newRow("family replaced without entry") << 9 << 5 << "DejaVu Serif" << 50 << "DejaVu Serif";
    }

    void cellFont()
    {
        QFETCH(int, cellType);
        QFETCH(int, step);
        QFETCH(QString, family);
        ETCalendariumParameters parameters;
        QVERIFY(parameters.setLayoutSchema(QStringLiteral("Wochenzeilen")));
        parameters.setFontSizeStep(step);
        parameters.setFontFamily(family);
        const QFont font = parameters.cellFont(cellType);
        // QFont returns -1 here for a font sized in points, so the check also shows that the size
        // was set in pixels and does not depend on the screen.
        QTEST(font.pixelSize(), "pixelSize");
        QTEST(font.family(), "expectedFamily");
    }

    void cellFontIsBoldWhereTheLayoutSaysSo()
    {
        ETCalendariumParameters parameters;
        QVERIFY(parameters.setLayoutSchema(QStringLiteral("Wochenzeilen")));
        // Another family is set on purpose: the boldness belongs to the layout's cell and must
        // survive the replacement.
        parameters.setFontFamily(QStringLiteral("DejaVu Sans"));
        const QFont title = parameters.cellFont(1);
        QVERIFY(title.bold());
        // Integer arithmetic as in the rows above: 4800 / 72 gives 66.
        QCOMPARE(title.pixelSize(), 24 * 200 / 72);
    }

    void cellFontMetricsMeasureTheTwoHundredDpiFont()
    {
        ETCalendariumParameters parameters;
        QVERIFY(parameters.setLayoutSchema(QStringLiteral("Wochenzeilen")));
        parameters.setFontFamily(QStringLiteral("DejaVu Sans"));
        // 12 pt are 33 pixels at 200 dpi; the line height of DejaVu Sans is
        // a little more than its pixel size, far from the 16 pixels of 12 pt
        // on a 96-dpi screen.
        const QFontMetrics twelve = parameters.cellFontMetrics(9);
        // The range leaves room for differences between font engines but excludes a font measured
        // at screen resolution.
        QVERIFY2(twelve.height() >= 33 && twelve.height() <= 45, QByteArray::number(twelve.height()));
        // Measuring and drawing must agree, so the metrics have to be those of the very font that
        // cellFont() returns.
        QCOMPARE(twelve.height(), QFontMetrics(parameters.cellFont(9)).height());
        // Step 10 doubles the 12 pt to 24 pt, 66 pixels instead of 33. The limit of one and a half
        // times the height is well below that, so rounding in the metrics does not matter.
        parameters.setFontSizeStep(10);
        const QFontMetrics twentyFour = parameters.cellFontMetrics(9);
        QVERIFY2(twentyFour.height() > twelve.height() * 3 / 2, QByteArray::number(twentyFour.height()));
    }

    void hasBackgroundAndDrawsBorder_data()
    {
        QTest::addColumn<QString>("colorSchema");
        QTest::addColumn<int>("cellType");
        QTest::addColumn<bool>("even");
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("border");
        // Layout "Wochenzeilen": weekday and Sunday with all sides, title
        // without; "Meeresblau": weekday border colour, Sunday without.
        QTest::newRow("sides and colour") << "Meeresblau" << 2 << false << true << true;
        QTest::newRow("sides, transparent colour") << "Meeresblau" << 4 << true << true << false;
        QTest::newRow("colour, no sides") << "Meeresblau" << 1 << true << true << false;
        // A schema without cell entries still gives a border, because the default border colour is
        // black and the sides come from the layout.
        QTest::newRow("sides, default black") << "Ohne Zellen" << 4 << false << true << true;
        // Background and border are independent: the odd cell has no background of its own but
        // still gets its border, and the even one has both.
        QTest::newRow("only the even background") << "Nur gerade" << 2 << false << false << true;
        QTest::newRow("only the even background, even") << "Nur gerade" << 2 << true << true << true;
        // The keyword counts as no colour at all, so neither background nor border is drawn
        // although the layout has sides for this cell.
        QTest::newRow("transparent keyword") << "Weiss auf nichts" << 2 << true << false << false;
    }

    void hasBackgroundAndDrawsBorder()
    {
        QFETCH(QString, colorSchema);
        QFETCH(int, cellType);
        QFETCH(bool, even);
        ETCalendariumParameters parameters;
        QVERIFY(parameters.setLayoutSchema(QStringLiteral("Wochenzeilen")));
        QVERIFY(parameters.setColorSchema(colorSchema));
        QTEST(parameters.hasBackground(cellType, even), "background");
        QTEST(parameters.drawsBorder(cellType, even), "border");
    }

    void templateReadNeedsTheColourSchemaFirst()
    {
        QDomDocument document;
        // The layout named here exists, so its absence from the result below can only come from
        // the failed colour look-up before it.
        const QDomElement area = element(document, QStringLiteral("<calendararea type='CALENDAR_YEAR' font='DejaVu Sans' "
                                                                  "fontsize='4' colorschema='Gibtsnicht' "
                                                                  "layoutschema='Wochenzeilen'/>"));
        ETCalendariumParameters parameters;
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!parameters.read(ETXMLReader(), area));
        // One warning, for the colour; the layout was not looked for and so reports nothing.
        QCOMPARE(recorder.warnings(),
                 QStringList {QStringLiteral("ETCalendariumParameters::readLayout: name: Gibtsnicht not found !")});
        // The layout schema was not read at all.
        QVERIFY(parameters.layoutSchema().name().isNull());
        QCOMPARE(parameters.layoutSchema().renderFlags(), 2);
        // The type comes from the element's own attribute. A layout schema that had been read
        // would have replaced it with 1, the type of "Wochenzeilen".
        QCOMPARE(parameters.type(), 6);
        QCOMPARE(parameters.colorSchema().name(), QStringLiteral("Gibtsnicht"));
        // Font and size step are stored in spite of the failure, so a false result does not mean
        // that the object is unchanged.
        QCOMPARE(parameters.fontFamily(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(parameters.fontSizeStep(), 4);
    }

    void templateRead_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("offsetMonth");
        QTest::addColumn<QString>("extraInformation");
        QTest::addColumn<QString>("layoutName");
        // The type attribute loses against the layout's own type: 8 comes from "Versatz".
        QTest::newRow("layout's offset stays")
            << "<a type='CALENDAR_YEAR_ONLY' colorschema='Meeresblau' layoutschema='Versatz'/>" << true << 8 << 2 << ""
            << "Versatz";
        // In a template 0 means "not given", so it cannot be used to cancel the layout's offset of
        // 2.
        QTest::newRow("offset 0 keeps the layout's")
            << "<a colorschema='Meeresblau' layoutschema='Versatz' offsetmonth='0'/>" << true << 8 << 2 << ""
            << "Versatz";
        QTest::newRow("own offset replaces")
            << "<a colorschema='Meeresblau' layoutschema='Versatz' offsetmonth='-5'/>" << true << 8 << -5 << ""
            << "Versatz";
        // A value that is no number becomes 0 and is then treated like the row above.
        QTest::newRow("non-numeric offset reads 0")
            << "<a colorschema='Meeresblau' layoutschema='Versatz' offsetmonth='drei'/>" << true << 8 << 2 << ""
            << "Versatz";
        // Empty extra information counts as not given too, so the "-" of the layout remains.
        QTest::newRow("layout's extra information stays")
            << "<a colorschema='Meeresblau' layoutschema='Schuljahr' extrainformation=''/>" << true << 7 << 0 << "-"
            << "Schuljahr";
        // Blanks around the text are removed: " bis " is stored as "bis".
        QTest::newRow("own extra information replaces")
            << "<a colorschema='Meeresblau' layoutschema='Schuljahr' extrainformation=' bis '/>" << true << 7 << 0
            << "bis" << "Schuljahr";
        // The offset is still taken over although the layout was not found, and the type name is
        // understood in lower case.
        QTest::newRow("unknown layout keeps the type")
            << "<a type='calendar_two_weeks' colorschema='Meeresblau' layoutschema='Gibtsnicht' offsetmonth='3'/>"
            << false << 2 << 3 << "" << "Gibtsnicht";
        // The result is false without a layout name, even though the colour schema before it was
        // read.
        QTest::newRow("no layout named") << "<a colorschema='Meeresblau'/>" << false << 0 << 0 << "" << "";
    }

    void templateRead()
    {
        QFETCH(QString, xml);
        QDomDocument document;
        ETCalendariumParameters parameters;
        // The rows use an element called "a", so read() must go by the attributes and not by the
        // tag name.
        QTEST(parameters.read(ETXMLReader(), element(document, xml)), "result");
        QTEST(parameters.type(), "type");
        QTEST(parameters.offsetMonth(), "offsetMonth");
        QTEST(parameters.extraInformation(), "extraInformation");
        QTEST(parameters.layoutSchema().name(), "layoutName");
        // Every row names this colour schema, so reading gets past the colours and the result
        // depends on the layout.
        QCOMPARE(parameters.colorSchema().name(), QStringLiteral("Meeresblau"));
    }

    void projectValuesReplaceTheLayoutsOwn()
    {
        // The seven-value constructor sets offset and extra information last,
        // also when 0 and empty.
        const ETCalendariumParameters fromProject(QStringLiteral("CALENDAR_MONTH_ONLY"), QString(), 0,
                                                  QStringLiteral("Meeresblau"), QStringLiteral("Versatz"), 0, QString());
        // The same 0 that a template ignores replaces the layout's 2 here. A project can therefore
        // hold "no offset" for a layout that has one.
        QCOMPARE(fromProject.offsetMonth(), 0);
        QCOMPARE(fromProject.type(), 8);
        const ETCalendariumParameters withExtra(QStringLiteral("CALENDAR_MONTH_ONLY"), QString(), 0,
                                                QStringLiteral("Meeresblau"), QStringLiteral("Schuljahr"), 0, QString());
        // Likewise the empty text removes the "-" that "Schuljahr" brings.
        QVERIFY(withExtra.extraInformation().isEmpty());
        // An unknown layout schema keeps the given type.
        ZelkTest::MessageRecorder recorder;
        // Unlike read(), the constructor goes on after an unknown colour schema: the layout is
        // looked for as well, which gives the second warning, and both names are stored.
        const ETCalendariumParameters unknown(QStringLiteral("calendar_one_day_per_row"), QStringLiteral("Arial"), 2,
                                              QStringLiteral("Gibtsnicht"), QStringLiteral("Gibtsauchnicht"), 1,
                                              QStringLiteral("x"));
        // With no layout to replace it, the type parsed from the lower-case name stays.
        QCOMPARE(unknown.type(), 4);
        QCOMPARE(unknown.offsetMonth(), 1);
        QCOMPARE(unknown.extraInformation(), QStringLiteral("x"));
        QCOMPARE(unknown.layoutSchema().name(), QStringLiteral("Gibtsauchnicht"));
        QCOMPARE(unknown.colorSchema().name(), QStringLiteral("Gibtsnicht"));
        QCOMPARE(recorder.warnings().size(), 2);
    }
};

ZELK_TEST_MAIN(TestParameters)
#include "tst_parameters.moc"
