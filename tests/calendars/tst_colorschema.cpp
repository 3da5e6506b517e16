/*
 * Checks the names, cell colours, area colours and swatches that colour schemas give once read
 * from the test file calendar_schema.xml. The slots that look up schemas by name share the list
 * model's one instance, which reads the file on the first call, so the fixtures are set up first
 * and the two-thread test runs ahead of the rest. Table tests come in pairs: a _data slot fills
 * the rows, and the slot of the same name runs once per row and compares colours as the text
 * describe() makes of them. One test asks through ETCalendariumParameters, and the last reads an
 * element from a string.
 */
#include "CalendarTestSupport.h"
#include "ETCalendariumColorSchema.h"
#include "ETCalendariumColorSchemaListModel.h"
#include "ETCalendariumParameters.h"
#include "ETXMLReader.h"
#include "ZelkTest.h"

using CalendarTestSupport::describe;

// The colour schemas of the test schema file and their swatches.
class TestColorSchema : public QObject
{
    Q_OBJECT

    static const ETCalendariumColorSchema& schema(const QString& name)
    {
        // Static because a reference to it is returned. An unknown name does not fail here but
        // gives this unset record, whose answers may look like those of a real schema; a test that
        // must tell the two apart compares name() as well.
        static const ETCalendariumColorSchema none;
        const ETCalendariumColorSchema* found = ETCalendariumColorSchemaListModel::instance()->schema(name);
        return found ? *found : none;
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs this slot before the others and skips them when it fails, so no test runs
        // without the fixtures.
        QVERIFY(CalendarTestSupport::useFixtures());
    }

    // Runs first: two threads ask for the list at once; it is read once (the
    // file's one nameless schema is reported once) and belongs to the GUI thread.
    void firstCallsFromTwoThreadsReadTheFileOnce()
    {
        // Has to exist before the first instance() call: the message comes while the file is read,
        // and a recorder made later would count 0.
        ZelkTest::MessageRecorder recorder;
        const auto got = CalendarTestSupport::callFromTwoThreads<ETCalendariumColorSchemaListModel>(
            [] { return ETCalendariumColorSchemaListModel::instance(); });
        // Two null pointers would also compare equal, and thread() is called on this pointer
        // below.
        QVERIFY(got.first);
        QCOMPARE(got.first, got.second);
        QCOMPARE(got.first, ETCalendariumColorSchemaListModel::instance());
        // A QObject belongs to the thread that creates it unless it is moved, so a model first
        // asked for on a worker thread would otherwise stay tied to a thread that ends.
        QCOMPARE(got.first->thread(), qApp->thread());
        // A count of 2 would mean that both threads read the file, 0 that it was read before the
        // recorder started or that the nameless schema went unreported.
        QCOMPARE(recorder.count(QStringLiteral("Namenloses Schema in calendar_schema.xml")), 1);
    }

    void listHoldsTheNamedSchemasInFileOrder()
    {
        const ETCalendariumColorSchemaListModel* model = ETCalendariumColorSchemaListModel::instance();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->data(model->index(row), Qt::DisplayRole).toString();
        // Blank and missing names, other element names and deeper levels give
        // no schema; the repeated "Doppelt" keeps its first place.
        const QStringList expected {
            QStringLiteral("Ohne Zellen"), QStringLiteral("Meeresblau"), QStringLiteral("Nur Hintergrund"),
            QStringLiteral("Nur gerade"), QStringLiteral("Doppelt"), QStringLiteral("Grau"),
            QStringLiteral("Rot und Blau"), QStringLiteral("Durchsichtige Woche"), QStringLiteral("Weiss auf nichts"),
            QStringLiteral("Gleichfarbig"), QStringLiteral("Unbekannte Zelle"), QStringLiteral("Sonde")};
        QCOMPARE(names, expected);
        // A flat list has no children; rows under a valid index would make a tree view show the
        // list again below each entry.
        QCOMPARE(model->rowCount(model->index(0)), 0);
    }

