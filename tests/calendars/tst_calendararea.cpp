/*
 * Exercises a calendar area from its parameters to the drawn grid. The parameters' type number
 * picks the renderer, which gives the preferred size and draws for both the canvas item and the
 * recording device. An area without a page serves where only parameters count; where dates matter,
 * a small calendar document supplies pages, and the area's month follows its page and the
 * document's start month. The resource folder must be set before the first colour schema is looked
 * up, which initTestCase() does.
 */
#include "ETCalendariumRendererMonthOnly.h"
#include "ETCalendariumRendererOneDayPerRow.h"
#include "ETCalendariumRendererOneWeekPerRow.h"
#include "ETCalendariumRendererYearOnly.h"
#include "ETEnumRegistryTypes.h"
#include "ETGraphicsItemCalendarium.h"
#include "ETRenderFlags.h"
#include "ETMementoCalendarium.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "RendererTestSupport.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QSignalSpy>

using namespace RendererTestSupport;

// The calendar area: its renderer by calendar type, parameter changes,
// fitting, mementos, its canvas item and the dates it takes from its page
// and its calendar document.
class TestCalendarArea : public QObject
{
    Q_OBJECT

    static QString layout(int type, int flags = 0, const QString& more = QString())
    {
        // The last argument is pasted in as raw attributes: layout(3, 0, "offsetmonth=\"3\"")
        // gives a calendararea element with typenumber 3, flags 0 and offsetmonth 3. layoutFrom()
        // applies the two numbers after reading the schema.
        return QStringLiteral("<calendararea typenumber=\"%1\" flags=\"%2\" %3/>").arg(type).arg(flags).arg(more);
    }

    // A calendar from the start month with pages 0 (the cover) to count - 1.
    struct Calendar
    {
        explicit Calendar(const QDate& start, int count = 14)
        {
            model.setCalendarStart(start);
            for (int i = 0; i < count; ++i)
                model.pageListModel()->insertPage(i, new ETPhotoFunPage(model.pageListModel(), NORMALPAGE));
        }
        // The first page that shows the month.
        ETPhotoFunPage* pageOf(const QDate& month) const
        {
            // Whole dates are compared, so callers pass the first day of the month.
            for (int i = 0; i < model.pageListModel()->rowCount(); ++i) {
                if (model.pageListModel()->page(i)->calendarMonth() == month)
                    return model.pageListModel()->page(i);
            }
            // Ends the test run here, so callers can use the result without checking it for null.
            qFatal("no page of that month");
            return nullptr;
        }
        ETPhotoFunModelCalendar model;
    };

private slots:
    void initTestCase() { QVERIFY(useRendererFixtures()); }

