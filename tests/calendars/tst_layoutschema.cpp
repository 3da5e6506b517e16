/*
 * Checks what layout schemas hold once read from the test file calendar_layout.xml, and how a
 * single record reads an element, takes names through its setters and compares with another. The
 * tests of listed schemas share the list model's one instance, which reads the file on the first
 * call; hence the fixtures come first and the two-thread test next. plainFields() and cells() run
 * once per row of their _data slots and look the schema up by name. The later tests work on
 * records of their own, filled from XML strings, by setters or as a copy of a listed schema.
 */
#include "CalendarTestSupport.h"
#include "ETCalendariumLayoutSchema.h"
#include "ETCalendariumLayoutSchemaListModel.h"
#include "ETXMLReader.h"
#include "ZelkTest.h"

// The layout schemas of the test layout file.
class TestLayoutSchema : public QObject
{
    Q_OBJECT

    static const ETCalendariumLayoutSchema& schema(const QString& name)
    {
        // Given for an unknown name, and static because the function returns a reference. The
        // tables therefore compare name() before the other values.
        static const ETCalendariumLayoutSchema none;
        const ETCalendariumLayoutSchema* found = ETCalendariumLayoutSchemaListModel::instance()->schema(name);
        return found ? *found : none;
    }

    // Builds one record from the root element of the given XML, without the file or the list.
    static ETCalendariumLayoutSchema readElement(const QString& xml)
    {
        QDomDocument document;
        // QVERIFY returns without a value and so cannot stand in a function that returns one.
        // Broken XML here is a mistake in the test itself and ends the program.
        if (!document.setContent(xml))
            qFatal("bad test XML");
        // A new record per call, since read() adds to an offset already there and would carry it
        // from one element to the next.
        ETCalendariumLayoutSchema read;
        read.read(ETXMLReader(), document.documentElement());
        return read;
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first instance() call, because the list is read once and later
        // calls do not read it again.
        QVERIFY(CalendarTestSupport::useFixtures());
    }

    // Runs first: two threads ask for the list at once; it is read once (the
    // file's one blank name is reported once) and belongs to the GUI thread.
    void firstCallsFromTwoThreadsReadTheFileOnce()
    {
        // Started ahead of the two threads, so that messages from the one reading of the file are
        // caught.
        ZelkTest::MessageRecorder recorder;
        const auto got = CalendarTestSupport::callFromTwoThreads<ETCalendariumLayoutSchemaListModel>(
            [] { return ETCalendariumLayoutSchemaListModel::instance(); });
        // Equality alone would also hold for two null pointers.
        QVERIFY(got.first);
        QCOMPARE(got.first, got.second);
        QCOMPARE(got.first, ETCalendariumLayoutSchemaListModel::instance());
        QCOMPARE(got.first->thread(), qApp->thread());
        QCOMPARE(recorder.count(QStringLiteral("Namenloses Schema in calendar_layout.xml")), 1);
    }

    void listHoldsTheNamedSchemasInFileOrder()
    {
        const ETCalendariumLayoutSchemaListModel* model = ETCalendariumLayoutSchemaListModel::instance();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->data(model->index(row), Qt::EditRole).toString();
        const QStringList expected {
            QStringLiteral("Wochenzeilen"), QStringLiteral("Zwei Wochen"), QStringLiteral("Nur Monat"),
            QStringLiteral("Tageszeilen"), QStringLiteral("Wochenspalten"), QStringLiteral("Jahr"),
            QStringLiteral("Schuljahr"), QStringLiteral("Eine Zeile"), QStringLiteral("Nur Name"),
            QStringLiteral("Unbekannter Typ"), QStringLiteral("Zelle ohne Schrift"),
            QStringLiteral("Flaggen mit Leerzeichen"), QStringLiteral("Flaggen klein"), QStringLiteral("Gitter gross"),
            QStringLiteral("Tippfehler"), QStringLiteral("Versatz")};
        QCOMPARE(names, expected);
        // The look-up minds the case: "Versatz" is in the list, "versatz" is not.
        QVERIFY(!model->schema(QStringLiteral("versatz")));
        QVERIFY(!model->schema(QStringLiteral("Kein Bereich")));
        QVERIFY(!model->data(model->index(0), Qt::DecorationRole).isValid());
        // Unlike the list of colour schemas, this one has no colours to show and answers the
        // background role with nothing.
        QVERIFY(!model->data(model->index(0), Qt::BackgroundRole).isValid());
        // The row after the last one, as rows count from 0.
        QVERIFY(!model->data(model->index(model->rowCount()), Qt::DisplayRole).isValid());
        QVERIFY(!model->data(QModelIndex(), Qt::DisplayRole).isValid());
    }

