// The start screen's side column and tab rows: placing the buttons, the
// active side and tab, the stacking of the overlapping tabs and the top
// line.
#include "ETStartScreenButton.h"
#include "ETStartScreenSideWidget.h"
#include "ETStartScreenTabWidget.h"
#include "StartScreenTestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>

using StartScreenTestSupport::element;
using WidgetTestSupport::solidPicture;

// Each test makes its own column or row without a parent, so the tests share nothing but the
// pictures written by initTestCase().
class TestStartScreenSideTabs : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Position of a child in its parent's stacking order (higher is on top).
    static qsizetype stackPosition(QWidget* widget) { return widget->parent()->children().indexOf(widget); }

    // A tab row with four tabs of 100 pixels (tab 1 without top line).
    static void fillFourTabs(ETStartScreenTabWidget& row)
    {
        // The line pictures differ in colour, so a single pixel of the strip tells which tab's
        // line is shown. Tab 1 has none, for the case where the strip must keep its picture.
        const char* tabs[] = {R"(<tab name="Null" image="tab.png" topline="line0.png"/>)",
                              R"(<tab name="Eins" image="tab.png"/>)",
                              R"(<tab name="Zwei" image="tab.png" topline="line2.png"/>)",
                              R"(<tab name="Drei" image="tab.png" topline="line3.png"/>)"};
        // The values start at 10 so that they cannot be mistaken for positions: tab 2 carries 12,
        // and that is what tabChanged must deliver.
        int value = 10;
        for (const char* tab : tabs)
            row.addTab(new QWidget, element(QString::fromLatin1(tab)), value++);
    }

