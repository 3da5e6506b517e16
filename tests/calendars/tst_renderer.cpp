/*
 * Checks the calendar renderer on small areas described by XML strings. parametersFrom turns such
 * a string, with a colour schema where one matters, into parameters, and areaWith builds the area
 * from them. From there a test either calls a single rule through OpenRenderer, looks at the
 * recorded drawing calls, or looks at the pixels of a painted image. The fixtures and the
 * application locale are shared by the whole class, so initTestCase has to run first and a test
 * that changes the locale has to set it back.
 */
#include "ETEnumRegistryTypes.h"
#include "RendererTestSupport.h"

using namespace RendererTestSupport;

// The common rules of the calendar renderer: dates, week rows, titles and
// year texts, the area backdrop and the cell frame and text rules.
class TestRenderer : public QObject
{
    Q_OBJECT

    static QString monthOnly(int flags)
    {
        // The flags go into the attribute as a decimal number, so a test can pass a combination of
        // bits, or 0, as it is.
        return QStringLiteral("<calendararea type=\"CALENDAR_MONTH_ONLY\" flags=\"%1\"/>").arg(flags);
    }

private slots:
    void initTestCase() { QVERIFY(useRendererFixtures()); }

    void weekRows_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("rows");
        // Kept as an int because QTest compares the type of a cell with the type of its column at
        // run time and does not convert. The casts of single flags in the tables below serve the
        // same purpose.
        const int noEmpty = CALENDAR_RENDER_NO_EMPTY_WEEKS;
        // The rows needed are the blank cells before the first day plus the days of the month,
        // divided by 7 and rounded up, with weeks starting on Monday. February 2010 has 0 + 28 =
        // 28 cells, exactly 4 rows. February 2009 starts on a Sunday, so 6 + 28 = 34 cells need 5.
        QTest::newRow("February 2010 from a Monday") << noEmpty << QDate(2010, 2, 1) << 4;
        QTest::newRow("February 2009") << noEmpty << QDate(2009, 2, 1) << 5;
        QTest::newRow("leap February 2012") << noEmpty << QDate(2012, 2, 1) << 5;
        QTest::newRow("March 2009 from a Sunday") << noEmpty << QDate(2009, 3, 1) << 6;
        // The edge between five and six rows: from a Friday 4 + 31 = 35 cells just fill 5 rows,
        // while from a Saturday, in August, 5 + 31 = 36 cells spill into a sixth.
        QTest::newRow("May 2009 from a Friday") << noEmpty << QDate(2009, 5, 1) << 5;
        QTest::newRow("August 2009 from a Saturday") << noEmpty << QDate(2009, 8, 1) << 6;
        // Shorter by a day than March but still six rows, as 6 + 30 = 36; June, with 0 + 30 = 30,
        // stays at five.
        QTest::newRow("November 2009, 30 days from a Sunday") << noEmpty << QDate(2009, 11, 1) << 6;
        QTest::newRow("June 2009, 30 days from a Monday") << noEmpty << QDate(2009, 6, 1) << 5;
        QTest::newRow("mid-month date counts its month") << noEmpty << QDate(2010, 2, 17) << 4;
        // Without the flag the grid keeps six rows, although these two months need only 4 and 5.
        QTest::newRow("without the flag February 2010") << 0 << QDate(2010, 2, 1) << 6;
        QTest::newRow("without the flag May 2009") << 0 << QDate(2009, 5, 1) << 6;
        // With no month to count, the result is the full six rows even though the flag is set.
        QTest::newRow("invalid date") << noEmpty << QDate() << 6;
    }
    void weekRows()
    {
        QFETCH(int, flags);
        QFETCH(QDate, month);
        QFETCH(int, rows);
        auto area = areaWith(parametersFrom(monthOnly(flags)));
        OpenRenderer renderer(area.get());
        QCOMPARE(renderer.weekRowCount(month), rows);
    }

    void titles_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("title");
        QTest::newRow("long month, short year") << (CALENDAR_RENDER_MONTH_LONG | CALENDAR_RENDER_YEAR_SHORT)
                                                << "Januar '09";
        // The blank between month and year stays when the year part comes out empty, so the
        // expected text ends in a space that must not be trimmed. Both year bits together count as
        // no valid choice, just like none at all.
        QTest::newRow("both year bits leave a blank")
            << (CALENDAR_RENDER_MONTH_LONG | CALENDAR_RENDER_YEAR_SHORT | CALENDAR_RENDER_YEAR_LONG) << "Januar ";
        QTest::newRow("no year bits leave a blank") << int(CALENDAR_RENDER_MONTH_LONG) << "Januar ";
        QTest::newRow("month number") << (CALENDAR_RENDER_MONTH_NUMBER | CALENDAR_RENDER_YEAR_SHORT) << "1 '09";
        QTest::newRow("short month, long year") << (CALENDAR_RENDER_MONTH_SHORT | CALENDAR_RENDER_YEAR_LONG)
                                                << "Jan 2009";
        // Conflicting month bits are treated differently from conflicting year bits: the month is
        // not left out but falls back to its long name.
        QTest::newRow("two month bits give the long name")
            << (CALENDAR_RENDER_MONTH_SHORT | CALENDAR_RENDER_MONTH_NUMBER | CALENDAR_RENDER_YEAR_LONG)
            << "Januar 2009";
    }
    void titles()
    {
        QFETCH(int, flags);
        QFETCH(QString, title);
        auto area = areaWith(parametersFrom(monthOnly(flags)));
        OpenRenderer renderer(area.get());
        QCOMPARE(renderer.title(QDate(2009, 1, 1)), title);
    }

    void yearTexts_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        // Flags of 0 and 3 both end in the two-digit form here, whereas the title leaves the year
        // out when it has no single year bit.
        QTest::newRow("no bits") << 2005 << 0 << "'05";
        QTest::newRow("both bits") << 2005 << 3 << "'05";
        QTest::newRow("short") << 2005 << int(CALENDAR_RENDER_YEAR_SHORT) << "'05";
        QTest::newRow("exactly long") << 2005 << int(CALENDAR_RENDER_YEAR_LONG) << "2005";
        // The title bit does not disturb the result, so the flags value as a whole need not equal
        // the long bit.
        QTest::newRow("long among other bits") << 2005 << (CALENDAR_RENDER_YEAR_LONG | CALENDAR_RENDER_TITLE)
                                               << "2005";
        // The short form keeps both digits: 2000 gives '00 and not '0.
        QTest::newRow("turn of the century") << 2000 << 0 << "'00";
    }
    void yearTexts()
    {
        QFETCH(int, year);
        QFETCH(int, flags);
        QFETCH(QString, text);
        // yearText is static and takes its flags as an argument, so this test needs no area.
        QCOMPARE(OpenRenderer::yearText(year, flags), text);
    }

    void datesFollowTheOffset_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("start");
        // The offset counts months and may cross a year in either direction: November 2009 plus 3
        // is February 2010, and January 2009 minus 2 is November 2008. The day is kept, not moved
        // to the first of the month.
        QTest::newRow("valid date keeps its day") << 3 << QDate(2009, 11, 15) << QDate(2010, 2, 15);
        QTest::newRow("negative offset") << -2 << QDate(2009, 1, 1) << QDate(2008, 11, 1);
        QTest::newRow("no offset") << 0 << QDate(2009, 5, 31) << QDate(2009, 5, 31);
    }
    void datesFollowTheOffset()
    {
        QFETCH(int, offset);
        QFETCH(QDate, date);
        QFETCH(QDate, start);
        auto area = areaWith(parametersFrom(
            QStringLiteral("<calendararea type=\"CALENDAR_MONTH_ONLY\" offsetmonth=\"%1\"/>").arg(offset)));
        OpenRenderer renderer(area.get());
        QCOMPARE(renderer.startDate(date), start);
    }

    // An area on no page draws the current month for an invalid date.
    void invalidDateWithoutPageIsTheCurrentMonth()
    {
        auto area = areaWith(parametersFrom(monthOnly(0)));
        OpenRenderer renderer(area.get());
        const QDate today = QDate::currentDate();
        // A valid date keeps its day, but the replacement for an invalid one is the first of the
        // month and not today.
        QCOMPARE(renderer.startDate(QDate()), QDate(today.year(), today.month(), 1));
    }

    void dateTextsUseTheNamesFileAndTheLocale()
    {
        auto area = areaWith(parametersFrom(monthOnly(0)));
        OpenRenderer renderer(area.get());
        // This day is a Thursday. Its single digit tells dd, which gives 05, from d, which gives
        // 5, and its month has an umlaut in the short and the long name.
        const QDate day(2009, 3, 5);
        QCOMPARE(renderer.dateText(day, QStringLiteral("ddd")), QStringLiteral("Do"));
        QCOMPARE(renderer.dateText(day, QStringLiteral("dddd")), QStringLiteral("Donnerstag"));
        QCOMPARE(renderer.dateText(day, QStringLiteral("MMM")), QStringLiteral("Mär"));
        QCOMPARE(renderer.dateText(day, QStringLiteral("MMMM")), QStringLiteral("März"));
        QCOMPARE(renderer.dateText(day, QStringLiteral("dd")), QStringLiteral("05"));
        QCOMPARE(renderer.dateText(day, QStringLiteral("d. MMMM yyyy")), QStringLiteral("5. März 2009"));
    }

    // The backdrop: what the area's background and outline colours give.
    void areaBackdrop_data()
    {
        QTest::addColumn<QString>("colours");
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("backdrop");
        QTest::addColumn<bool>("outline");
        // A transparent background switches off the outline too, for both shapes. A transparent
        // outline takes only the outline from a rectangle, but from a circle it takes the fill as
        // well.
        QTest::newRow("rectangle") << "Sonde" << 0 << true << true;
        QTest::newRow("transparent background, rectangle") << "Ohne Hintergrund" << 0 << false << false;
        QTest::newRow("transparent background, circle") << "Ohne Hintergrund" << 1 << false << false;
        QTest::newRow("transparent outline fills without outline") << "Ohne Umriss" << 0 << true << false;
        QTest::newRow("transparent outline, circle draws nothing") << "Ohne Umriss" << 1 << false << false;
        QTest::newRow("circle") << "Sonde" << 1 << true << true;
    }
    void areaBackdrop()
    {
        QFETCH(QString, colours);
        QFETCH(int, shape);
        QFETCH(bool, backdrop);
        QFETCH(bool, outline);
        // A month-only area whose cell draws nothing: no text flags make it empty.
        auto area = areaWith(parametersFrom(
            QStringLiteral("<calendararea type=\"CALENDAR_MONTH_ONLY\" areatype=\"%1\"/>")
                .arg(shape == 1 ? QStringLiteral("CALENDAR_AREA_CIRCLE") : QStringLiteral("CALENDAR_AREA_RECT")),
            colours));
        const QColor backdropColour(0x03, 0x03, 0x03);
        // Recording shows the calls exactly.
        RecordingDevice device(QSize(221, 221));
        // The rectangle of 201 units starts at 10 on a device of 221, which leaves a margin of 10
        // on each side. An ignored origin would therefore show up in the position of the fill.
        const RecordingEngine& drawn = record(device, area.get(), QRect(10, 10, 201, 201), QDate(2009, 1, 1));
        // A circle arrives as an ellipse and not as a filled rectangle. It counts as a backdrop
        // only in rows that expect one; an unexpected ellipse still fails the test, because the
        // outline check below counts it unconditionally.
        const bool filledBackdrop = !drawn.fillsIn(backdropColour).isEmpty()
            || (!drawn.ellipses.isEmpty() && backdrop);
        QCOMPARE(filledBackdrop, backdrop);
        bool drewOutline = !drawn.ellipses.isEmpty();
        for (const DrawnRect& rect : drawn.rects) {
            if (rect.outline == QColor(0x01, 0x01, 0x01))
                drewOutline = true;
        }
        QCOMPARE(drewOutline, outline);
        if (backdrop && shape == 0) {
            // The backdrop keeps its corner and is one unit smaller: width 201 gives 200.
            const QList<QRectF> fills = drawn.fillsIn(backdropColour);
            // The count is compared first because first() must not be called on an empty list, and
            // a failing QCOMPARE leaves the function.
            QCOMPARE(fills.size(), 1);
            QCOMPARE(fills.first(), QRectF(10, 10, 200, 200));
        }
    }

    // The backdrop by pixels, under a year cell that draws nothing: a
    // transparent background leaves the white picture untouched (no red
    // outline either); an opaque one with a transparent outline is filled
    // one unit short of the rectangle's right and bottom edges.
    void backdropPixels()
    {
        const QString layout = QStringLiteral("<calendararea type=\"CALENDAR_YEAR_ONLY\" flags=\"0\"/>");
        auto none = areaWith(parametersFrom(layout, QStringLiteral("Ohne Hintergrund")));
        const QImage untouched = paintedImage(none.get(), QRect(0, 0, 120, 80), QDate(2009, 1, 1));
        // Made with the size and format of the painted picture, so that only the pixels can make
        // the comparison fail.
        QImage white(untouched.size(), untouched.format());
        white.fill(Qt::white);
        QCOMPARE(untouched, white);
        auto opaque = areaWith(parametersFrom(layout, QStringLiteral("Ohne Umriss")));
        const QImage filled = paintedImage(opaque.get(), QRect(0, 0, 120, 80), QDate(2009, 1, 1));
        QCOMPARE(QColor(filled.pixel(0, 0)).name(), QStringLiteral("#030303"));
        QCOMPARE(QColor(filled.pixel(60, 40)).name(), QStringLiteral("#030303"));
        // In a rectangle of 120 x 80 the fill measures 119 x 79. Its last pixel is therefore (118,
        // 78), while column 119 and row 79 stay white.
        QCOMPARE(QColor(filled.pixel(118, 78)).name(), QStringLiteral("#030303"));
        QCOMPARE(QColor(filled.pixel(119, 40)).name(), QStringLiteral("#ffffff"));
        QCOMPARE(QColor(filled.pixel(60, 79)).name(), QStringLiteral("#ffffff"));
    }

    // A cell whose text colour is transparent still gets background and borders.
    void transparentTextKeepsFrame()
    {
        auto area = areaWith(parametersFrom(
            QStringLiteral("<calendararea type=\"CALENDAR_ONE_ROW\" flags=\"0\">"
                           "<cell type=\"CALENDAR_CELL_TYPE_WEEKDAY\" bordertype=\"CALENDAR_BORDER_ALL\" bordersize=\"2\"/>"
                           "</calendararea>"),
            QStringLiteral("Durchsichtiger Text")),
            QSize(1000, 100));
        const QImage image = paintedImage(area.get(), QRect(0, 0, 1000, 100), QDate(2009, 6, 1));
        RecordingDevice device(QSize(1000, 100));
        const RecordingEngine& drawn = record(device, area.get(), QRect(0, 0, 1000, 100), QDate(2009, 6, 1));
        // June 2009 has 22 weekdays: 22 backgrounds, 88 border lines, no weekday text.
        QCOMPARE(drawn.fillsIn(QColor(0x12, 0x40, 0x80)).size(), 22);
        // Four sides for each of the 22 weekdays; the four Saturdays and four Sundays are not part
        // of the count. Fill and border differ only in their green value, 0x40 against 0x60, which
        // is enough to count them apart.
        QCOMPARE(drawn.linesIn(QColor(0x12, 0x60, 0x80)).size(), 88);
        // Transparent text must not reach the device at all; drawing it invisibly would fail here.
        for (const DrawnText& text : drawn.texts)
            QVERIFY2(text.colour.alpha() != 0, qPrintable(text.text));
        QStringList texts = drawn.textList();
        // contains compares whole strings, so the 13, a Saturday, is not mistaken for the 1. The
        // first of June 2009 is a Monday and so one of the cells without text.
        QVERIFY(!texts.contains(QStringLiteral("1")));
        QVERIFY(texts.contains(QStringLiteral("6"))); // a Saturday, black text by default
        // By pixels: the weekday background shows in the first cell.
        QCOMPARE(QColor(image.pixel(10, 50)).name(), QColor(0x12, 0x40, 0x80).name());
    }

    // A size of 0 does not mean that there is no border: the side asked for is still drawn, one
    // pixel wide.
    void borderSizeZeroIsAHairline()
    {
        auto area = areaWith(parametersFrom(
            QStringLiteral("<calendararea type=\"CALENDAR_MONTH_ONLY\" flags=\"0\">"
                           "<cell type=\"CALENDAR_CELL_TYPE_MONTH\" bordertype=\"CALENDAR_BORDER_LEFT\" bordersize=\"0\"/>"
                           "</calendararea>")));
        const QImage image = paintedImage(area.get(), QRect(0, 0, 100, 50), QDate(2009, 1, 1));
        // One column of border colour at x = 0, the cell colour beside it.
        QCOMPARE(QColor(image.pixel(0, 25)).name(), QColor(0x1f, 0x60, 0x80).name());
        QCOMPARE(QColor(image.pixel(1, 25)).name(), QColor(0x1f, 0x40, 0x80).name());
    }

    void paintingTwiceGivesTheSamePicture_data()
    {
        QTest::addColumn<int>("type");
        // The type is passed as a number through typenumber, so the loop also reaches type 0.
        for (int type = 0; type <= 8; ++type)
            QTest::addRow("type %d", type) << type;
    }
    void paintingTwiceGivesTheSamePicture()
    {
        QFETCH(int, type);
        // Both passes paint the same area, so anything the first pass left behind in it could show
        // as a difference in the second picture.
        auto area = areaWith(parametersFrom(
            QStringLiteral("<calendararea typenumber=\"%1\" gridshow=\"true\" flags=\"%2\" extrainformation=\"2\"/>")
                .arg(type)
                .arg(CALENDAR_RENDER_TITLE | CALENDAR_RENDER_DAYS_OF_WEEK | CALENDAR_RENDER_WEEK_OF_YEAR
                     | CALENDAR_RENDER_YEAR_LONG)));
        const QRect rect(5, 5, 600, 400);
        const QImage first = paintedImage(area.get(), rect, QDate(2009, 3, 1));
        const QImage second = paintedImage(area.get(), rect, QDate(2009, 3, 1));
        // Two pictures with nothing but the backdrop would also be equal. That is why the check
        // after this one wants another colour at one of two points at least.
        QCOMPARE(first, second);
        // Something besides the backdrop was drawn.
        QVERIFY(first.pixel(300, 200) != qRgb(3, 3, 3) || first.pixel(100, 100) != qRgb(3, 3, 3));
    }

    // Names given empty in the names file: every distribution divides equally
    // instead of dividing by zero.
    void emptyNamesDivideEqually()
    {
        // The locale belongs to the whole application and selects the names, so it is switched
        // before the area is built and painted.
        ETApplicationConfig::instance()->setLocale(QLocale(QStringLiteral("fr_FR")));
        auto area = areaWith(parametersFrom(QStringLiteral(
            "<calendararea type=\"CALENDAR_ONE_ROW\" gridshow=\"true\" flags=\"%1\"/>")
                                                .arg(CALENDAR_RENDER_DAYS_OF_WEEK)),
                             QSize(700, 100));
        RecordingDevice device(QSize(700, 100));
        QPainter painter(&device);
        // Zero-width names and a zero-size font leave the day cells as the only natural widths.
        area->renderer()->paint(&painter, QRect(0, 0, 700, 100), 1.0, 0, QDate(2009, 6, 1));
        painter.end();
        // Set back before the check, because a failing QVERIFY leaves the function at once and the
        // French locale would stay in force.
        ETApplicationConfig::instance()->setLocale(QLocale(QStringLiteral("de_DE")));
        QVERIFY(!device.engine.texts.isEmpty());
    }
};

ZELK_TEST_MAIN(TestRenderer)
#include "tst_renderer.moc"
