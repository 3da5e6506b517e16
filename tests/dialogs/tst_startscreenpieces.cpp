// The start-screen pieces working together as the start screen puts them
// together: a side column switching tab rows, pages of start buttons whose
// info texts appear in the info box and whose clicks run their actions, and
// a picture carousel. With ZELK_SCREENSHOTS set, the composed screen is
// also saved there as "startscreen.png" for a person to look at.
#include "ZelkTestShots.h"
#include "ETPushButton.h"
#include "ETStartScreenAbstract.h"
#include "ETStartScreenActionCreate.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenImageSet.h"
#include "ETStartScreenInfoLabel.h"
#include "ETStartScreenSideWidget.h"
#include "ETStartScreenTabWidget.h"
#include "StartScreenTestSupport.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>

#include <memory>
#include <vector>

using StartScreenTestSupport::captioned;
using StartScreenTestSupport::FakeCatalogue;
using StartScreenTestSupport::RecordingApplication;

namespace {

// Each product text holds a title and a description parted by "@", and the hover test expects the
// title in bold. Positions are the raw values from the layout; moveTo() takes 10 off ypos before
// it places anything.
const char* const Layout = R"(<startscreen>
 <button name="Fotobücher" image="side_fotos.png" downimg="side_fotos_active.png" default="true">
  <tab name="Große Bücher" text="tab_gross.png" image="tab.png" downimg="tab_active.png" topline="topline.png" bgcolor="#f4efe6">
   <product action="new" id="BKQ6" xpos="30" ypos="40" image="book_a4.png">Fotobuch A4@Hardcover, 26 bis 146 Seiten, Format 21 x 28 cm.</product>
   <product action="new" id="BKQ7" xpos="240" ypos="40" image="book_xl.png">Fotobuch XL@Großformat 30 x 30 cm für Ihre schönsten Bilder.</product>
   <label text="@b@Tipp:@/b@@br@Der Assistent füllt Ihr Buch automatisch." face="DejaVu Sans" size="11" width="200" height="60" xpos="30" ypos="210"/>
   <imageset leftbuttonimg="arrow_left.png" rightbuttonimg="arrow_right.png" effect="slide" xpos="450" ypos="40">
    <image filename="show1.png"/><image filename="show2.png"/><image filename="show3.png"/>
   </imageset>
  </tab>
  <tab name="Kleine Bücher" text="tab_klein.png" image="tab.png" downimg="tab_active.png" topline="topline.png" bgcolor="#eef3f8">
   <product action="new" id="BKQ8" xpos="30" ypos="40" image="book_mini.png">Fotobuch Mini@Klein und handlich.</product>
  </tab>
  <tab name="Themen" text="tab_themen.png" image="tab.png" downimg="tab_active.png" bgcolor="#eef3f8"/>
 </button>
 <button name="Kalender" image="side_cal.png" downimg="side_cal_active.png">
  <tab name="Wandkalender" text="tab_wand.png" image="tab.png" downimg="tab_active.png" bgcolor="#f8eef3">
   <product action="new" id="YRQ6" xpos="30" ypos="40" image="calendar.png">Wandkalender@Zwölf Monate, Ihre Bilder.</product>
  </tab>
 </button>
</startscreen>)";

} // namespace