    void rendererByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("renderer");
        // Types 1 to 8 each have their renderer. Numbers outside that range, negative ones too,
        // get the one of type 3, so an area always has something to draw with.
        QTest::newRow("0 has no layout of its own") << 0 << "MonthOnly";
        QTest::newRow("9 has no layout of its own") << 9 << "MonthOnly";
        QTest::newRow("-1") << -1 << "MonthOnly";
        QTest::newRow("1") << 1 << "OneWeekPerRow";
        QTest::newRow("2") << 2 << "TwoWeeksPerRow";
        QTest::newRow("3") << 3 << "MonthOnly";
        QTest::newRow("4") << 4 << "OneDayPerRow";
        QTest::newRow("5") << 5 << "OneColumnPerWeek";
        QTest::newRow("6") << 6 << "Year";
        QTest::newRow("7") << 7 << "YearOnly";
        QTest::newRow("8") << 8 << "OneRow";
    }
    void rendererByType()
    {
        QFETCH(int, type);
        QFETCH(QString, renderer);
        auto area = areaWith(parametersFrom(layout(type, CALENDAR_RENDER_MONTH_LONG)));
        QVERIFY(area->renderer());
        // typeid answers the class actually created only when given the object; for the pointer it
        // would name the declared base class.
        const auto& calendarRenderer = *area->renderer();
        const QString className = QString::fromLatin1(typeid(calendarRenderer).name());
        // Compilers put their own prefix before the class name, GCC for instance its length, as in
        // 25ETCalendariumRendererYear. Comparing the end skips that and still tells Year from
        // YearOnly.
        QVERIFY2(className.endsWith(QStringLiteral("ETCalendariumRenderer") + renderer), qPrintable(className));
        QCOMPARE(area->preferredSize(), area->renderer()->preferredSize());
        QCOMPARE(area->renderer()->area(), area.get());
    }

    void monthOnlyOfTypeZeroDrawsTheTitle()
    {
        auto area = areaWith(parametersFrom(layout(0, CALENDAR_RENDER_MONTH_LONG | CALENDAR_RENDER_YEAR_LONG)));
        RecordingDevice device(QSize(600, 200));
        // The date is passed in because this area has no page to take a month from.
        QCOMPARE(record(device, area.get(), QRect(0, 0, 600, 200), QDate(2009, 4, 1)).textList(),
                 QStringList({QStringLiteral("April 2009")}));
    }

    void changingParametersKeepsTheLayout()
    {
        auto area = areaWith(parametersFrom(layout(1, CALENDAR_RENDER_TITLE)));
        ETCalendariumRenderer* before = area->renderer();
        const ETCalendariumParameters other =
            parametersFrom(layout(4, CALENDAR_RENDER_DAYS_OF_WEEK, QStringLiteral("offsetmonth=\"2\"")),
                           QStringLiteral("Ohne Umriss"));
        // With false the renderer object stays, and so does type 1, which it was made for. Flags,
        // month offset and colour schema are taken from the new parameters; their type 4 is
        // dropped.
        area->setParameters(other, false);
        QCOMPARE(area->renderer(), before);
        QCOMPARE(area->parameters().type(), 1);
        QCOMPARE(area->parameters().layoutSchema().renderFlags(), int(CALENDAR_RENDER_DAYS_OF_WEEK));
        QCOMPARE(area->parameters().offsetMonth(), 2);
        QCOMPARE(area->parameters().colorSchema().name(), QStringLiteral("Ohne Umriss"));
    }

    void recreatingTheRendererReplacesIt()
    {
        auto area = areaWith(parametersFrom(layout(1)));
        // The QPointer turns null when the renderer is deleted. Comparing plain addresses would
        // prove less, as the new renderer could be created at the old one's address.
        QPointer<ETCalendariumRenderer> before = area->renderer();
        QSignalSpy positions(area.get(), &ETPhotoFunArea::positionChanged);
        QSignalSpy contents(area.get(), &ETPhotoFunArea::contentChanged);
        area->setParameters(parametersFrom(layout(7)), true);
        QVERIFY(before.isNull());
        QVERIFY(dynamic_cast<ETCalendariumRendererYearOnly*>(area->renderer()));
        QCOMPARE(area->parameters().type(), 7);
        // Type, renderer and content change together, yet listeners hear of it only once per
        // signal.
        QCOMPARE(positions.count(), 1);
        QCOMPARE(contents.count(), 1);
    }

    void contentFits_data()
    {
        QTest::addColumn<QSize>("change");
        QTest::addColumn<bool>("fits");
        QTest::newRow("exactly") << QSize(0, 0) << true;
        QTest::newRow("larger") << QSize(5, 5) << true;
        QTest::newRow("one narrower") << QSize(-1, 0) << false;
        QTest::newRow("one lower") << QSize(0, -1) << false;
    }
    void contentFits()
    {
        QFETCH(QSize, change);
        QFETCH(bool, fits);
        const ETCalendariumParameters parameters =
            parametersFrom(layout(1, CALENDAR_RENDER_TITLE | CALENDAR_RENDER_DAYS_OF_WEEK));
        // The preferred size depends on the fonts, so it is measured on a first area and not
        // written down as a number. The second area then gets exactly that size plus the change.
        auto probe = areaWith(parameters);
        const QSize preferred = probe->preferredSize();
        QVERIFY(preferred.width() > 0 && preferred.height() > 0);
        auto area = areaWith(parameters, preferred + change);
        QCOMPARE(area->contentFits(), fits);
    }

    void kindAnswers()
    {
        auto area = areaWith(parametersFrom(layout(1)));
        // The area counts as empty, and gives no HTML further down, although it draws a grid.
        QVERIFY(area->isEmpty());
        QVERIFY(area->opensCalendarSettings());
        QVERIFY(area->isCalendarium());
        QVERIFY(area->staysOnTop());
        QCOMPARE(area->areaType(), uint(8));
        QVERIFY(area->toHtml().isEmpty());
        QCOMPARE(area->font().family(), QStringLiteral("Arial"));
        QCOMPARE(area->font().pointSize(), 12);
    }

    // Construction gives the canvas item the area's size and place.
    void itemFollowsTheArea()
    {
        // The rectangle starts away from 0, 0 so that a forgotten offset would show in the item's
        // transform.
        auto area = std::make_unique<ETPhotoFunCalendarium>(
            ETPhotoFunPosition(nullptr, QRect(100, 50, 400, 300), 0, 3), parametersFrom(layout(3)));
        auto* item = dynamic_cast<ETGraphicsItemCalendarium*>(area->graphicsItem());
        QVERIFY(item);
        QCOMPARE(item->size(), QSize(400, 300));
        // The item's origin is the area's top-left corner.
        QCOMPARE(item->transform().map(QPointF(0, 0)), QPointF(100, 50));
        QVERIFY(item->isEnabled());
        // Changing the rectangle is enough for the item to take the new size; no scene or repaint
        // is involved.
        area->setRect(QRect(0, 0, 200, 100));
        QCOMPARE(item->size(), QSize(200, 100));
    }

    // The item paints the grid through the renderer over the area's rectangle.
    void itemPaintsThroughTheRenderer()
    {
        auto area = areaWith(parametersFrom(layout(3, CALENDAR_RENDER_MONTH_LONG)), QSize(400, 200));
        QImage image(400, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read below.
            QPainter painter(&image);
            // The item's origin is the area's top-left corner; it paints with the content flag.
            ETRenderFlags::apply(&painter, ETRenderFlags::Content);
            area->graphicsItem()->paint(&painter, nullptr, nullptr);
        }
        // The month cell of the probe schema covers the picture.
        QCOMPARE(QColor(image.pixel(1, 1)).name(), QStringLiteral("#1f4080"));
        // The last pixel is 399, 199, so this point lies one pixel inside the corner, as 1, 1 does
        // opposite. Both having the cell's colour shows that the grid reaches across the whole
        // area.
        QCOMPARE(QColor(image.pixel(398, 198)).name(), QStringLiteral("#1f4080"));
    }

    // The item never outlives its area, whether a scene has taken it or not.
    void itemGoesWithTheArea()
    {
        QGraphicsScene scene;
        auto area = areaWith(parametersFrom(layout(1)));
        scene.addItem(area->graphicsItem());
        QCOMPARE(scene.items().size(), scene.items().size());
        const int before = scene.items().size();
        // The area goes while the scene still lists its item. A QGraphicsItem takes itself out of
        // its scene when it is deleted, which is what the falling count shows.
        area.reset();
        QVERIFY(scene.items().size() < before);
    }

    void mementoRestoresParametersAndLayout()
    {
        Calendar calendar(QDate(2009, 1, 1));
        auto* area = new ETPhotoFunCalendarium(calendar.pageOf(QDate(2009, 3, 1)), QRect(0, 0, 500, 400), 0,
                                               parametersFrom(layout(1, CALENDAR_RENDER_TITLE)));
        // The area is not added to the page, so the test has to delete it. Declared after the
        // calendar, it is destroyed before the page and the model it refers to.
        std::unique_ptr<ETPhotoFunCalendarium> owner(area);
        std::unique_ptr<ETMementoArea> memento(area->createMemento());
        auto* calendarMemento = dynamic_cast<ETMementoCalendarium*>(memento.get());
        QVERIFY(calendarMemento);
        QCOMPARE(calendarMemento->year(), 2009);
        QCOMPARE(calendarMemento->month(), 3);
        QVERIFY(calendarMemento->parameters() == area->parameters());

        area->setParameters(parametersFrom(layout(7, CALENDAR_RENDER_YEAR_LONG), QStringLiteral("Ohne Umriss")), true);
        // March was the third month counted from January. The page keeps its place in the
        // calendar, and the third month from June is August.
        calendar.model.setCalendarStart(QDate(2010, 6, 1));
        area->setMemento(memento.get());
        QCOMPARE(area->parameters().type(), 1);
        // Going back from type 7 to type 1 needs a new renderer, so restoring the parameters alone
        // would not be enough.
        QVERIFY(dynamic_cast<ETCalendariumRendererOneWeekPerRow*>(area->renderer()));
        QCOMPARE(area->parameters().colorSchema().name(), QStringLiteral("Sonde"));
        QCOMPARE(area->parameters().layoutSchema().renderFlags(), int(CALENDAR_RENDER_TITLE));
        // The month still follows the page, not the memento.
        QCOMPARE(area->pageMonth(), QDate(2010, 8, 1));
        std::unique_ptr<ETMementoArea> again(area->createMemento());
        // The parameters are the same again, but a memento also holds year and month: 2009 and 3
        // against 2010 and 8.
        QVERIFY(again->equals(memento.get()) == false);
        QCOMPARE(dynamic_cast<ETMementoCalendarium*>(again.get())->month(), 8);
    }

    void mementoOfAnotherKindIsIgnored()
    {
        auto area = areaWith(parametersFrom(layout(1)));
        // A memento of the base class holds no calendar parameters. Its small rectangle differs
        // from the area's, so the checks below would notice if even that part were applied.
        ETMementoArea plain(area.get(), ETPhotoFunPosition(nullptr, QRect(5, 5, 10, 10), 0, 0), nullptr, 1, 0);
        ETCalendariumRenderer* before = area->renderer();
        ZelkTest::MessageRecorder recorder;
        area->setMemento(&plain);
        QVERIFY(recorder.contains(QStringLiteral("ETPhotoFunCalendarium::restoreMemento")));
        QCOMPARE(area->renderer(), before);
        QCOMPARE(area->rect(), QRect(0, 0, 1000, 800));
    }

    void mementosCompare()
    {
        auto area = areaWith(parametersFrom(layout(1)));
        std::unique_ptr<ETMementoArea> one(area->createMemento());
        std::unique_ptr<ETMementoArea> two(area->createMemento());
        QVERIFY(one->equals(two.get()));
        // Only the colour schema differs here, which is enough to make two mementos unequal.
        area->setParameters(parametersFrom(layout(1), QStringLiteral("Ohne Umriss")), false);
        std::unique_ptr<ETMementoArea> three(area->createMemento());
        QVERIFY(!one->equals(three.get()));
    }

    // An invalid date stands for the page's month plus the offset.
    void startDateFollowsThePage()
    {
        Calendar calendar(QDate(2009, 9, 1));
        ETPhotoFunCalendarium area(calendar.pageOf(QDate(2009, 11, 1)), QRect(0, 0, 500, 400), 0,
                                   parametersFrom(layout(3, 0, QStringLiteral("offsetmonth=\"3\""))));
        QCOMPARE(area.pageMonth(), QDate(2009, 11, 1));
        // A second renderer for the same area, since startDate() is protected in the area's own.
        OpenRenderer renderer(&area);
        // November 2009 plus an offset of 3 months is February 2010, so the sum has to carry into
        // the next year.
        QCOMPARE(renderer.startDate(QDate()), QDate(2010, 2, 1));
        // Start and end belong to the whole calendar, twelve months from September 2009 to the
        // last day of August 2010. Neither the page nor the offset moves them.
        QCOMPARE(area.calendarStartDate(), QDate(2009, 9, 1));
        QCOMPARE(area.calendarEndDate(), QDate(2010, 8, 31));
    }

    // A new start month is news to every grid: each draws another month now.
    void gridsHearOfANewStartMonth()
    {
        Calendar calendar(QDate(2009, 1, 1));
        ETPhotoFunPage* february = calendar.pageOf(QDate(2009, 2, 1));
        auto* area = new ETPhotoFunCalendarium(february, QRect(0, 0, 500, 400), 0, parametersFrom(layout(3)));
        february->addArea(area, false);
        QSignalSpy told(area, &ETPhotoFunArea::contentChanged);
        calendar.model.setCalendarStart(QDate(2009, 3, 1));
        // The page shows the second month: February when the calendar starts in January, April
        // when it starts in March.
        QCOMPARE(area->pageMonth(), QDate(2009, 4, 1));
        QVERIFY(told.count() >= 1);
    }

    void schoolYear_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("text");
        const int school = CALENDAR_RENDER_YEAR_SCHOOL | CALENDAR_RENDER_YEAR_LONG;
        // The calendar runs from September 2009 to August 2010 and so touches two years. The
        // all-years flag adds the second one; without it only 2009 is drawn.
        QTest::newRow("all years") << (school | CALENDAR_RENDER_ALL_YEARS) << "" << "Schuljahr 2009/2010";
        // The extra information replaces the separator between the years; when it is empty, a
        // slash is used.
        QTest::newRow("all years with a hyphen") << (school | CALENDAR_RENDER_ALL_YEARS) << "-" << "Schuljahr 2009-2010";
        QTest::newRow("one year") << school << "" << "Schuljahr 2009";
        // Without the school flag the word "Schuljahr" is left out, and each short year gets its
        // own apostrophe.
        QTest::newRow("short years") << (CALENDAR_RENDER_ALL_YEARS | CALENDAR_RENDER_YEAR_SHORT) << "" << "'09/'10";
    }
    void schoolYear()
    {
        QFETCH(int, flags);
        QFETCH(QString, extra);
        QFETCH(QString, text);
        Calendar calendar(QDate(2009, 9, 1));
        ETPhotoFunCalendarium area(calendar.pageOf(QDate(2009, 9, 1)), QRect(0, 0, 800, 200), 0,
                                   parametersFrom(QStringLiteral("<calendararea typenumber=\"7\" flags=\"%1\" "
                                                                 "extrainformation=\"%2\"/>")
                                                      .arg(flags)
                                                      .arg(extra)));
        RecordingDevice device(QSize(800, 200));
        // The invalid date makes the renderer take the month from the page. The pieces are joined
        // because only the whole text matters, not how many draw calls it takes.
        QCOMPARE(record(device, &area, QRect(0, 0, 800, 200), QDate()).textList().join(QString()), text);
    }
};

ZELK_TEST_MAIN(TestCalendarArea)
#include "tst_calendararea.moc"