private slots:
    // The tab pictures come in several widths because tabRowGeometry() checks that each place
    // follows from the widths before it. The picture gone.png, named in unreadableTopLine(), is
    // left out on purpose.
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        const StartScreenTestSupport::StartPictureWriter write(m_resources);
        QVERIFY(write("side.png", solidPicture(QSize(187, 170), Qt::darkBlue)));
        QVERIFY(write("tab.png", solidPicture(QSize(100, 40), Qt::gray)));
        QVERIFY(write("w120.png", solidPicture(QSize(120, 40), Qt::gray)));
        QVERIFY(write("w130.png", solidPicture(QSize(130, 40), Qt::gray)));
        QVERIFY(write("w140.png", solidPicture(QSize(140, 40), Qt::gray)));
        QVERIFY(write("line0.png", solidPicture(QSize(814, 20), Qt::red)));
        QVERIFY(write("line2.png", solidPicture(QSize(814, 20), Qt::green)));
        QVERIFY(write("line3.png", solidPicture(QSize(814, 20), Qt::blue)));
    }

    // Buttons follow each other at a distance of 179, the picture height of 170 plus a gap of 9,
    // so the third one stands at 2 * 179 = 358. With no default marked, the first side is active.
    void sideButtonsOneUnderTheOther()
    {
        ETStartScreenSideWidget column(nullptr);
        QCOMPARE(column.size(), QSize(187, 560));
        for (const char* name : {"Fotos", "Bücher", "Geschenke"})
            column.addButton(element(QStringLiteral("<button name=\"%1\" image=\"side.png\"/>").arg(QString::fromUtf8(name))));
        QCOMPARE(column.count(), 3);
        QCOMPARE(column.button(0)->pos(), QPoint(0, 0));
        QCOMPARE(column.button(1)->pos(), QPoint(0, 179));
        QCOMPARE(column.button(2)->pos(), QPoint(0, 358));
        QCOMPARE(column.button(1)->size(), QSize(187, 170));
        QVERIFY(column.button(0)->isActive());
        QVERIFY(!column.button(1)->isActive());
    }

    // A side without a name gets no button but still counts. The third side therefore keeps index
    // 2 and its place at 358, and the place at 179 stays empty.
    void sideWithoutTitleTakesAnIndex()
    {
        ETStartScreenSideWidget column(nullptr);
        column.addButton(element(R"(<button name="Fotos" image="side.png"/>)"));
        column.addButton(element(R"(<button image="side.png" default="true"/>)"));
        column.addButton(element(R"(<button name="Bücher" image="side.png"/>)"));
        QCOMPARE(column.count(), 3);
        QVERIFY(!column.button(1));
        QCOMPARE(column.button(2)->pos(), QPoint(0, 358));
        // An untitled side cannot be the default.
        QCOMPARE(column.defaultIndex(), 0);
    }

    // Only the word "true" marks a default, in any mix of capitals. Later marks replace earlier
    // ones, and with no valid mark the index stays 0.
    void defaultSide_data()
    {
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<int>("index");
        QTest::newRow("none") << QStringList {"", "", ""} << 0;
        QTest::newRow("capital TRUE") << QStringList {"", "TRUE", ""} << 1;
        QTest::newRow("last one wins") << QStringList {"true", "", "True"} << 2;
        QTest::newRow("other words") << QStringList {"yes", "1", "false"} << 0;
    }
    // The buttons need no picture here, as the default index depends on the name and the default
    // attribute alone.
    void defaultSide()
    {
        QFETCH(QStringList, defaults);
        QFETCH(int, index);
        ETStartScreenSideWidget column(nullptr);
        for (const QString& value : defaults)
            column.addButton(element(QStringLiteral("<button name=\"x\" default=\"%1\"/>").arg(value)));
        QCOMPARE(column.defaultIndex(), index);
    }

    // A click must do three things: send the index once, move the active state from side 0 to side
    // 2, and write a line to the program log.
    void clickingASideButton()
    {
        ETStartScreenSideWidget column(nullptr);
        for (int i = 0; i < 3; ++i)
            column.addButton(element(R"(<button name="Seite" image="side.png"/>)"));
        QSignalSpy clicked(&column, &ETStartScreenSideWidget::buttonClicked);
        column.button(2)->click();
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().toInt(), 2);
        QVERIFY(!column.button(0)->isActive());
        QVERIFY(column.button(2)->isActive());
        QVERIFY(StartScreenTestSupport::programLog().contains(QLatin1String("SP: CT(left): 2")));
    }

    // With three sides, the valid indexes are 0 to 2.
    void sideIndexOutsideChangesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("beyond") << 9;
        QTest::newRow("negative") << -1;
    }
    // Side 1 is made active first, so that a wrong fallback to side 0 would be noticed. The call
    // is still logged with the index it was given, although nothing else happens.
    void sideIndexOutsideChangesNothing()
    {
        QFETCH(int, index);
        ETStartScreenSideWidget column(nullptr);
        for (int i = 0; i < 3; ++i)
            column.addButton(element(R"(<button name="Seite" image="side.png"/>)"));
        column.setActiveButton(1);
        // Set up after the first setActiveButton() call, so that only signals of the second one
        // are counted.
        QSignalSpy clicked(&column, &ETStartScreenSideWidget::buttonClicked);
        column.setActiveButton(index);
        QVERIFY(StartScreenTestSupport::programLog().contains(QStringLiteral("SP: CT(left): %1").arg(index)));
        QVERIFY(column.button(1)->isActive());
        QVERIFY(!column.button(0)->isActive());
        QVERIFY(!column.button(2)->isActive());
        QCOMPARE(clicked.size(), 0);
    }

    // The pages start at 51 and fill the rest, 51 + 586 = 637. The strip begins at 31, so tabs of
    // height 40 reach 9 pixels into it, which is why the stacking order matters in the tests
    // below.
    void tabRowGeometry()
    {
        ETStartScreenTabWidget row(nullptr);
        QCOMPARE(row.size(), QSize(814, 637));
        QCOMPARE(row.pageStack()->geometry(), QRect(0, 51, 814, 586));
        QCOMPARE(row.strip()->geometry(), QRect(0, 31, 814, 20));
        row.addTab(new QWidget, element(R"(<tab name="A" image="w120.png"/>)"), 0);
        row.addTab(new QWidget, element(R"(<tab name="B" image="w130.png"/>)"), 1);
        // A tab without name: a page, no button, no place in the row.
        row.addTab(new QWidget, element(R"(<tab image="w120.png"/>)"), 2);
        row.addTab(new QWidget, element(R"(<tab name="C" image="w140.png"/>)"), 3);
        QCOMPARE(row.count(), 4);
        QCOMPARE(row.pageStack()->count(), 4);
        QCOMPARE(row.button(0)->geometry(), QRect(0, 0, 120, 40));
        // Each tab overlaps the one before by 18: 120 - 18 = 102, and the next named tab stands at
        // 102 + 130 - 18 = 214.
        QCOMPARE(row.button(1)->geometry(), QRect(102, 0, 130, 40));
        // The unnamed tab keeps index 2 for its page, so button indexes and page indexes stay the
        // same, but its width does not shift tab C.
        QVERIFY(!row.button(2));
        QCOMPARE(row.button(3)->geometry(), QRect(214, 0, 140, 40));
        QVERIFY(row.button(0)->isActive());
        QVERIFY(!row.button(3)->isActive());
    }

    // The first tab's line is shown without any click, and a tab that names no line has a null
    // picture.
    void firstTopLineShown()
    {
        ETStartScreenTabWidget row(nullptr);
        fillFourTabs(row);
        QCOMPARE(row.strip()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
        QVERIFY(row.topLine(1).isNull());
        // Button 0 lies over the strip.
        QVERIFY(stackPosition(row.button(0)) > stackPosition(row.strip()));
    }

    // Covers the whole path of a click: the page, the signal, the active states, the stacking, the
    // strip and the log.
    void clickingTabTwoOfFour()
    {
        ETStartScreenTabWidget row(nullptr);
        fillFourTabs(row);
        QSignalSpy changed(&row, &ETStartScreenTabWidget::tabChanged);
        row.button(2)->click();

        QCOMPARE(row.pageStack()->currentIndex(), 2);
        QCOMPARE(changed.size(), 1);
        // The signal carries the value given to addTab(), 10 + 2, and not the tab's position.
        QCOMPARE(changed.first().first().toInt(), 12);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(row.button(k)->isActive(), k == 2);
        // Tab 2 on top of its neighbours and of the strip; tab 3 under tab
        // 2, tab 1 under tab 2, tab 0 under tab 1.
        const qsizetype active = stackPosition(row.button(2));
        QVERIFY(active > stackPosition(row.button(3)));
        QVERIFY(active > stackPosition(row.button(1)));
        QVERIFY(stackPosition(row.button(1)) > stackPosition(row.button(0)));
        QVERIFY(active > stackPosition(row.strip()));
        QCOMPARE(row.strip()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));
        QVERIFY(StartScreenTestSupport::programLog().contains(QLatin1String("SP: CT(top): 2")));

        // A tab without top line keeps the strip's picture.
        row.button(1)->click();
        QCOMPARE(row.strip()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));
        QVERIFY(stackPosition(row.button(1)) > stackPosition(row.button(0)));
        QVERIFY(stackPosition(row.button(1)) > stackPosition(row.button(2)));
        QVERIFY(stackPosition(row.button(1)) > stackPosition(row.button(3)));
    }

    // The update goes through the tabs from 0 upwards and stops at the first one without a button.
    // Asking for tab 2 thus ends at tab 1, before tab 2 becomes active, its line is shown or a
    // signal is sent.
    void tabWithoutButtonEndsTheUpdate()
    {
        ETStartScreenTabWidget row(nullptr);
        row.addTab(new QWidget, element(R"(<tab name="A" image="tab.png"/>)"), 0);
        row.addTab(new QWidget, element(R"(<tab image="tab.png" topline="line2.png"/>)"), 1);
        row.addTab(new QWidget, element(R"(<tab name="C" image="tab.png" topline="line3.png"/>)"), 2);
        QSignalSpy changed(&row, &ETStartScreenTabWidget::tabChanged);
        row.setActiveButton(2);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!row.button(2)->isActive());
        QVERIFY(row.strip()->pixmap().isNull());
        // Tab 0 is handled before the untitled tab ends the update.
        row.setActiveButton(0);
        QVERIFY(row.button(0)->isActive());
        QCOMPARE(changed.size(), 0);
    }

    // Index 4 is the first one past the four tabs. Both the buttons and the page are set to 1
    // beforehand, so that a jump to either end would show.
    void tabIndexOutsideChangesNothing()
    {
        ETStartScreenTabWidget row(nullptr);
        fillFourTabs(row);
        row.setActiveButton(1);
        row.setCurrentIndex(1);
        // Children are listed in stacking order, so comparing the whole list also proves that no
        // tab was raised or lowered.
        const QObjectList before = row.children();
        QSignalSpy changed(&row, &ETStartScreenTabWidget::tabChanged);
        row.setActiveButton(4);
        row.setCurrentIndex(4);
        row.setActiveButton(-1);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(row.children(), before);
        QCOMPARE(row.pageStack()->currentIndex(), 1);
        QVERIFY(row.button(1)->isActive());
        QVERIFY(StartScreenTestSupport::programLog().contains(QLatin1String("SP: CT(top): 4")));
    }

    // This call turns the page only; the active button stays at 0. Clicking a tab is what changes
    // both together.
    void setCurrentIndexLeavesTheButtons()
    {
        ETStartScreenTabWidget row(nullptr);
        fillFourTabs(row);
        row.setCurrentIndex(3);
        QCOMPARE(row.pageStack()->currentIndex(), 3);
        QVERIFY(row.button(0)->isActive());
        QVERIFY(!row.button(3)->isActive());
    }

    // A top line whose file cannot be read is treated like a missing one: the picture is null and
    // the strip stays empty.
    void unreadableTopLine()
    {
        ETStartScreenTabWidget row(nullptr);
        row.addTab(new QWidget, element(R"(<tab name="A" image="tab.png" topline="gone.png"/>)"), 0);
        QVERIFY(row.topLine(0).isNull());
        QVERIFY(row.strip()->pixmap().isNull());
    }
};

ZELK_TEST_MAIN(TestStartScreenSideTabs)
#include "tst_startscreensidetabs.moc"