// One screen is built in initTestCase() and shared by the test slots, which Qt Test runs in the
// order they are declared. The tests that switch sides or tabs therefore go back to side 0 and tab
// 0 at the end, and the carousel test counts on starting at picture 0.
class TestStartScreenPieces : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Filled by initTestCase() before build() walks through it.
    QDomDocument m_layout;

    // The composed screen.
    std::unique_ptr<QWidget> m_screen;
    // The plain pointers below lead into the widget tree under m_screen, which owns the column,
    // the stack and the info box. They dangle once m_screen is reset, so nothing may use them
    // after that.
    QStackedWidget* m_sides = nullptr;
    ETStartScreenSideWidget* m_column = nullptr;
    ETStartScreenInfoLabel* m_info = nullptr;
    QList<ETStartScreenTabWidget*> m_rows;
    // In layout order across the sides: 0 is BKQ6, 1 is BKQ7, 2 is BKQ8 and 3 is YRQ6. This
    // position is not the number given to setIndex(), because the label takes a number too.
    QList<ETPushButton*> m_startButtons;
    ETStartScreenImageSet* m_imageSet = nullptr;
    // Owns the actions that the buttons' clicks are connected to. Holding them by unique_ptr keeps
    // each action at its address when the vector grows.
    std::vector<std::unique_ptr<ETStartScreenAction>> m_actions;
    // Knows just the two products added in initTestCase(), BKQ6 and BKQ7. A test that clicks one
    // of the other start buttons would have to add its product first.
    FakeCatalogue m_catalogue;

    // Paints the pictures the layout names and writes them to the resources folder. The writes are
    // chained with &&, so the first failure skips the remaining writes and the method returns
    // false, which stops initTestCase().
    bool writePictures()
    {
        const StartScreenTestSupport::StartPictureWriter write(m_resources);
        const QColor blue(40, 80, 140);
        const QColor orange(230, 120, 30);
        const QColor white(Qt::white);
        bool ok = write("side_fotos.png", captioned(QSize(187, 170), blue.lighter(140), "Fotobücher", white, 24))
            && write("side_fotos_active.png", captioned(QSize(187, 170), blue, "Fotobücher", white, 24))
            && write("side_cal.png", captioned(QSize(187, 170), blue.lighter(140), "Kalender", white, 24))
            && write("side_cal_active.png", captioned(QSize(187, 170), blue, "Kalender", white, 24))
            && write("tab_gross.png", captioned(QSize(150, 40), Qt::transparent, "Große Bücher", Qt::black, 14))
            && write("tab_klein.png", captioned(QSize(150, 40), Qt::transparent, "Kleine Bücher", Qt::black, 14))
            && write("tab_themen.png", captioned(QSize(150, 40), Qt::transparent, "Themen", Qt::black, 14))
            && write("tab_wand.png", captioned(QSize(150, 40), Qt::transparent, "Wandkalender", Qt::black, 14))
            && write("tab.png", tabPicture(QColor(205, 205, 212)))
            && write("tab_active.png", tabPicture(orange))
            && write("topline.png", WidgetTestSupport::solidPicture(QSize(814, 20), orange))
            && write("book_a4.png", captioned(QSize(180, 130), QColor(120, 60, 40), QStringLiteral("Fotobuch A4")))
            && write("book_xl.png", captioned(QSize(180, 130), QColor(60, 110, 60), QStringLiteral("Fotobuch XL")))
            && write("book_mini.png", captioned(QSize(180, 130), QColor(90, 60, 120), QStringLiteral("Mini")))
            && write("calendar.png", captioned(QSize(180, 130), QColor(150, 40, 60), QStringLiteral("Wandkalender")))
            && write("show1.png", captioned(QSize(260, 180), QColor(70, 130, 180), QStringLiteral("Urlaub")))
            && write("show2.png", captioned(QSize(260, 180), QColor(180, 130, 70), QStringLiteral("Hochzeit")))
            && write("show3.png", captioned(QSize(260, 180), QColor(90, 160, 90), QStringLiteral("Familie")));
        // Writes six arrow files, arrow_left_a.png to arrow_right_c.png. The layout says
        // arrow_left.png and arrow_right.png, without the state letter, and no files of those
        // plain names are written here.
        for (const char* side : {"left", "right"}) {
            for (const char* state : {"a", "b", "c"}) {
                QImage arrow = WidgetTestSupport::solidPicture(QSize(30, 60), Qt::transparent);
                QPainter painter(&arrow);
                painter.setRenderHint(QPainter::Antialiasing);
                // State "a" is grey, while "b" and "c" share the orange.
                painter.setBrush(QString::fromLatin1(state) == QLatin1String("a") ? QColor(110, 110, 110) : orange);
                painter.setPen(Qt::NoPen);
                const bool left = QString::fromLatin1(side) == QLatin1String("left");
                // The tip points outwards: at x = 4 for the left arrow and x = 26 for the right
                // one, both at half the height of 60.
                const QPolygon triangle = left ? QPolygon({QPoint(26, 6), QPoint(4, 30), QPoint(26, 54)})
                                               : QPolygon({QPoint(4, 6), QPoint(26, 30), QPoint(4, 54)});
                painter.drawPolygon(triangle);
                // Painting has to be finished before the image is handed on for writing.
                painter.end();
                // With ok tested first, one failed write is kept in the result and no later file
                // is written.
                ok = ok && write(QStringLiteral("arrow_%1_%2.png").arg(side, state), arrow);
            }
        }
        return ok;
    }

    // A tab with rounded top corners and a darker outline.
    static QImage tabPicture(const QColor& colour)
    {
        QImage picture = WidgetTestSupport::solidPicture(QSize(150, 40), Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour.darker(130), 1));
        painter.setBrush(colour);
        // The rectangle is 48 high in a picture of 40, so its bottom edge at 48.5 is cut off and
        // the tab looks open below. The offset of 0.5 puts the outline, one pixel wide, on whole
        // pixels.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 149, 48), 10, 10);
        return picture;
    }

    // Places a widget at its layout position, moved up by 10 but not above the top edge: ypos 40
    // gives 30, and ypos 5 would give 0. A missing attribute reads as 0, which also ends at 0.
    static void moveTo(QWidget* widget, const QDomElement& element)
    {
        const int y = element.attribute(QStringLiteral("ypos")).toInt() - 10;
        widget->move(element.attribute(QStringLiteral("xpos")).toInt(), y > 0 ? y : 0);
    }

    // Builds the screen from the layout as the start screen does.
    void build()
    {
        m_screen = std::make_unique<QWidget>();
        m_screen->setFixedSize(1020, 637);
        ETStartScreenAbstract::setBackground(m_screen.get(), QColor(225, 232, 240), QColor(255, 255, 255), 0, 0,
                                             1000, 1000);
        m_info = new ETStartScreenInfoLabel(m_screen.get());
        const QColor infoColour(255, 255, 255);
        m_info->setBackgroundColor(&infoColour);
        m_column = new ETStartScreenSideWidget(m_screen.get());
        // Replaces the size of 187 x 560 that a side column starts with. At y = 31 it now reaches
        // down to 575, behind the place of the info box.
        m_column->setFixedSize(187, 544);
        m_column->move(15, 31);
        m_sides = new QStackedWidget(m_screen.get());
        m_sides->setFixedSize(815, 637);
        m_sides->move(193, 0);

        // Numbers the products and labels through the whole layout, not per tab. The products get
        // 0, 1, 3 and 4, since the label on the first page takes 2.
        int element = 0;
        // Also runs on from side to side: the tabs of the first side get 0 to 2, and
        // "Wandkalender" gets 3.
        int tabCounter = 0;
        const QDomElement root = m_layout.documentElement();
        for (QDomElement side = root.firstChildElement(QStringLiteral("button")); !side.isNull();
             side = side.nextSiblingElement(QStringLiteral("button"))) {
            m_column->addButton(side);
            auto* row = new ETStartScreenTabWidget(nullptr);
            m_rows << row;
            connect(m_column, &ETStartScreenSideWidget::buttonClicked, m_sides, &QStackedWidget::setCurrentIndex);
            for (QDomElement tab = side.firstChildElement(QStringLiteral("tab")); !tab.isNull();
                 tab = tab.nextSiblingElement(QStringLiteral("tab"))) {
                auto* page = new QWidget;
                ETStartScreenAbstract::setBackground(
                    page, ETStartScreenAbstract::colorFromString(tab.attribute(QStringLiteral("bgcolor"))));
                for (QDomElement item = tab.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
                    if (item.tagName() == QLatin1String("product")) {
                        ETPushButton* button = ETStartScreenAbstract::createButton(page, item);
                        // The button and its info text must carry the same number, because the
                        // hover signal is what picks the text in the info box. The counter
                        // therefore moves on only after both have been given it.
                        button->setIndex(element);
                        m_info->insertText(element++, item.text());
                        moveTo(button, item);
                        auto action = std::make_unique<ETStartScreenActionCreate>(
                            item.attribute(QStringLiteral("id")), QStringLiteral("normal"), true, QString());
                        // The plain pointer is taken for the connections, as the unique_ptr is
                        // moved into m_actions further down.
                        ETStartScreenAction* run = action.get();
                        connect(button, &QPushButton::clicked, run, &ETStartScreenAction::execute);
                        connect(button, &ETPushButton::mouseOver, m_info, &ETStartScreenInfoLabel::setCurrentText);
                        connect(button, &ETPushButton::mouseOut, m_info, &ETStartScreenInfoLabel::clearText);
                        m_actions.push_back(std::move(action));
                        m_startButtons << button;
                    } else if (item.tagName() == QLatin1String("label")) {
                        moveTo(ETStartScreenAbstract::createLabel(page, item), item);
                        // A label has no info text but still uses up a number, so the next product
                        // gets 3 and not 2. An image set uses none.
                        ++element;
                    } else if (item.tagName() == QLatin1String("imageset")) {
                        m_imageSet = new ETStartScreenImageSet(item, page);
                        moveTo(m_imageSet, item);
                    }
                }
                row->addTab(page, tab, tabCounter++);
            }
            // Each side adds exactly one button and one row, in the same order, so the index sent
            // by buttonClicked is also the row's index in the stack.
            m_sides->addWidget(row);
        }
        // The box covers y = 400 to 520 and thus lies within the column's area.
        m_info->setFixedSize(187, 120);
        m_info->move(15, 400);
        // The column was created after the info box and would cover it. Lowering the column brings
        // the box to the front of it.
        m_column->lower();
    }