    // -1 stands for a name that is not in the list. The 5 for "Grau" is its place in file order
    // counted from 0, so a named schema put before it in the fixture shifts this number.
    void lookUpIsExactAndCaseSensitive_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::newRow("exact") << QStringLiteral("Grau") << 5;
        QTest::newRow("other case") << QStringLiteral("grau") << -1;
        // Reading simplifies a name, but the look-up takes it as given, so one blank at the end is
        // enough to miss.
        QTest::newRow("blank added") << QStringLiteral("Grau ") << -1;
        QTest::newRow("too deep in the file") << QStringLiteral("Zu tief") << -1;
        QTest::newRow("element name misspelt") << QStringLiteral("Falsche Schreibung") << -1;
        QTest::newRow("empty") << QString() << -1;
    }

    void lookUpIsExactAndCaseSensitive()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        const ETCalendariumColorSchemaListModel* model = ETCalendariumColorSchemaListModel::instance();
        QCOMPARE(model->indexOf(name), row);
        // Both look-ups have to agree: schema() gives a pointer exactly where indexOf() gives a
        // row.
        QCOMPARE(model->schema(name) != nullptr, row >= 0);
        if (row >= 0)
            QCOMPARE(model->schema(name)->name(), name);
    }

    // Type 0 is where unknown cell types are filed, and 17 lies one past the types 1 to 16 of the
    // probe schema, so the defaults are checked at both edges too.
    void schemaWithoutCellsAnswersWhiteAndBlack()
    {
        const ETCalendariumColorSchema& plain = schema(QStringLiteral("Ohne Zellen"));
        QCOMPARE(plain.name(), QStringLiteral("Ohne Zellen"));
        for (int type = 0; type <= 17; ++type) {
            for (const bool even : {true, false}) {
                // Names the type and parity in the failure message; the bare expression would not
                // tell which turn of the loops failed.
                const QByteArray where = QByteArray::number(type) + (even ? " even" : " odd");
                QVERIFY2(plain.backgroundColor(type, even) == QColor(Qt::white), where);
                QVERIFY2(plain.borderColor(type, even) == QColor(Qt::black), where);
                QVERIFY2(plain.textColor(type, even) == QColor(Qt::black), where);
            }
        }
    }

    // Expected colours are texts with alpha first, as in "#ff112233", or "invalid/" and the alpha.
    // This keeps an invalid colour with alpha 0 apart from one with alpha 255 and from the valid
    // "#00000000".
    void cellColors_data()
    {
        QTest::addColumn<QString>("schemaName");
        QTest::addColumn<int>("cellType");
        QTest::addColumn<bool>("even");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("border");
        QTest::addColumn<QString>("text");
        const QString transparent = QStringLiteral("invalid/0");
        QTest::newRow("bgcolor alone, even") << "Nur Hintergrund" << 2 << true << "#ff112233" << transparent << transparent;
        QTest::newRow("bgcolor alone, odd") << "Nur Hintergrund" << 2 << false << "#ff112233" << transparent << transparent;
        QTest::newRow("bgcoloreven alone, even") << "Nur gerade" << 2 << true << "#ff445566" << "#ff010203" << transparent;
        // The common border colour fills in the even one, the odd one is its
        // own; a text that is no colour leaves both parities transparent.
        QTest::newRow("bgcoloreven alone, odd") << "Nur gerade" << 2 << false << transparent << "#ff040506" << transparent;
        // Type 2 stands only in the first "Doppelt" and keeps its colour, type 3 takes the colour
        // of the repeat, and type 4 comes from the repeat alone.
        QTest::newRow("cells of a repeat merged: first") << "Doppelt" << 2 << true << "#ff101010" << transparent << transparent;
        QTest::newRow("cells of a repeat merged: replaced") << "Doppelt" << 3 << false << "#ff303030" << transparent << transparent;
        QTest::newRow("cells of a repeat merged: added") << "Doppelt" << 4 << true << "#ff404040" << transparent << transparent;
        QTest::newRow("unknown cell type filed under 0, later wins") << "Unbekannte Zelle" << 0 << true << "#ff654321"
                                                                    << transparent << transparent;
        QTest::newRow("unknown cell type is no weekday") << "Unbekannte Zelle" << 2 << true << "#ffffffff"
                                                        << "#ff000000" << "#ff000000";
        // The keyword gives a valid colour with alpha 0, while the border that is not given is
        // invalid with alpha 0.
        QTest::newRow("transparent keyword") << "Weiss auf nichts" << 2 << true << "#00000000" << transparent
                                             << "#ffffffff";
        QTest::newRow("cell type names in any case") << "Nur Hintergrund" << 2 << true << "#ff112233" << transparent
                                                    << transparent;
        // The probe schema has one colour per cell type, parity and role.
        for (int type = 1; type <= 16; ++type) {
            for (const bool even : {true, false}) {
                // Red carries the type, green the role and parity. Type 2, odd, border: red 0x10 +
                // 2 = 0x12, green 0x60 + 0x10 = 0x70, so "#ff127080". No two combinations share a
                // colour, so a mix-up of type, parity or role shows.
                const auto colour = [&](int green) {
                    return QStringLiteral("#ff%1%2%3").arg(0x10 + type, 2, 16, QLatin1Char('0'))
                        .arg(green + (even ? 0 : 0x10), 2, 16, QLatin1Char('0'))
                        .arg(0x80, 2, 16, QLatin1Char('0'));
                };
                QTest::addRow("probe %d %s", type, even ? "even" : "odd")
                    << "Sonde" << type << even << colour(0x40) << colour(0x60) << colour(0x80);
            }
        }
    }

    void cellColors()
    {
        QFETCH(QString, schemaName);
        QFETCH(int, cellType);
        QFETCH(bool, even);
        const ETCalendariumColorSchema& found = schema(schemaName);
        // Fails for a schema that was not found, before the defaults of the fallback record are
        // compared.
        QCOMPARE(found.name(), schemaName);
        // QTEST fetches the expected value from the named column itself, so the three colour
        // columns need no QFETCH.
        QTEST(describe(found.backgroundColor(cellType, even)), "background");
        QTEST(describe(found.borderColor(cellType, even)), "border");
        QTEST(describe(found.textColor(cellType, even)), "text");
    }

    void areaColors_data()
    {
        QTest::addColumn<QString>("schemaName");
        QTest::addColumn<QString>("outline");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("background");
        QTest::newRow("all given") << "Meeresblau" << "#ff003366" << "#ff6699cc" << "#ffe0f0ff";
        // Absent outline and background are transparent, an absent grid
        // colour is invalid with the normal alpha.
        QTest::newRow("none given") << "Nur Hintergrund" << "invalid/0" << "invalid/255" << "invalid/0";
        // Cells of a repeated schema are merged, but its area colours are not: grid and background
        // equal those of a schema that gives none.
        QTest::newRow("repeat sets them anew") << "Doppelt" << "#ff00ffff" << "invalid/255" << "invalid/0";
    }

    void areaColors()
    {
        QFETCH(QString, schemaName);
        const ETCalendariumColorSchema& found = schema(schemaName);
        QTEST(describe(found.outlineColor()), "outline");
        QTEST(describe(found.gridColor()), "grid");
        // Without arguments this is the background of the whole area, not that of a cell.
        QTEST(describe(found.backgroundColor()), "background");
    }

    void backgroundOfOneParityOnly()
    {
        ETCalendariumParameters parameters;
        // Has to succeed, or the checks below would ask a different schema.
        QVERIFY(parameters.setColorSchema(QStringLiteral("Nur gerade")));
        QVERIFY(parameters.hasBackground(2, true));
        QVERIFY(!parameters.hasBackground(2, false));
        // A cell type without entry has a white background.
        QVERIFY(parameters.hasBackground(9, false));
        // The same object changes its schema, so cell type 2, even, has to go from true above to
        // false below.
        QVERIFY(parameters.setColorSchema(QStringLiteral("Weiss auf nichts")));
        // "#00000000" is a valid colour, yet with alpha 0 it does not count as a background.
        QVERIFY(!parameters.hasBackground(2, true));
    }

    void representativeColor_data()
    {
        QTest::addColumn<QString>("schemaName");
        QTest::addColumn<QColor>("expected");
        // Gray is the answer when no real colour is left to average, since white, black and grays
        // drop out.
        QTest::newRow("white, black and gray only") << "Grau" << QColor(Qt::gray);
        QTest::newRow("white background, black outline") << "Ohne Zellen" << QColor(Qt::gray);
        // The mean of red and blue by channel, with the fraction cut off: 255 / 2 gives 127.
        QTest::newRow("red background, blue outline") << "Rot und Blau" << QColor(127, 0, 127);
        // The colour of both parities counts twice; the inverse of the
        // transparent text is white and drops out.
        QTest::newRow("one coloured cell") << "Nur Hintergrund" << QColor(0x11, 0x22, 0x33);
        // The weekday colour #101010 is a gray and drops out, which leaves the outline #00ffff.
        QTest::newRow("outline of the repeat") << "Doppelt" << QColor(0, 255, 255);
        // Inverse of white text is black (dropped); the transparent weekday
        // background is invalid, the day-of-week green counts twice.
        QTest::newRow("transparent weekday") << "Durchsichtige Woche" << QColor(0, 0xaa, 0);
    }

    void representativeColor()
    {
        QFETCH(QString, schemaName);
        QFETCH(QColor, expected);
        const QColor color = schema(schemaName).representativeColor();
        QCOMPARE(describe(color), describe(expected));
    }

    void swatches_data()
    {
        QTest::addColumn<QString>("schemaName");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("weekday colours") << "Meeresblau" << "#ffcce0ff" << "#ff001133" << false;
        QTest::newRow("no weekday entry") << "Ohne Zellen" << "#ffffffff" << "#ff000000" << false;
        QTest::newRow("transparent weekday shows the day of week") << "Durchsichtige Woche" << "#ff00aa00"
                                                                   << "#ffffffff" << false;
        // The schema's own text is white, as cellColors_data() shows. Where that text would not
        // stand out, the foreground role gives black instead and swatchTextHidden() is true.
        QTest::newRow("white text on a transparent swatch") << "Weiss auf nichts" << "invalid/0" << "#ff000000" << true;
        QTest::newRow("text as the background") << "Gleichfarbig" << "#ff336699" << "#ff000000" << true;
    }

    void swatches()
    {
        QFETCH(QString, schemaName);
        QFETCH(bool, hidden);
        const ETCalendariumColorSchemaListModel* model = ETCalendariumColorSchemaListModel::instance();
        const int row = model->indexOf(schemaName);
        // Stops at an unknown name, since row -1 gives no index to ask for colours.
        QVERIFY(row >= 0);
        const QModelIndex index = model->index(row);
        QTEST(describe(model->data(index, Qt::BackgroundRole).value<QColor>()), "background");
        QTEST(describe(model->data(index, Qt::ForegroundRole).value<QColor>()), "foreground");
        QCOMPARE(model->swatchTextHidden(row, true), hidden);
    }

    void dataAnswersOnlyItsRolesAndRows()
    {
        ETCalendariumColorSchemaListModel* model = ETCalendariumColorSchemaListModel::instance();
        const QModelIndex first = model->index(0);
        // The numbers are Qt's item roles: 0 display, 2 edit, 8 background, 9 foreground.
        QCOMPARE(model->data(first, 0).toString(), QStringLiteral("Ohne Zellen"));
        QCOMPARE(model->data(first, 2).toString(), QStringLiteral("Ohne Zellen"));
        QCOMPARE(model->data(first, 8).typeId(), QMetaType::QColor);
        QCOMPARE(model->data(first, 9).typeId(), QMetaType::QColor);
        // Views ask for these roles unasked, and an invalid value leaves them at their default; a
        // valid one for role 10, say, would draw a check box.
        for (const int role : {1, 3, 4, 5, 6, 7, 10, int(Qt::UserRole)})
            QVERIFY2(!model->data(first, role).isValid(), QByteArray::number(role));
        QVERIFY(!model->data(QModelIndex(), 0).isValid());
        // Rows count from 0, so rowCount() is the first row that does not exist.
        QVERIFY(!model->data(model->index(model->rowCount()), 0).isValid());
        QVERIFY(!model->data(model->index(-1, 0), 0).isValid());
    }

    void readingSimplifiesTheName()
    {
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral("<calendararea schema='  Viel \t  Raum ' gridcolor='#zzzzzz'/>")));
        // A record of its own, read directly, so neither the schema file nor the list plays a
        // part.
        ETCalendariumColorSchema read;
        read.read(ETXMLReader(), document.documentElement());
        QCOMPARE(read.name(), QStringLiteral("Viel Raum"));
        // A grid colour that is no colour is invalid with the normal alpha.
        QCOMPARE(describe(read.gridColor()), QStringLiteral("invalid/255"));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, or the
// program does not link.
ZELK_TEST_MAIN(TestColorSchema)
#include "tst_colorschema.moc"
