/*
 * Draws calendar areas into a recording paint device and checks the recorded rectangles and texts.
 * Each test builds an area from a small XML element made by layout(), lets record() draw one date
 * into a rectangle, and then finds cells through fillsOf(), which looks for the fill colour
 * belonging to a cell type. The colours must therefore differ between types and agree with the
 * renderer fixtures, which initTestCase loads before anything is drawn.
 */
#include "ETEnumRegistryTypes.h"
#include "RendererTestSupport.h"

#include <algorithm>

using namespace RendererTestSupport;

// The day-list, one-row, year, year-only and month-only layouts, recorded as drawn.
class TestOtherLayouts : public QObject
{
    Q_OBJECT

    static QString layout(int type, int flags, const QString& extra = QString())
    {
        // Each arg call replaces the lowest marker left. The free text comes last, so a percent
        // sign in it cannot be taken for the place of a number.
        return QStringLiteral("<calendararea typenumber=\"%1\" flags=\"%2\" extrainformation=\"%3\"/>")
            .arg(type)
            .arg(flags)
            .arg(extra);
    }
    static QColor probe(int cellType, bool even)
    {
        // Type and parity together give a distinct colour: type 2 is (0x12, 0x40, 0x80) when even
        // and (0x12, 0x50, 0x80) when odd.
        return QColor(0x10 + cellType, even ? 0x40 : 0x50, 0x80);
    }
    static QList<QRectF> fillsOf(const RecordingEngine& drawn, std::initializer_list<int> types)
    {
        // The result is grouped by type and then by parity, even before odd, and not by position.
        // Tests that compare neighbours have to sort it first.
        QList<QRectF> result;
        for (int type : types)
            for (bool even : {true, false})
                result += drawn.fillsIn(probe(type, even));
        return result;
    }

private slots:
    void initTestCase() { QVERIFY(useRendererFixtures()); }

