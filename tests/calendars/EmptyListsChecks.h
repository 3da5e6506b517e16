// Checks shared by the test executables whose calendar files are missing or
// not well-formed: every list stays empty and every look-up fails softly.
#pragma once

#include "CalendarTestSupport.h"
#include "ETApplicationConfig.h"
#include "ETCalendariumColorSchemaListModel.h"
#include "ETCalendariumConfig.h"
#include "ETCalendariumLayoutSchemaListModel.h"
#include "ETCalendariumParameters.h"
#include "ETXMLReader.h"
#include "ZelkTest.h"

namespace EmptyListsChecks {

// The first calls of the three singletons, each from two threads at once;
// answers the warnings written meanwhile.
inline QStringList firstCallsFromTwoThreads()
{
    // Set up before the first call, so that warnings written while the lists load are caught. This
    // must run before anything else asks for one of the three singletons; otherwise they exist
    // already and the two threads no longer compete to create them.
    ZelkTest::MessageRecorder recorder;
    const auto colors = CalendarTestSupport::callFromTwoThreads<ETCalendariumColorSchemaListModel>(
        [] { return ETCalendariumColorSchemaListModel::instance(); });
    const auto layouts = CalendarTestSupport::callFromTwoThreads<ETCalendariumLayoutSchemaListModel>(
        [] { return ETCalendariumLayoutSchemaListModel::instance(); });
    const auto names = CalendarTestSupport::callFromTwoThreads<ETCalendariumConfig>(
        [] { return ETCalendariumConfig::instance(); });
    // Both threads and a later call from here must get the same object, and none may be null.
    if (!colors.first || colors.first != colors.second || colors.first != ETCalendariumColorSchemaListModel::instance()
        || !layouts.first || layouts.first != layouts.second
        || layouts.first != ETCalendariumLayoutSchemaListModel::instance() || !names.first
        || names.first != names.second || names.first != ETCalendariumConfig::instance())
        return QStringList {QStringLiteral("two singletons")};
    // A QObject belongs to the thread that creates it. Left on a worker that has ended, it would
    // get no more queued signals or events, so each singleton must belong to the application's
    // thread.
    if (colors.first->thread() != qApp->thread() || layouts.first->thread() != qApp->thread()
        || names.first->thread() != qApp->thread())
        return QStringList {QStringLiteral("singleton on a worker thread")};
    // Failures above come back through the same list as the warnings, so a caller that compares it
    // with the expected warnings sees the reason in the output.
    return recorder.warnings();
}

// A failed check returns from this helper only; the calling test is marked as failed but runs on.
inline void listsAreEmpty()
{
    ETCalendariumColorSchemaListModel* colors = ETCalendariumColorSchemaListModel::instance();
    QCOMPARE(colors->rowCount(), 0);
    QVERIFY(!colors->schema(QStringLiteral("Halb")));
    QCOMPARE(colors->indexOf(QStringLiteral("Halb")), -1);
    // An empty model has no row 0, so index(0) is invalid and data() has to answer an invalid
    // value instead of reading an entry.
    QVERIFY(!colors->data(colors->index(0), Qt::DisplayRole).isValid());
    QVERIFY(!colors->swatchBackgroundColor(0, true).isValid());
    QVERIFY(!colors->swatchTextColor(0, true).isValid());
    ETCalendariumLayoutSchemaListModel* layouts = ETCalendariumLayoutSchemaListModel::instance();
    QCOMPARE(layouts->rowCount(), 0);
    QVERIFY(!layouts->schema(QStringLiteral("Halb")));
    QVERIFY(!layouts->data(layouts->index(0), Qt::DisplayRole).isValid());
}

inline void parametersKeepTheirDefaults()
{
    ZelkTest::MessageRecorder recorder;
    ETCalendariumParameters parameters;
    QVERIFY(!parameters.setColorSchema(QStringLiteral("Halb")));
    QVERIFY(!parameters.setLayoutSchema(QStringLiteral("Halb")));
    // The whole list is compared, so there must be exactly one warning per failed look-up, the
    // colour schema first.
    QCOMPARE(recorder.warnings(),
             (QStringList {QStringLiteral("ETCalendariumParameters::readLayout: name: Halb not found !"),
                           QStringLiteral("ETCalendariumParameters::readLayout: LayoutSchemaName: Halb not found !")}));
    // The failed setters above must have left the object as constructed.
    QCOMPARE(parameters.layoutSchema().renderFlags(), 2);
    QCOMPARE(parameters.type(), 0);
    QVERIFY(!parameters.colorSchema().backgroundColor().isValid());
    QCOMPARE(parameters.cellFont(2).pixelSize(), 33);
    QCOMPARE(parameters.cellFont(2).family(), QStringLiteral("Arial"));
    QVERIFY(!parameters.drawsBorder(2, true));

    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<calendararea colorschema='Halb' layoutschema='Halb'/>")));
    ETCalendariumParameters read;
    // The XML itself has just been parsed successfully, so it is the unknown schema names that
    // make read() answer false.
    QVERIFY(!read.read(ETXMLReader(), document.documentElement()));
    const ETCalendariumParameters fromProject(QStringLiteral("CALENDAR_YEAR"), QString(), 0, QStringLiteral("Halb"),
                                              QStringLiteral("Halb"), 0, QString());
    // The type comes from the text CALENDAR_YEAR and not from a layout schema, so it is 6 even
    // though "Halb" is not found.
    QCOMPARE(fromProject.type(), 6);
}

inline void namesAreTheDefaults()
{
    ETApplicationConfig::instance()->setLocale(QLocale(QStringLiteral("de_DE")));
    const ETCalendariumConfig* config = ETCalendariumConfig::instance();
    QCOMPARE(config->weekLabel(), QStringLiteral("KW"));
    // Names that were not loaded give a placeholder, long or short, and not an empty text.
    QCOMPARE(config->dayName(1), QStringLiteral("unknown"));
    QCOMPARE(config->shortDayName(1), QStringLiteral("nn"));
    QCOMPARE(config->monthName(12), QStringLiteral("unknown"));
    QCOMPARE(config->shortMonthName(12), QStringLiteral("nn"));
}

} // namespace EmptyListsChecks
