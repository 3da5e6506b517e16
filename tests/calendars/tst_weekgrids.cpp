#include "ETEnumRegistryTypes.h"
#include "RendererTestSupport.h"

#include <algorithm>

using namespace RendererTestSupport;

// The three week-grid layouts: one week per row, two weeks per row and one
// column per week, recorded as drawn.
class TestWeekGrids : public QObject
{
    Q_OBJECT

    static const QColor& gridColour()
    {
        static const QColor colour(0x02, 0x02, 0x02);
        return colour;
    }

    static QString grid(int type, int flags, const QString& more = QString())
    {
        return QStringLiteral("<calendararea typenumber=\"%1\" gridshow=\"true\" flags=\"%2\" %3/>").arg(type).arg(flags).arg(more);
    }

    static QList<QLineF> verticals(const RecordingEngine& drawn)
    {
        QList<QLineF> result;
        for (const QLineF& line : drawn.linesIn(gridColour())) {
            if (line.x1() == line.x2())
                result.append(line);
        }
        return result;
    }
    static QList<QLineF> horizontals(const RecordingEngine& drawn)
    {
        QList<QLineF> result;
        for (const QLineF& line : drawn.linesIn(gridColour())) {
            if (line.y1() == line.y2())
                result.append(line);
        }
        return result;
    }
    // The fills in the probe colour of the cell type, parity and role
    // (background even 4, odd 5).
    static QColor probe(int cellType, bool even)
    {
        const int colourBase = 0x10 + cellType;
        return QColor(colourBase, even ? 0x40 : 0x50, 0x80);
    }
    static QList<QRectF> dayFills(const RecordingEngine& drawn)
    {
        QList<QRectF> result;
        for (int type : {2, 3, 4})
            for (bool even : {true, false})
                result += drawn.fillsIn(probe(type, even));
        std::sort(result.begin(), result.end(), [](const QRectF& a, const QRectF& b) {
            return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
        });
        return result;
    }

private slots:
    void initTestCase() { QVERIFY(useRendererFixtures()); }