private slots:
    // The order matters: the resources folder must be there before the pictures are written, and
    // the pictures before build() creates the widgets that use them.
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        QVERIFY(writePictures());
        // The 8 given here is the number that clickedStartButtonCreatesItsProduct() expects back
        // in checkQualityChange(8).
        m_catalogue.add(QStringLiteral("BKQ6"), QStringLiteral("Fotobuch A4"), 8);
        m_catalogue.add(QStringLiteral("BKQ7"), QStringLiteral("Fotobuch XL"), 8);
        QVERIFY(m_layout.setContent(QByteArray(Layout)));
        build();
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    }
    // The widgets go first, so no button is left that could still trigger an action. Override
    // cursors form a stack in Qt, so they are taken off one by one until none is left.
    void cleanupTestCase()
    {
        m_screen.reset();
        m_actions.clear();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void theSidesAndTabsAreBuilt()
    {
        QCOMPARE(m_column->count(), 2);
        QCOMPARE(m_sides->count(), 2);
        QCOMPARE(m_rows.at(0)->count(), 3);
        // The tab pictures are 150 wide and neighbours overlap by 18, which puts the second tab at
        // 132.
        QCOMPARE(m_rows.at(0)->button(1)->pos(), QPoint(132, 0));
        // A side picture is 170 high and a gap of 9 follows, hence 179.
        QCOMPARE(m_column->button(1)->pos(), QPoint(0, 179));
        QCOMPARE(m_startButtons.size(), 4);
        // The layout says ypos 40, and moveTo() takes off 10.
        QCOMPARE(m_startButtons.at(1)->pos(), QPoint(240, 30));
        QCOMPARE(m_startButtons.at(0)->sizeHint(), QSize(180, 130));
    }

    // Follows the signal from the column to the stack of rows, then returns to the first side,
    // whose widgets the later tests use.
    void sideButtonShowsItsTabRow()
    {
        m_column->button(1)->click();
        QCOMPARE(m_sides->currentIndex(), 1);
        QVERIFY(m_column->button(1)->isActive());
        QVERIFY(!m_column->button(0)->isActive());
        m_column->button(0)->click();
        QCOMPARE(m_sides->currentIndex(), 0);
    }

    void tabButtonShowsItsPage()
    {
        m_rows.at(0)->button(1)->click();
        QCOMPARE(m_rows.at(0)->pageStack()->currentIndex(), 1);
        m_rows.at(0)->button(0)->click();
        QCOMPARE(m_rows.at(0)->pageStack()->currentIndex(), 0);
    }

    // Sends the enter and leave events straight to the button, so the result does not hang on
    // where the real pointer is. After leaving, the box must be empty again and no override cursor
    // may remain.
    void hoveredStartButtonDescribesItself()
    {
        ETPushButton* xl = m_startButtons.at(1);
        WidgetTestSupport::sendEnter(xl);
        QVERIFY(m_info->text().contains(QLatin1String("<b>Fotobuch XL</b>")));
        QVERIFY(m_info->text().contains(QStringLiteral("Großformat")));
        WidgetTestSupport::sendLeave(xl);
        QVERIFY(m_info->text().isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The recorder has to exist before the click, because the connected action runs inside click()
    // and the calls are compared right after it. Their order counts too: the quality check comes
    // before the new project.
    void clickedStartButtonCreatesItsProduct()
    {
        RecordingApplication application;
        m_startButtons.at(0)->click();
        QCOMPARE(application.calls, QStringList({"checkQualityChange(8)", "newProject(BKQ6,normal,true)"}));
    }

    // A press and a release in the middle of the right arrow's area make one step, from picture 0
    // to 1. The step is animated, so the index is compared only once the animation has ended, with
    // up to 5 seconds allowed.
    void carouselSteps()
    {
        QVERIFY(m_imageSet);
        QCOMPARE(m_imageSet->count(), 3);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(m_imageSet->rightHitArea().center()),
                          m_imageSet->mapToGlobal(QPointF(m_imageSet->rightHitArea().center())), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // On release the left button is named as the cause but is no longer among the buttons held
        // down, as in a real event.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(m_imageSet->rightHitArea().center()),
                            m_imageSet->mapToGlobal(QPointF(m_imageSet->rightHitArea().center())), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_imageSet, &press);
        QCoreApplication::sendEvent(m_imageSet, &release);
        QTRY_VERIFY_WITH_TIMEOUT(!m_imageSet->isAnimating(), 5000);
        QCOMPARE(m_imageSet->currentIndex(), 1);
    }

    // Runs last: the screen with the info box describing a button.
    void screenshot()
    {
        // The events are processed before the grab so that pending updates from the hover are in
        // the picture.
        WidgetTestSupport::sendEnter(m_startButtons.at(0));
        QCoreApplication::processEvents();
        const QImage shown = WidgetTestSupport::grabbed(m_screen.get());
        QCOMPARE(shown.size(), QSize(1020, 637));
        // Leaving comes before the early return below, so the info box is cleared and checked even
        // when no folder is set.
        WidgetTestSupport::sendLeave(m_startButtons.at(0));
        QCOMPARE(m_info->text(), QString());
        const QString folder = ZelkTest::screenshotFolder();
        if (folder.isEmpty())
            return;
        QVERIFY(shown.save(folder + QStringLiteral("/startscreen.png")));
        // Under X11 the whole screen is grabbed as well, since window 0 stands for the full
        // desktop. The button must be entered again because the box was cleared above, and the
        // wait gives the display time to show the text.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            WidgetTestSupport::sendEnter(m_startButtons.at(0));
            QTest::qWait(200);
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
            QVERIFY(screen.save(folder + QStringLiteral("/startscreen-xvfb.png")));
            WidgetTestSupport::sendLeave(m_startButtons.at(0));
        }
    }
};

ZELK_TEST_MAIN(TestStartScreenPieces)
#include "tst_startscreenpieces.moc"
