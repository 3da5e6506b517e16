// The listed start screen: grid placement of items, tab buttons and pages,
// default tabs, unavailable products, product positions and the rebuild
// after a catalogue update. With ZELK_SCREENSHOTS set, the listed fixture
// is saved there as "startscreen-listed.png".
#include "ZelkTestShots.h"
#include "ETPushButton.h"
#include "ETStartScreenActionCreate.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenController.h"
#include "ETStartScreenListed.h"
#include "StartScreenLayouts.h"
#include "StartScreenTestSupport.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

using StartScreenLayouts::build;
using StartScreenTestSupport::FakeCatalogue;

namespace {

// Row, column, column span and alignment of a widget in its page's grid.
QString cellOf(QWidget* widget)
{
    auto* grid = qobject_cast<QGridLayout*>(widget->parentWidget()->layout());
    const int index = grid->indexOf(widget);
    if (index < 0)
        return QStringLiteral("none");
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    const Qt::Alignment alignment = grid->itemAt(index)->alignment();
    // Whatever is not left-aligned is reported as centre. A left and bottom aligned widget in row
    // 0, column 2 over two columns gives "0,2+2 left bottom"; the row span is read but left out.
    const QString horizontal = alignment & Qt::AlignLeft ? QStringLiteral("left") : QStringLiteral("centre");
    return QStringLiteral("%1,%2+%3 %4%5")
        .arg(row)
        .arg(column)
        .arg(columns)
        .arg(horizontal, alignment & Qt::AlignBottom ? QStringLiteral(" bottom") : QString());
}

QString listOf(const QString& items, const QString& columns = QStringLiteral("3"))
{
    return QStringLiteral("<root mode=\"list\"><button name=\"T\"><list columns=\"%1\">%2</list></button></root>")
        .arg(columns, items);
}

QString product(const QString& id, const QString& extra = QString())
{
    return QStringLiteral("<product action=\"new\" id=\"%1\" %2/>").arg(id, extra);
}

} // namespace