    void noteColumns_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("columns");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("12 is clamped to 10") << "12" << 10;
        QTest::newRow("10") << "10" << 10;
        // Text that is no number and a negative count both mean no note columns, the same as empty
        // extra information.
        QTest::newRow("no number") << "x" << 0;
        QTest::newRow("negative") << "-2" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void noteColumns()
    {
        QFETCH(QString, extra);
        QFETCH(int, columns);
        auto area = areaWith(parametersFrom(layout(4, 0, extra)));
        RecordingDevice device(QSize(1000, 900));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 1000, 900), QDate(2009, 6, 1));
        // June 2009: 30 days, each with its day cell and the note cells of its type.
        const QList<QRectF> cells = fillsOf(drawn, {2, 3, 4});
        // With 3 columns this is 30 * 4 = 120 cells; with 12, clamped to 10, it is 30 * 11 = 330.
        QCOMPARE(cells.size(), 30 * (1 + columns));
        if (columns > 0) {
            // The notes of one row are equally wide and end at the rectangle's right edge.
            QList<QRectF> firstRow;
            // Any row will do, so the one holding the first recorded cell is taken; its cells
            // share the same top edge.
            for (const QRectF& cell : cells) {
                if (cell.y() == cells.first().y())
                    firstRow.append(cell);
            }
            // After sorting by x the day cell is at index 0 and the notes follow from index 1,
            // which is why the widths are compared from index 2 on.
            std::sort(firstRow.begin(), firstRow.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
            QCOMPARE(firstRow.size(), 1 + columns);
            for (int i = 2; i <= columns; ++i)
                QCOMPARE(firstRow.at(i).width(), firstRow.at(1).width());
            // The edge is 999 for a rectangle 1000 wide, as QRect::right() counts it (left + width
            // - 1). The one-row layout further down reaches the full width instead.
            QCOMPARE(firstRow.last().right(), 999.0);
        }
        auto without = areaWith(parametersFrom(layout(4, 0)));
        // A note column adds 20 to the preferred width: 3 columns add 60, and 12 add 200 because
        // the clamping applies here too.
        QCOMPARE(area->preferredSize().width() - without->preferredSize().width(), 20 * columns);
        QCOMPARE(area->preferredSize().height(), without->preferredSize().height());
    }

    // A month beginning on a Sunday: the first week block is one day high,
    // framed but without a label that would not fit.
    void oneDayWeekBlock()
    {
        auto area = areaWith(parametersFrom(layout(4, CALENDAR_RENDER_WEEK_OF_YEAR)));
        RecordingDevice device(QSize(600, 2000));
        // March 2009 begins on a Sunday of week 9.
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 600, 2000), QDate(2009, 3, 1));
        QList<QRectF> blocks = fillsOf(drawn, {14});
        // fillsOf returns the even blocks before the odd ones, so the weeks have to be brought
        // back into order from top to bottom.
        std::sort(blocks.begin(), blocks.end(), [](const QRectF& a, const QRectF& b) { return a.y() < b.y(); });
        // Weeks 9 to 14: six blocks.
        QCOMPARE(blocks.size(), 6);
        const QList<QRectF> days = fillsOf(drawn, {2, 3, 4});
        // The topmost day cell is 1 March. It is searched for because the list starts with
        // whichever type and parity came first.
        QRectF firstDay = days.first();
        for (const QRectF& day : days) {
            if (day.y() < firstDay.y())
                firstDay = day;
        }
        // The week ends on that Sunday, so the block must cover exactly this one day cell.
        QCOMPARE(blocks.first().y(), firstDay.y());
        QCOMPARE(blocks.first().height(), firstDay.height());
        QCOMPARE(blocks.first().x(), 0.0);
        const QStringList texts = drawn.textList();
        // Week 14 holds only the 30th and 31st: too short for its label as well.
        QVERIFY(!texts.contains(QStringLiteral("KW 9")));
        QVERIFY(!texts.contains(QStringLiteral("KW 14")));
        // Weeks 10 to 13 are complete, 2 to 29 March, and their blocks are seven days high.
        for (int week = 10; week <= 13; ++week)
            QVERIFY2(texts.contains(QStringLiteral("KW %1").arg(week)), qPrintable(texts.join(QLatin1Char(','))));
        // The labels are turned a quarter to the left.
        for (const DrawnText& text : drawn.texts) {
            // A rotation by -90 degrees has the sine -1 in m12; an upright text would have 0
            // there.
            if (text.text.startsWith(QLatin1String("KW")))
                QVERIFY(qFuzzyCompare(text.transform.m12(), -1.0));
        }
        // Day numbers follow the week column.
        QCOMPARE(firstDay.x(), blocks.first().width());
    }

    void withoutWeekColumnDaysStartAtTheLeft()
    {
        auto area = areaWith(parametersFrom(layout(4, CALENDAR_RENDER_DAYS_OF_WEEK)));
        RecordingDevice device(QSize(600, 2000));
        // The rectangle starts at (20, 10) and not at the origin, so days at x = 20 show that the
        // offset is respected and no room is left for a week column.
        const RecordingEngine& drawn = record(device, area.get(), QRect(20, 10, 580, 1990), QDate(2009, 3, 1));
        QVERIFY(fillsOf(drawn, {14}).isEmpty());
        const QList<QRectF> days = fillsOf(drawn, {2, 3, 4});
        // No extra information is given, so there are no note cells and the count is that of the
        // days alone.
        QCOMPARE(days.size(), 31);
        for (const QRectF& day : days)
            QCOMPARE(day.x(), 20.0);
        // Names beside the days, Monday to Sunday.
        QCOMPARE(fillsOf(drawn, {9, 10, 11}).size(), 31);
        QVERIFY(drawn.textList().contains(QStringLiteral("Sonntag")));
        QVERIFY(drawn.textList().contains(QStringLiteral(" 31 ")));
    }

    void oneRowFillsTheWidth_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("width");
        // None of the three widths can be divided evenly by the number of days: 1000 / 28, 997 /
        // 31 and 1231 / 31 all leave a remainder that must not show as a gap at the right.
        QTest::newRow("February 2010") << QDate(2010, 2, 1) << 1000;
        QTest::newRow("March 2009") << QDate(2009, 3, 1) << 997;
        QTest::newRow("May 2009, odd width") << QDate(2009, 5, 1) << 1231;
    }
    void oneRowFillsTheWidth()
    {
        QFETCH(QDate, month);
        QFETCH(int, width);
        auto area = areaWith(parametersFrom(layout(8, CALENDAR_RENDER_DAYS_OF_WEEK | CALENDAR_RENDER_TITLE)));
        // The device is 10 pixels wider than the drawn rectangle, so the right edge checked below
        // is that of the area and not of the device.
        RecordingDevice device(QSize(width + 10, 200));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, width, 200), month);
        QList<QRectF> days = fillsOf(drawn, {2, 3, 4});
        QCOMPARE(days.size(), month.daysInMonth());
        std::sort(days.begin(), days.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
        QCOMPARE(days.first().x(), 0.0);
        QVERIFY(qFuzzyCompare(days.last().right(), double(width)));
        // Each day starts where the one before it ends, without gap or overlap.
        for (int i = 1; i < days.size(); ++i)
            QVERIFY(qFuzzyCompare(days.at(i).x(), days.at(i - 1).right()));
        // Heads above every day, title above all; the day row reaches the bottom.
        QCOMPARE(fillsOf(drawn, {9, 10, 11}).size(), month.daysInMonth());
        QCOMPARE(fillsOf(drawn, {1}).size(), 1);
        QCOMPARE(days.first().bottom(), 200.0);
    }

    void yearNumberAndName_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("numberCell");
        QTest::addColumn<QString>("nameCell");
        // 1 January 2009 is a Thursday.
        QTest::newRow("number first") << "" << " 1 " << "  Do";
        // The padding belongs to the position and not to the content: the first cell has a space
        // on both sides, the second has two in front.
        QTest::newRow("swapped by any extra information") << "x" << " Do " << "  1";
    }
    void yearNumberAndName()
    {
        QFETCH(QString, extra);
        QFETCH(QString, numberCell);
        QFETCH(QString, nameCell);
        auto area = areaWith(parametersFrom(layout(6, 0, extra)));
        RecordingDevice device(QSize(2400, 1200));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 2400, 1200), QDate(2009, 1, 1));
        const QStringList texts = drawn.textList();
        // indexOf gives the first hit in drawing order, and that must be 1 January. Its partner
        // cell has to be the very next text drawn.
        const int number = texts.indexOf(numberCell);
        QVERIFY2(number >= 0, qPrintable(texts.mid(0, 8).join(QLatin1Char('|'))));
        QCOMPARE(texts.at(number + 1), nameCell);
        // Twelve month headers, January to December.
        QVERIFY(texts.contains(QStringLiteral("Januar")));
        QVERIFY(texts.contains(QStringLiteral("Dezember")));
        // Short months leave empty slots: 3 in February 2009, none in January.
        QCOMPARE(fillsOf(drawn, {7}).size(), 3 + 1 + 1 + 1 + 1);
        QCOMPARE(fillsOf(drawn, {12}).size(), 7);
    }

    void yearOnlyWithValidDate_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("text");
        const int school = CALENDAR_RENDER_YEAR_SCHOOL | CALENDAR_RENDER_YEAR_LONG;
        QTest::newRow("school year, one year") << school << "" << "Schuljahr 2009";
        // Without the long-year flag only two digits follow an apostrophe.
        QTest::newRow("short year") << 0 << "" << "'09";
        // Asking for all years makes no difference once the date is valid: the text is the same as
        // in the first row.
        QTest::newRow("all years of a valid date") << (school | CALENDAR_RENDER_ALL_YEARS) << "-" << "Schuljahr 2009";
    }
    void yearOnlyWithValidDate()
    {
        QFETCH(int, flags);
        QFETCH(QString, extra);
        QFETCH(QString, text);
        auto area = areaWith(parametersFrom(layout(7, flags, extra)));
        RecordingDevice device(QSize(800, 200));
        const QStringList texts = record(device, area.get(), QRect(0, 0, 800, 200), QDate(2009, 9, 1)).textList();
        // Joining the pieces checks their order and that nothing else was written, however many
        // separate texts were drawn.
        QCOMPARE(texts.join(QString()), text);
    }

    void monthOnlyDrawsTheTitle()
    {
        auto area = areaWith(parametersFrom(layout(3, CALENDAR_RENDER_MONTH_LONG | CALENDAR_RENDER_YEAR_LONG)));
        RecordingDevice device(QSize(800, 200));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 800, 200), QDate(2009, 9, 1));
        QCOMPARE(drawn.textList().join(QString()), QStringLiteral("September 2009"));
        // One single fill covers the whole rectangle, so the title cell is not split.
        QCOMPARE(fillsOf(drawn, {15}), QList<QRectF>({QRectF(0, 0, 800, 200)}));
    }
};

ZELK_TEST_MAIN(TestOtherLayouts)
#include "tst_otherlayouts.moc"