    // Type and shape are the numbers that their names are turned into, and flags is the sum of the
    // bits of the names in "renderinfo".
    void plainFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("extraInformation");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("offsetMonth");
        QTest::addColumn<int>("cells");
        // 0x941 is 0x800 + 0x100 + 0x40 + 0x1, four flags; equalityIgnoresTheCells() spells out
        // the four names and expects an equal record.
        QTest::newRow("one week per row") << "Wochenzeilen" << 1 << "" << true << 0 << 0x941 << 0 << 3;
        QTest::newRow("two weeks") << "Zwei Wochen" << 2 << "" << false << 0 << 0x900 << 0 << 0;
        QTest::newRow("month only") << "Nur Monat" << 3 << "" << false << 0 << 0x40 << 0 << 0;
        QTest::newRow("one day per row") << "Tageszeilen" << 4 << "" << false << 0 << 0x200C00 << 0 << 0;
        QTest::newRow("one column per week") << "Wochenspalten" << 5 << "" << false << 0 << 0x400800 << 0 << 0;
        QTest::newRow("year") << "Jahr" << 6 << "" << false << 0 << 0x20 << 0 << 0;
        QTest::newRow("year only") << "Schuljahr" << 7 << "-" << false << 0 << 0xC001 << 0 << 0;
        QTest::newRow("one row, type in lower case, circle") << "Eine Zeile" << 8 << "" << false << 1 << 0x100 << 0 << 0;
        QTest::newRow("only a name") << "Nur Name" << 0 << "" << false << 0 << 0 << 0 << 0;
        // "/" separates no flags: the whole text is one unknown name.
        QTest::newRow("unknown names") << "Unbekannter Typ" << 0 << "" << false << 0 << 0 << 0 << 0;
        // Blanks around the comma and the case of the names make no difference: this row and the
        // next both give 0x300.
        QTest::newRow("flags, comma and blank") << "Flaggen mit Leerzeichen" << 0 << "" << false << 0 << 0x300 << 0 << 0;
        QTest::newRow("flags, lower case, bare comma") << "Flaggen klein" << 0 << "" << false << 0 << 0x300 << 0 << 0;
        QTest::newRow("gridshow TRUE") << "Gitter gross" << 0 << "" << false << 0 << 0 << 0 << 0;
        // The repeat sets the plain fields anew (no "renderinfo": no flags),
        // adds its offset and merges the cells.
        QTest::newRow("repeated name") << "Versatz" << 8 << "" << false << 0 << 0 << 2 << 3;
    }

    void plainFields()
    {
        QFETCH(QString, name);
        const ETCalendariumLayoutSchema& found = schema(name);
        // "Nur Name" expects little but zeros, so a schema that was not found could nearly pass
        // for it without this check.
        QCOMPARE(found.name(), name);
        QTEST(found.type(), "type");
        QTEST(found.extraInformation(), "extraInformation");
        QTEST(found.gridShown(), "grid");
        QTEST(found.areaShape(), "shape");
        QTEST(found.renderFlags(), "flags");
        QTEST(found.offsetMonth(), "offsetMonth");
        // Counts cell types, not cell elements: "Versatz" gives type 3 twice and still has 3
        // cells.
        QTEST(found.cellCount(), "cells");
    }

    // There are two sets of defaults. A type without an entry answers Arial 12 and alignment 0; an
    // entry that leaves out font and alignment answers the toolkit's font and centred text.
    void cells_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("cellType");
        QTest::addColumn<int>("borderSize");
        QTest::addColumn<int>("borderType");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QList<int>>("paddings");
        const QList<int> none {0, 0, 0, 0};
        // A default QFont depends on the machine, so its values are asked for here instead of
        // being written into the rows.
        const QFont toolkit;
        const QString arial = QStringLiteral("Arial");
        for (int type = 0; type <= 16; ++type)
            QTest::addRow("no cells, type %d", type) << "Nur Name" << type << 2 << 0 << arial << 12 << false << false << 0 << none;
        QTest::newRow("entry without font or alignment")
            << "Zelle ohne Schrift" << 2 << 5 << 5 << toolkit.family() << toolkit.pointSize() << toolkit.bold()
            << toolkit.italic() << int(Qt::AlignCenter) << none;
        // A size that is no number falls back to 2, the same border size as for a type without an
        // entry. The names in the alignment list are combined.
        QTest::newRow("non-numeric size, alignment list")
            << "Zelle ohne Schrift" << 3 << 2 << 0 << toolkit.family() << toolkit.pointSize() << toolkit.bold()
            << toolkit.italic() << int(Qt::AlignLeft | Qt::AlignTop) << none;
        QTest::newRow("last font wins") << "Zelle ohne Schrift" << 4 << 2 << 0 << "DejaVu Sans" << 14 << false << true
                                        << int(Qt::AlignCenter) << none;
        // Type 0 collects the cells without a type. The next row shows that other types do not
        // fall back on it: type 9 has border size 2, not 9.
        QTest::newRow("cell without type filed under 0") << "Zelle ohne Schrift" << 0 << 9 << 0 << toolkit.family()
                                                         << toolkit.pointSize() << toolkit.bold() << toolkit.italic()
                                                         << int(Qt::AlignCenter) << none;
        QTest::newRow("type without entry") << "Zelle ohne Schrift" << 9 << 2 << 0 << arial << 12 << false << false << 0
                                            << none;
        // Paddings are in the order top, bottom, left, right. Four different numbers make a swap
        // of two sides show.
        QTest::newRow("all attributes") << "Wochenzeilen" << 2 << 3 << 15 << "Liberation Sans" << 10 << false << false
                                        << int(Qt::AlignCenter) << QList<int> {1, 2, 3, 4};
        QTest::newRow("bold title") << "Wochenzeilen" << 1 << 0 << 0 << "Liberation Sans" << 24 << true << false
                                    << int(Qt::AlignLeft | Qt::AlignVCenter) << QList<int> {0, 0, 20, 0};
        // A border type with the misspelt prefix is still understood: 4 is expected, not the 0 of
        // a cell without a border type.
        QTest::newRow("misspelt border prefix") << "Tippfehler" << 2 << 2 << 4 << toolkit.family() << toolkit.pointSize()
                                                << toolkit.bold() << toolkit.italic() << int(Qt::AlignCenter) << none;
        QTest::newRow("both border prefixes") << "Tippfehler" << 4 << 2 << 9 << toolkit.family() << toolkit.pointSize()
                                              << toolkit.bold() << toolkit.italic() << int(Qt::AlignCenter) << none;
        // The first "Versatz" has types 2 and 3, the repeat 3 and 4. Merged, that gives 7 kept, 11
        // replaced and 12 added.
        QTest::newRow("repeat keeps a cell") << "Versatz" << 2 << 7 << 0 << toolkit.family() << toolkit.pointSize()
                                             << toolkit.bold() << toolkit.italic() << int(Qt::AlignCenter) << none;
        QTest::newRow("repeat replaces a cell") << "Versatz" << 3 << 11 << 0 << toolkit.family() << toolkit.pointSize()
                                                << toolkit.bold() << toolkit.italic() << int(Qt::AlignCenter) << none;
        QTest::newRow("repeat adds a cell") << "Versatz" << 4 << 12 << 0 << toolkit.family() << toolkit.pointSize()
                                            << toolkit.bold() << toolkit.italic() << int(Qt::AlignCenter) << none;
    }

    void cells()
    {
        QFETCH(QString, name);
        QFETCH(int, cellType);
        QFETCH(QList<int>, paddings);
        const ETCalendariumLayoutSchema& found = schema(name);
        QCOMPARE(found.name(), name);
        QTEST(found.cellBorderSize(cellType), "borderSize");
        QTEST(found.cellBorderType(cellType), "borderType");
        // The font is taken once and its four properties are compared one by one, so a failure
        // names the property that differs.
        const QFont font = found.cellFont(cellType);
        QTEST(font.family(), "family");
        QTEST(font.pointSize(), "pointSize");
        QTEST(font.bold(), "bold");
        QTEST(font.italic(), "italic");
        // Cast because QTEST needs the same type as the column, which holds an int.
        QTEST(int(found.cellTextAlignment(cellType)), "alignment");
        // Same order as in the table; comparing the lists checks the four sides at once.
        const QList<int> actual {found.cellPaddingTop(cellType), found.cellPaddingBottom(cellType),
                                 found.cellPaddingLeft(cellType), found.cellPaddingRight(cellType)};
        QCOMPARE(actual, paddings);
    }

    void aNewRecordHasTheDefaults()
    {
        const ETCalendariumLayoutSchema fresh;
        // Null, not merely empty: nothing has set the name yet.
        QVERIFY(fresh.name().isNull());
        QCOMPARE(fresh.type(), 0);
        QVERIFY(fresh.extraInformation().isNull());
        QVERIFY(!fresh.gridShown());
        QCOMPARE(fresh.areaShape(), 0);
        // A new record starts with flag 2, but reading an element sets the flags anew, so the
        // listed "Nur Name" without any has 0.
        QCOMPARE(fresh.renderFlags(), 2);
        QCOMPARE(fresh.offsetMonth(), 0);
        QCOMPARE(fresh.cellCount(), 0);
    }

    void gridIsShownOnlyForExactlyTrue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("true") << "true" << true;
        // Blanks around the value are dropped before the comparison, while a change of case is not
        // forgiven.
        QTest::newRow("true with blanks") << " true " << true;
        QTest::newRow("TRUE") << "TRUE" << false;
        QTest::newRow("True") << "True" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("yes") << "yes" << false;
    }

    void gridIsShownOnlyForExactlyTrue()
    {
        QFETCH(QString, value);
        const ETCalendariumLayoutSchema read =
            readElement(QStringLiteral("<calendararea schema='G' gridshow='%1'/>").arg(value));
        QTEST(read.gridShown(), "shown");
    }

    // read() adds the offset of the element to the one in the record and does not replace it.
    void offsetMonthAddsUp()
    {
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral("<calendararea schema='V' offsetmonth='3'/>")));
        ETCalendariumLayoutSchema schema;
        schema.setOffsetMonth(-1);
        schema.read(ETXMLReader(), document.documentElement());
        // -1 set before plus 3 from the element gives 2.
        QCOMPARE(schema.offsetMonth(), 2);
        schema.read(ETXMLReader(), document.documentElement());
        // Reading the same element once more adds another 3: 2 + 3 = 5.
        QCOMPARE(schema.offsetMonth(), 5);
    }

    void settersTakeNames()
    {
        ETCalendariumLayoutSchema schema;
        schema.setType(QStringLiteral("calendar_year_only"));
        QCOMPARE(schema.type(), 7);
        schema.setType(QStringLiteral("CALENDAR_WHATEVER"));
        // An unknown name sets the type back to 0; the 7 from before does not stay.
        QCOMPARE(schema.type(), 0);
        schema.setRenderFlags(QStringLiteral("CALENDAR_RENDER_TITLE, calendar_render_week_of_year,  CALENDAR_RENDER_NOTHING"));
        // Two known names give 0x100 + 0x400; the unknown third adds nothing and does not spoil
        // the others.
        QCOMPARE(schema.renderFlags(), 0x500);
        schema.setRenderFlags(QStringLiteral("CALENDAR_RENDER_TITLE;CALENDAR_RENDER_DAYS"));
        // A semicolon does not separate, so the whole text is one unknown name. The 0x500 set
        // before is cleared.
        QCOMPARE(schema.renderFlags(), 0);
    }

    void equalityIgnoresTheCells()
    {
        const ETCalendariumLayoutSchema original = schema(QStringLiteral("Wochenzeilen"));
        ETCalendariumLayoutSchema other = original;
        QDomDocument document;
        // The attributes repeat the plain fields of the original, because read() sets them anew
        // and a missing one would make the records differ. There is no offset, as it would be
        // added.
        QVERIFY(document.setContent(QStringLiteral(
            "<calendararea schema='Wochenzeilen' type='CALENDAR_ONE_WEEK_PER_ROW' gridshow='true' "
            "renderinfo='CALENDAR_RENDER_TITLE, CALENDAR_RENDER_MONTH_LONG, CALENDAR_RENDER_YEAR_LONG, "
            "CALENDAR_RENDER_DAYS_OF_WEEK'><cell type='CALENDAR_CELL_TYPE_WEEKDAY' bordersize='40'/></calendararea>")));
        other.read(ETXMLReader(), document.documentElement());
        // Shows that the cells do differ, 40 against 3 in the original; without this the equality
        // below would prove nothing.
        QCOMPARE(other.cellBorderSize(2), 40);
        QVERIFY(other == original);
        QVERIFY(!(other != original));
        // A null and an empty extra information are equal.
        other.setExtraInformation(QStringLiteral(""));
        // Makes sure that null really is compared with empty here and not empty with empty.
        QVERIFY(original.extraInformation().isNull());
        QVERIFY(other == original);
        other.setOffsetMonth(1);
        QVERIFY(other != original);
        // Back to the original before the next change, so that a single field differs at a time. A
        // leftover difference would hide a field that the comparison leaves out.
        other = original;
        other.setGridShown(false);
        QVERIFY(other != original);
        other = original;
        other.setName(QStringLiteral("wochenzeilen"));
        // The names differ only in the case of the first letter, and that is enough.
        QVERIFY(other != original);
        other = original;
        other.setAreaShape(1);
        QVERIFY(other != original);
        other = original;
        other.setRenderFlags(0);
        QVERIFY(other != original);
        other = original;
        other.setType(2);
        QVERIFY(other != original);
        other = original;
        other.setExtraInformation(QStringLiteral("x"));
        QVERIFY(other != original);
    }
};

// The moc output included below needs the complete class, so it comes after the definition.
ZELK_TEST_MAIN(TestLayoutSchema)
#include "tst_layoutschema.moc"
