/*
 * Checks the calendar resource files themselves and what the application's models make of them.
 * Some tests read the XML directly through root and compare its words with the enum registry; the
 * others go through the shared colour, layout and name objects. The resource folder has to be set
 * before the first of these objects is asked for, which initTestCase does. Qt Test runs the slots
 * in the order of their declaration, and the test for warnings relies on being the first to touch
 * the shared objects.
 */
#include "CalendarTestSupport.h"
#include "ETApplicationConfig.h"
#include "ETCalendariumColorSchemaListModel.h"
#include "ETCalendariumConfig.h"
#include "ETCalendariumLayoutSchemaListModel.h"
#include "ETCalendariumParameters.h"
#include "ETEnumRegistry.h"
#include "ETXMLFileReaders.h"
#include "ETXMLReader.h"
#include "ZelkTest.h"

#include <QSet>

// The calendar files of the demo edition.
class TestShippedCalendarResources : public QObject
{
    Q_OBJECT

    static QDomElement root(const QString& name)
    {
        // A file that fails to parse gives a null element. Callers must test for it, because a
        // loop over the children of a null element runs zero times and would pass.
        bool parsed = false;
        const QDomElement element = readXmlFile(QFileInfo(ZelkTest::sourceResourcesDir() + QLatin1Char('/') + name), &parsed);
        return parsed ? element : QDomElement();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void filesAreReadWithoutWarnings()
    {
        // The recorder has to exist before the first instance() call, since it can catch only
        // messages that are sent during its lifetime.
        ZelkTest::MessageRecorder recorder;
        QVERIFY(ETCalendariumColorSchemaListModel::instance()->rowCount() >= 5);
        QVERIFY(ETCalendariumLayoutSchemaListModel::instance()->rowCount() >= 8);
        // Called just for the messages it may cause; the result is not needed.
        ETCalendariumConfig::instance();
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join(QLatin1Char('\n'))));
    }

    // Every word of the files names a row of its table: a misspelt word would
    // silently count as 0.
    void everyWordIsKnown()
    {
        const ETEnumRegistry* registry = ETEnumRegistry::instance();
        const QDomElement layouts = root(QStringLiteral("calendar_layout.xml"));
        QVERIFY(!layouts.isNull());
        for (QDomElement area = layouts.firstChildElement(QStringLiteral("calendararea")); !area.isNull();
             area = area.nextSiblingElement(QStringLiteral("calendararea"))) {
            const QString name = area.attribute(QStringLiteral("schema"));
            QVERIFY2(registry->calendariumLayoutFromString(area.attribute(QStringLiteral("type"))) != 0, qPrintable(name));
            // The words are looked up one at a time. In a combined lookup the known words would
            // make the result nonzero and hide a misspelt one. A missing attribute still yields
            // one empty word, which is looked up like the others.
            for (const QString& flag : area.attribute(QStringLiteral("renderinfo")).split(QStringLiteral(", ")))
                QVERIFY2(registry->calendariumRenderFlagsFromString(flag) != 0, qPrintable(name + QLatin1Char(' ') + flag));
            for (QDomElement cell = area.firstChildElement(QStringLiteral("cell")); !cell.isNull();
                 cell = cell.nextSiblingElement(QStringLiteral("cell"))) {
                QVERIFY2(registry->calendariumCellTypeFromString(cell.attribute(QStringLiteral("type"))) != 0,
                         qPrintable(name));
                const QString sides = cell.attribute(QStringLiteral("bordertype"));
                // CALENDAR_BORDER_NONE is accepted by its name, so its value may be 0 without
                // being taken for an unknown word.
                QVERIFY2(sides == QLatin1String("CALENDAR_BORDER_NONE") || registry->calendariumBordersFromString(sides) != 0,
                         qPrintable(name + QLatin1Char(' ') + sides));
            }
        }
        const QDomElement schemas = root(QStringLiteral("calendar_schema.xml"));
        QVERIFY(!schemas.isNull());
        for (QDomElement area = schemas.firstChildElement(QStringLiteral("calendararea")); !area.isNull();
             area = area.nextSiblingElement(QStringLiteral("calendararea"))) {
            for (QDomElement cell = area.firstChildElement(QStringLiteral("cell")); !cell.isNull();
                 cell = cell.nextSiblingElement(QStringLiteral("cell"))) {
                QVERIFY(registry->calendariumCellTypeFromString(cell.attribute(QStringLiteral("type"))) != 0);
                const QDomNamedNodeMap attributes = cell.attributes();
                for (int i = 0; i < attributes.count(); ++i) {
                    // The colour attributes are found by their ending, which is compared with
                    // regard to case. Only the notation is tested: a fully transparent colour is
                    // valid and passes, an empty value is not and fails.
                    if (attributes.item(i).nodeName().endsWith(QLatin1String("color")))
                        QVERIFY2(QColor::fromString(attributes.item(i).nodeValue()).isValid(),
                                 qPrintable(attributes.item(i).nodeValue()));
                }
            }
        }
    }

    void colourSchemasHaveGermanNamesAndVisibleSwatches()
    {
        const ETCalendariumColorSchemaListModel* model = ETCalendariumColorSchemaListModel::instance();
        QVERIFY(model->schema(QStringLiteral("Klassisch")));
        QVERIFY(model->schema(QStringLiteral("Meeresblau")));
        int transparentWeekdays = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString name = model->data(model->index(row)).toString();
            // Looks the schema up again by the name that the model shows, so a name that does not
            // lead back to a schema fails here.
            const ETCalendariumColorSchema* schema = model->schema(name);
            QVERIFY2(schema, qPrintable(name));
            // Counts the schemas whose own background is fully transparent. For these the swatch
            // cannot simply show the schema's colour, as the check below wants a visible one.
            if (schema->backgroundColor(2, true).alpha() == 0)
                ++transparentWeekdays;
            // Every swatch has a visible background and readable text.
            QVERIFY2(model->swatchBackgroundColor(row, true).alpha() != 0, qPrintable(name));
            QVERIFY2(!model->swatchTextHidden(row, true), qPrintable(name));
        }
        // At least one such schema must exist, or the swatch check above would never have met the
        // difficult case.
        QVERIFY(transparentWeekdays >= 1);
    }

    void oneLayoutSchemaPerCalendarType()
    {
        const ETCalendariumLayoutSchemaListModel* model = ETCalendariumLayoutSchemaListModel::instance();
        QSet<int> types;
        for (int row = 0; row < model->rowCount(); ++row) {
            const ETCalendariumLayoutSchema* schema = model->schema(model->data(model->index(row)).toString());
            QVERIFY(schema);
            QVERIFY2(schema->renderFlags() != 0, qPrintable(schema->name()));
            // A set ignores repeats, so several schemas may share a type. A type that no schema
            // covers, or one outside 1 to 8, makes the comparison below fail.
            types.insert(schema->type());
        }
        // The extra parentheses keep the preprocessor from splitting the list at its commas into
        // further macro arguments.
        QCOMPARE(types, (QSet<int> {1, 2, 3, 4, 5, 6, 7, 8}));
    }

    void everySchemaCombinationReadsBack()
    {
        const ETCalendariumColorSchemaListModel* colors = ETCalendariumColorSchemaListModel::instance();
        const ETCalendariumLayoutSchemaListModel* layouts = ETCalendariumLayoutSchemaListModel::instance();
        // Listens during all the combinations, at least 5 x 8 = 40 by the row counts demanded
        // above, and is evaluated once after the loops.
        ZelkTest::MessageRecorder recorder;
        for (int c = 0; c < colors->rowCount(); ++c) {
            for (int l = 0; l < layouts->rowCount(); ++l) {
                // Both objects are new for each pair, so no setting can carry over from the pair
                // before and hide a value that was not saved.
                ETCalendariumParameters parameters;
                QVERIFY(parameters.setColorSchema(colors->data(colors->index(c)).toString()));
                QVERIFY(parameters.setLayoutSchema(layouts->data(layouts->index(l)).toString()));
                QDomDocument document;
                QDomElement area = document.createElement(QStringLiteral("calendararea"));
                // The element is filled and read back in memory, without a file and without being
                // attached to the document.
                parameters.save(document, area);
                ETCalendariumParameters back;
                QVERIFY(back.read(ETXMLReader(), area));
                QVERIFY(back == parameters);
            }
        }
        QVERIFY(recorder.warnings().isEmpty());
    }

    void names_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("weekLabel");
        QTest::addColumn<QString>("monday");
        QTest::addColumn<QString>("january");
        QTest::addColumn<QString>("december");
        QTest::newRow("de_DE") << "de_DE" << "KW" << "Montag" << "Januar" << "Dezember";
        // Austria is the row that differs within German: January is Jänner there, so a lookup by
        // language alone would fail.
        QTest::newRow("de_AT") << "de_AT" << "KW" << "Montag" << "Jänner" << "Dezember";
        QTest::newRow("de_CH") << "de_CH" << "KW" << "Montag" << "Januar" << "Dezember";
        QTest::newRow("en_GB") << "en_GB" << "CW" << "Monday" << "January" << "December";
        QTest::newRow("en_US") << "en_US" << "CW" << "Monday" << "January" << "December";
    }

    void names()
    {
        QFETCH(QString, locale);
        // The locale is not set back, so a test added after this one would start with the locale
        // of the last row, en_US.
        ETApplicationConfig::instance()->setLocale(QLocale(locale));
        const ETCalendariumConfig* config = ETCalendariumConfig::instance();
        // QTEST fetches the expected value from the named column itself, which is why only the
        // locale is fetched above.
        QTEST(config->weekLabel(), "weekLabel");
        QTEST(config->dayName(1), "monday");
        QTEST(config->monthName(1), "january");
        QTEST(config->monthName(12), "december");
        // Days count from 1 for Monday to 7, months from 1 to 12. The loops go through the long
        // and short names and reject the placeholder texts, so a gap in the middle of a list is
        // noticed too.
        for (int day = 1; day <= 7; ++day) {
            QVERIFY(config->dayName(day) != QLatin1String("unknown"));
            QVERIFY(config->shortDayName(day) != QLatin1String("nn"));
        }
        for (int month = 1; month <= 12; ++month) {
            QVERIFY(config->monthName(month) != QLatin1String("unknown"));
            QVERIFY(config->shortMonthName(month) != QLatin1String("nn"));
        }
    }
};

ZELK_TEST_MAIN(TestShippedCalendarResources)
#include "tst_shippedresources.moc"