// Screens are built either from a short layout put together by listOf and product or from the
// fixture file. The catalogue is shared by all tests, so a test that changes it has to put it
// back; the offered products and the controller's product positions outlive a screen and are
// cleared before each test.
class TestStartScreenListed : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeCatalogue> m_catalogue;

    std::unique_ptr<ETStartScreenListed> fixture()
    {
        QDomDocument* document = StartScreenLayouts::parse(QString::fromUtf8(
            ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("dialogs/startscreen/listed.xml")))));
        if (!document)
            return nullptr;
        return std::make_unique<ETStartScreenListed>(document, nullptr);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(WidgetTestSupport::useShippedResources());
        m_catalogue = std::make_unique<FakeCatalogue>();
        // The ids "missing" and "x" used further down are not in this list, so the catalogue does
        // not know them.
        for (const char* code : {"BKQ6", "BKQ7", "BKQ8", "BKQ13", "ZGE011", "ZGE012", "YRQ6", "YRQ9", "ZGE002", "a", "b",
                                 "c", "d", "e"})
            m_catalogue->add(QString::fromLatin1(code), QStringLiteral("Produkt %1").arg(code), 2);
    }

    void init()
    {
        // Both live outside the screen: products registered by one test would still be there in
        // the next, and groupIdsSkipEmptyPieces, which compares the whole list, would see extra
        // ids.
        ETStartScreenAbstract::offeredProducts().clear();
        ETStartScreenController::instance()->clearProducts();
    }

    void gridPlacement_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QStringList>("cells");
        // Items start at column 1, and the fourth wraps to row 1 because a row holds three.
        QTest::newRow("five in three columns")
            << (product("a") + product("b") + product("c") + product("d") + product("e"))
            << QStringList({"0,1+1 centre bottom", "0,2+1 centre bottom", "0,3+1 centre bottom", "1,1+1 centre bottom",
                            "1,2+1 centre bottom"});
        // The marked item takes the rest of its row: from column 2 of 3 that is 3 - 2 + 1 = 2
        // columns, left-aligned, and c starts row 1.
        QTest::newRow("last in row second")
            << (product("a") + product("b", "lastinrow=\"true\"") + product("c"))
            << QStringList({"0,1+1 centre bottom", "0,2+2 left bottom", "1,1+1 centre bottom"});
        // The value is compared with case, so b is placed as usual and c still fits in row 0.
        QTest::newRow("TRUE counts as false")
            << (product("a") + product("b", "lastinrow=\"TRUE\"") + product("c"))
            << QStringList({"0,1+1 centre bottom", "0,2+1 centre bottom", "0,3+1 centre bottom"});
        QTest::newRow("unavailable uses no cell")
            << (product("a") + product("missing") + product("b"))
            << QStringList({"0,1+1 centre bottom", "none", "0,2+1 centre bottom"});
    }
    void gridPlacement()
    {
        QFETCH(QString, items);
        QFETCH(QStringList, cells);
        auto screen = build<ETStartScreenListed>(listOf(items));
        QVERIFY(screen);
        QCOMPARE(screen->items().size(), cells.size());
        QStringList found;
        for (ETPushButton* item : screen->items())
            found << (item ? cellOf(item) : QStringLiteral("none"));
        QCOMPARE(found, cells);
        auto* grid = qobject_cast<QGridLayout*>(screen->pages().first()->widget()->layout());
        // Columns 0 and 5 lie on either side of the item columns 1 to 3 and have the same stretch,
        // so spare width is shared evenly between the two sides.
        QCOMPARE(grid->columnStretch(0), 20);
        QCOMPARE(grid->columnStretch(5), 20);
    }

    // An unavailable product keeps its item number: later numbers do not
    // shift, and its ids stay registered.
    void unavailableKeepsItemNumber()
    {
        auto screen = build<ETStartScreenListed>(listOf(product("a") + product("missing") + product("b")));
        QCOMPARE(screen->items().at(1), nullptr);
        QCOMPARE(screen->items().at(2)->index(), 2);
        // A position is (tab, item), both counted from 0. Here b is item 2 although it sits in the
        // second cell, because the missing product uses up a number but no cell.
        QCOMPARE(ETStartScreenController::instance()->productPosition(QStringLiteral("b")), qMakePair(0, 2));
        QCOMPARE(ETStartScreenController::instance()->productPosition(QStringLiteral("missing")), qMakePair(0, 1));
    }

    void groupIdsSkipEmptyPieces()
    {
        // The product x takes number 0, so the group is item 1, and both of its ids share the
        // position (0, 1).
        auto screen = build<ETStartScreenListed>(listOf(product("x") + QStringLiteral(
            "<product action=\"newgroup\" id=\"a,,b\" theme=\"\"/>")));
        ETStartScreenController* controller = ETStartScreenController::instance();
        QVERIFY(controller->hasProduct(QStringLiteral("a")));
        QVERIFY(controller->hasProduct(QStringLiteral("b")));
        QVERIFY(!controller->hasProduct(QString()));
        QCOMPARE(controller->productPosition(QStringLiteral("b")), qMakePair(0, 1));
        // The empty piece between the commas is dropped for registration, while the action checked
        // below keeps the id text whole.
        QCOMPARE(ETStartScreenAbstract::offeredProducts(), QStringList({"x", "a", "b"}));
        auto* create = qobject_cast<ETStartScreenActionCreate*>(screen->actionOf(screen->items().at(1)));
        QVERIFY(create);
        QVERIFY(create->isGroup());
        QCOMPARE(create->id(), QStringLiteral("a,,b"));
        // The listed form keeps an empty theme.
        QCOMPARE(create->theme(), QString());
    }

    // The fixture: five tabs, the second untitled, the third without list,
    // the fourth and the fifth marked default.
    void tabsAndPages()
    {
        auto screen = fixture();
        QVERIFY(screen);
        QCOMPARE(screen->pages().size(), 5);
        // The untitled tab gets a page but no button, hence four buttons for five pages; after it,
        // a button's number is one less than its page's.
        QCOMPARE(screen->tabButtons().size(), 4);
        // The last tab marked default wins: 4 rather than 3, and page 4 belongs to button 3.
        QCOMPARE(screen->defaultTab(), 4);
        QCOMPARE(screen->pageStack()->currentIndex(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(screen->tabButtons().at(i)->isActive(), i == 3);

        // Each button shows its own page.
        const QList<int> pageOfButton{0, 2, 3, 4};
        for (int i = 0; i < 4; ++i) {
            screen->tabButtons().at(i)->click();
            QCOMPARE(screen->pageStack()->currentIndex(), pageOfButton.at(i));
            QVERIFY(screen->tabButtons().at(i)->isActive());
        }
        // The untitled tab's page has its product, under (tab 1, item 6).
        QCOMPARE(ETStartScreenController::instance()->productPosition(QStringLiteral("YRQ6")), qMakePair(1, 6));
        // This reaches the page that no button leads to, so afterwards no button may be active.
        ETStartScreenController::instance()->raiseProduct(QStringLiteral("YRQ6"));
        QCOMPARE(screen->pageStack()->currentIndex(), 1);
        for (ETStartScreenButton* button : screen->tabButtons())
            QVERIFY(!button->isActive());
        // The screen is not shown, so isVisible() would be false; isVisibleTo asks only about the
        // widgets up to the page.
        QVERIFY(screen->items().at(6)->isVisibleTo(screen->pages().at(1)));
    }

    void missingTabOrItemChangesNothing_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("item");
        QTest::newRow("tab after the last") << 5 << 0;
        QTest::newRow("negative tab") << -1 << 0;
        // The tab exists here, so it is still raised and only the item is passed over; that is why
        // the checks expect page 3 for this row.
        QTest::newRow("item after the last") << 3 << 99;
    }
    void missingTabOrItemChangesNothing()
    {
        QFETCH(int, tab);
        QFETCH(int, item);
        auto screen = fixture();
        // The fixture opens on page 4, so going to page 0 first gives the next call a known page
        // to leave or keep.
        screen->raiseProduct(0, 0);
        screen->raiseProduct(tab, item);
        QCOMPARE(screen->pageStack()->currentIndex(), tab == 3 ? 3 : 0);
        // No raise for a missing tab through the tab buttons' slot either.
        QMetaObject::invokeMethod(screen.get(), "raiseTab", Q_ARG(int, 17));
        QCOMPARE(screen->pageStack()->currentIndex(), tab == 3 ? 3 : 0);
    }

    void rebuildKeepsTab()
    {
        auto screen = fixture();
        // Button 2 leads to page 3, which is not the default page 4, so a rebuild that fell back
        // to the default would be noticed.
        screen->tabButtons().at(2)->click();
        QCOMPARE(screen->pageStack()->currentIndex(), 3);
        // Becomes null when the old stack is destroyed. It is checked right after the signal, so
        // the stack must be deleted during the rebuild and not later from the event loop.
        QPointer<QStackedWidget> oldStack = screen->pageStack();
        // The catalogue loses the desk calendar.
        m_catalogue->byCode.erase(QStringLiteral("YRQ9"));
        // The catalogue is kept by code and by name, so an entry has to go from both.
        m_catalogue->byName.erase(QStringLiteral("Produkt YRQ9"));
        emit ETStartScreenController::instance()->productsUpdated();
        QVERIFY(oldStack.isNull());
        QCOMPARE(screen->pageStack()->currentIndex(), 3);
        QVERIFY(screen->tabButtons().at(2)->isActive());
        QCOMPARE(screen->items().at(7), nullptr);
        QCOMPARE(screen->tabButtons().size(), 4);
        QCOMPARE(screen->findChildren<QStackedWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
        // A rebuild registers the products again, and the list must not hold them twice.
        QCOMPARE(ETStartScreenAbstract::offeredProducts().count(QStringLiteral("BKQ6")), 1);
        m_catalogue->add(QStringLiteral("YRQ9"), QStringLiteral("Produkt YRQ9"), 2);
    }

    void screenshot()
    {
        auto screen = fixture();
        screen->resize(1020, 637);
        screen->tabButtons().at(0)->click();
        QCoreApplication::processEvents();
        const QImage shown = WidgetTestSupport::grabbed(screen.get());
        QCOMPARE(shown.size(), QSize(1020, 637));
        const QString folder = ZelkTest::screenshotFolder();
        if (folder.isEmpty())
            return;
        QVERIFY(shown.save(folder + QStringLiteral("/startscreen-listed.png")));
        // Window 0 stands for the whole screen, so the screen widget is moved to the corner and
        // really shown, and the wait gives it time to be painted before the grab.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            screen->move(0, 0);
            screen->show();
            QTest::qWait(300);
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(folder +
                                                                        QStringLiteral("/startscreen-listed-xvfb.png")));
        }
    }
};

ZELK_TEST_MAIN(TestStartScreenListed)
#include "tst_startscreenlisted.moc"