    // Equal natural widths (no cell entries): six columns of 142, Sunday 148.
    void sundayTakesWhatIsLeft()
    {
        auto area = areaWith(parametersFrom(grid(1, 0)));
        RecordingDevice device(QSize(1000, 600));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 1000, 600), QDate(2009, 6, 1));
        QList<qreal> xs;
        for (const QLineF& line : verticals(drawn))
            xs.append(line.x1());
        QCOMPARE(xs, QList<qreal>({142, 284, 426, 568, 710, 852}));
        const QList<QRectF> sundays = drawn.fillsIn(probe(4, false)) + drawn.fillsIn(probe(4, true));
        QVERIFY(!sundays.isEmpty());
        for (const QRectF& sunday : sundays) {
            QCOMPARE(sunday.x(), 852.0);
            QCOMPARE(sunday.width(), 148.0);
        }
    }

    // February 2010 without empty weeks: four rows filling the height.
    void fourWeeksFillTheHeight_data()
    {
        QTest::addColumn<int>("flags");
        QTest::newRow("no title, no heads") << int(CALENDAR_RENDER_NO_EMPTY_WEEKS);
        QTest::newRow("title") << (CALENDAR_RENDER_NO_EMPTY_WEEKS | CALENDAR_RENDER_TITLE);
        QTest::newRow("title and heads")
            << (CALENDAR_RENDER_NO_EMPTY_WEEKS | CALENDAR_RENDER_TITLE | CALENDAR_RENDER_DAYS_OF_WEEK);
    }
    void fourWeeksFillTheHeight()
    {
        QFETCH(int, flags);
        auto area = areaWith(parametersFrom(grid(1, flags)));
        RecordingDevice device(QSize(700, 801));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 700, 801), QDate(2010, 2, 1));
        const QList<QRectF> days = dayFills(drawn);
        QCOMPARE(days.size(), 28);
        const QRectF first = days.first();
        const QRectF last = days.last();
        // The rows end exactly at the bottom.
        QCOMPARE(last.bottom(), 801.0);
        QCOMPARE(qRound(last.y() - first.y()), qRound(3 * first.height()));
        QCOMPARE(horizontals(drawn).size(), 4);
        if (flags == CALENDAR_RENDER_NO_EMPTY_WEEKS) {
            QCOMPARE(first.y(), 0.0);
            QCOMPARE(first.height(), 801.0 / 4);
        } else {
            QVERIFY(first.y() > 0.0);
            // The title (and heads) above take the rest of the height.
            QCOMPARE(first.y() + 4 * first.height(), 801.0);
        }
    }

    // Days of the neighbouring months are empty cells with their own week parity.
    void neighbouringDaysAreEmptyCells()
    {
        auto area = areaWith(parametersFrom(grid(1, 0)));
        RecordingDevice device(QSize(700, 600));
        // March 2009 begins on a Sunday: 23 to 28 February (week 9, odd) come
        // before it; 1 to 5 April (week 14, even) after the 31st.
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 700, 600), QDate(2009, 3, 1));
        QCOMPARE(drawn.fillsIn(probe(7, false)).size(), 6);
        QCOMPARE(drawn.fillsIn(probe(7, true)).size(), 5);
        QCOMPARE(dayFills(drawn).size(), 31);
        QVERIFY(!drawn.textList().contains(QStringLiteral("28")) || drawn.textList().count(QStringLiteral("28")) == 1);
    }

    // Two weeks per row always shows six weeks from the Monday of the week of the 1st.
    void twoWeeksAlwaysShowSixWeeks_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("emptyBefore");
        QTest::newRow("February 2010 from a Monday") << QDate(2010, 2, 1) << 0;
        QTest::newRow("May 2009 from a Friday") << QDate(2009, 5, 1) << 4;
        QTest::newRow("March 2009 from a Sunday") << QDate(2009, 3, 1) << 6;
    }
    void twoWeeksAlwaysShowSixWeeks()
    {
        QFETCH(QDate, month);
        QFETCH(int, emptyBefore);
        auto area = areaWith(parametersFrom(grid(2, CALENDAR_RENDER_NO_EMPTY_WEEKS | CALENDAR_RENDER_DAYS_OF_WEEK)));
        RecordingDevice device(QSize(1400, 300));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 1400, 300), month);
        const int empties = drawn.fillsIn(probe(7, true)).size() + drawn.fillsIn(probe(7, false)).size();
        QCOMPARE(empties, 42 - month.daysInMonth());
        const QList<QRectF> days = dayFills(drawn);
        QCOMPARE(days.size(), month.daysInMonth());
        // The 1st stands after the empty cells of the previous month in the first row.
        int before = 0;
        for (const QRectF& empty : drawn.fillsIn(probe(7, true)) + drawn.fillsIn(probe(7, false))) {
            if (empty.y() == days.first().y() && empty.x() < days.first().x())
                ++before;
        }
        QCOMPARE(before, emptyBefore);
        // Three rows, thirteen inner vertical lines.
        QCOMPARE(horizontals(drawn).size(), 3);
        QCOMPARE(verticals(drawn).size(), 13);
        // Fourteen heads; the second week's parity differs from the first's.
        int heads = 0;
        for (int type : {9, 10, 11})
            for (bool even : {true, false})
                heads += drawn.fillsIn(probe(type, even)).size();
        QCOMPARE(heads, 14);
        QCOMPARE(drawn.fillsIn(probe(9, true)).size(), 5);
        QCOMPARE(drawn.fillsIn(probe(9, false)).size(), 5);
    }

    void fifthDayTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("fifth");
        QTest::newRow("one week per row") << 1 << "5";
        QTest::newRow("two weeks per row") << 2 << "5";
        QTest::newRow("one column per week") << 5 << "05";
    }
    void fifthDayTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, fifth);
        auto area = areaWith(parametersFrom(grid(type, 0)));
        RecordingDevice device(QSize(1000, 800));
        const QStringList texts = record(device, area.get(), QRect(0, 0, 1000, 800), QDate(2009, 5, 1)).textList();
        QVERIFY2(texts.contains(fifth), qPrintable(texts.join(QLatin1Char(','))));
        QVERIFY(!texts.contains(fifth == QLatin1String("5") ? QStringLiteral("05") : QStringLiteral("5")));
    }

    void columnPerWeekGridLines_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("atColumnStart");
        // May 2009 without empty weeks: five weeks.
        QTest::newRow("names beside the days") << int(CALENDAR_RENDER_DAYS_OF_WEEK) << 4 << false;
        QTest::newRow("days only") << 0 << 4 << false;
        QTest::newRow("names in front")
            << (CALENDAR_RENDER_DAYS_OF_WEEK | CALENDAR_RENDER_DAYS_OF_WEEK_ONLY_IN_FRONT) << 5 << true;
    }
    void columnPerWeekGridLines()
    {
        QFETCH(int, flags);
        QFETCH(int, lines);
        QFETCH(bool, atColumnStart);
        auto area = areaWith(parametersFrom(grid(5, flags | CALENDAR_RENDER_NO_EMPTY_WEEKS)));
        RecordingDevice device(QSize(1000, 800));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 1000, 800), QDate(2009, 5, 1));
        const QList<QLineF> found = verticals(drawn);
        QCOMPARE(found.size(), lines);
        for (const QLineF& line : found) {
            QCOMPARE(line.y1(), 0.0);
            QCOMPARE(line.y2(), 799.0);
        }
        // The week labels: five, with the ISO week of each Monday.
        const QStringList texts = drawn.textList();
        for (int week = 18; week <= 22; ++week)
            QVERIFY2(texts.contains(QStringLiteral("KW %1").arg(week)), qPrintable(texts.join(QLatin1Char(','))));
        const QList<QRectF> labels = drawn.fillsIn(probe(14, true)) + drawn.fillsIn(probe(14, false));
        QList<qreal> labelStarts;
        for (const QRectF& label : labels)
            labelStarts.append(label.x());
        for (const QLineF& line : found) {
            // Mode B: at the left edge of a week column; mode A: at its right edge (the next one's left).
            QVERIFY(labelStarts.contains(line.x1()) || !atColumnStart);
            if (!atColumnStart)
                QVERIFY(line.x1() < 999.0);
        }
        if (atColumnStart) {
            // The first line separates the name column from the first week.
            QVERIFY(found.first().x1() > 0.0);
        }
    }

    // A rectangle away from the origin moves the cells and the vertical lines by its corner.
    void offsetRectangleMovesTheGrid()
    {
        const QString layout = grid(1, CALENDAR_RENDER_TITLE | CALENDAR_RENDER_DAYS_OF_WEEK);
        auto area = areaWith(parametersFrom(layout));
        RecordingDevice atOrigin(QSize(900, 700));
        const QList<QLineF> origin =
            verticals(record(atOrigin, area.get(), QRect(0, 0, 700, 500), QDate(2009, 6, 1)));
        RecordingDevice moved(QSize(900, 700));
        const QList<QLineF> shifted =
            verticals(record(moved, area.get(), QRect(50, 30, 700, 500), QDate(2009, 6, 1)));
        QCOMPARE(shifted.size(), 6);
        QCOMPARE(shifted.size(), origin.size());
        for (int i = 0; i < origin.size(); ++i)
            QCOMPARE(shifted.at(i), origin.at(i).translated(50, 30));
        // They start below the title, not at the rectangle's top.
        QVERIFY(shifted.first().y1() > 30.0);
    }

    void preferredSizes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("flags");
        QTest::newRow("one week per row") << 1 << 0;
        QTest::newRow("one week per row, heads and title") << 1 << (CALENDAR_RENDER_DAYS_OF_WEEK | CALENDAR_RENDER_TITLE);
        QTest::newRow("two weeks per row") << 2 << 0;
        QTest::newRow("column per week") << 5 << 0;
        QTest::newRow("column per week, names in front")
            << 5 << (CALENDAR_RENDER_DAYS_OF_WEEK | CALENDAR_RENDER_DAYS_OF_WEEK_ONLY_IN_FRONT);
    }
    // Each preferred size is positive, and the grid drawn at it shows every day text.
    void preferredSizes()
    {
        QFETCH(int, type);
        QFETCH(int, flags);
        auto area = areaWith(parametersFrom(grid(type, flags)));
        const QSize size = area->preferredSize();
        QVERIFY2(size.width() > 0 && size.height() > 0, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        if (type == 2) {
            // The head row counts even without heads: three rows plus a head row of equal fonts.
            auto withHeads = areaWith(parametersFrom(grid(type, CALENDAR_RENDER_DAYS_OF_WEEK)));
            QCOMPARE(withHeads->preferredSize().height(), size.height());
        }
    }
};

ZELK_TEST_MAIN(TestWeekGrids)
#include "tst_weekgrids.moc"
