// The start screen with freely placed elements, built from layout snippets:
// its geometry, the elements it makes, the controller's product positions,
// the rebuild after a catalogue update and the layout edit mode.
#include "ETConfigGeneral.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"
#include "ETStartMoveWidget.h"
#include "ETStartScreen.h"
#include "ETStartScreenActionBrowse.h"
#include "ETStartScreenActionCreate.h"
#include "ETStartScreenActionLoad.h"
#include "ETStartScreenActionNone.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenController.h"
#include "ETStartScreenInfoLabel.h"
#include "ETStartScreenSideWidget.h"
#include "ETStartScreenTabWidget.h"
#include "StartScreenLayouts.h"
#include "StartScreenTestSupport.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>

using StartScreenLayouts::build;
using StartScreenTestSupport::FakeCatalogue;

namespace {

// Two sides: side 0 with two tabs, side 1 with two tabs.
const char* const TwoSides = R"(<root>
 <button name="Eins" default="true">
  <tab name="A"><product action="new" id="BKQ6" image="a4.png" xpos="10" ypos="20">A4@Buch</product></tab>
  <tab name="B"><product action="new" id="BKQ7" image="a5.png" xpos="10" ypos="20">A5@Buch</product></tab>
 </button>
 <button name="Zwei">
  <tab name="C"><product action="new" id="YRQ6" image="cal.png" xpos="10" ypos="20">Kalender@Wand</product></tab>
  <tab name="D"><product action="new" id="UNKNOWN" image="x.png" xpos="10" ypos="20">Fehlt@Nicht lieferbar</product></tab>
 </button>
</root>)";

// Wraps the content in one side "S" with one tab "T". The three texts are filled in by a single
// arg() call, which replaces all the markers in one pass, so a percent marker inside the content
// is not expanded again. The tab attributes come last as parameter but stand before the content in
// the XML.
QString oneTab(const QString& rootAttributes, const QString& content, const QString& tabAttributes = QString())
{
    return QStringLiteral("<root %1><button name=\"S\"><tab name=\"T\" %3>%2</tab></button></root>")
        .arg(rootAttributes, content, tabAttributes);
}

// Sends a left button event with a position relative to the widget. The button state is the one
// after the event: still held for press and move, none for release. sendEvent() delivers at once,
// so the caller can check the result on the next line.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& position)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Gives the first tab page of side 0, or null if that page is not an ETStartMoveWidget. A rebuild
// replaces the pages, so fetch the pointer again afterwards.
ETStartMoveWidget* firstPage(ETStartScreen* screen)
{
    return qobject_cast<ETStartMoveWidget*>(screen->tabRows().value(0)->pageStack()->widget(0));
}

} // namespace

// The tests share the controller, the list of offered products and the general configuration,
// which outlive a single screen. init() and cleanup() reset them around each test function and
// data row, so the tests do not depend on their order.
class TestStartScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeCatalogue> m_catalogue;

private slots:
    void initTestCase()
    {
        QVERIFY(!WidgetTestSupport::useNewResources().isEmpty());
        m_catalogue = std::make_unique<FakeCatalogue>();
        // These are the codes the tests treat as available. "UNKNOWN" is left out on purpose:
        // unavailableProductHiddenButRaisable() needs a code the catalogue does not have. "a" and
        // "b" are the members of the product groups.
        for (const char* code : {"BKQ6", "BKQ7", "YRQ6", "a", "b"})
            m_catalogue->add(QString::fromLatin1(code), QStringLiteral("Produkt %1").arg(code), 2);
    }

    void init()
    {
        // Entries of an earlier screen would otherwise stay in the lists. groupIdsRegistered() and
        // rebuildAfterUpdate() compare the complete list and would fail on such leftovers.
        ETStartScreenAbstract::offeredProducts().clear();
        ETStartScreenController::instance()->clearProducts();
    }
    // Runs after a failed test too, where a failed check has left the function early. Edit mode
    // therefore cannot leak into the next test, which expects real buttons.
    void cleanup() { ETConfigGeneral::instance()->setStartScreenLayoutTest(false); }

    void sideColumnGeometry_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("sideShown");
        QTest::addColumn<QPoint>("pages");
        QTest::newRow("missing") << QString() << true << QPoint(193, 0);
        // The word "empty" counts like a missing attribute and keeps the side column. An attribute
        // that is present but has no characters is a different value and hides it, as does the
        // same word in capitals.
        QTest::newRow("empty word") << QStringLiteral("noside=\"empty\"") << true << QPoint(193, 0);
        QTest::newRow("empty string") << QStringLiteral("noside=\"\"") << false << QPoint(100, 0);
        QTest::newRow("other") << QStringLiteral("noside=\"yes\"") << false << QPoint(100, 0);
        QTest::newRow("capital") << QStringLiteral("noside=\"EMPTY\"") << false << QPoint(100, 0);
    }
    void sideColumnGeometry()
    {
        QFETCH(QString, attribute);
        QFETCH(bool, sideShown);
        QFETCH(QPoint, pages);
        auto screen = build<ETStartScreen>(oneTab(attribute, QString()));
        QVERIFY(screen);
        QCOMPARE(screen->size(), QSize(1020, 637));
        QCOMPARE(screen->pageStack()->pos(), pages);
        // The pages keep their size in both cases and only move: they end at x = 193 + 815 = 1008
        // with the side column and at 100 + 815 = 915 without it, inside the screen's width of
        // 1020.
        QCOMPARE(screen->pageStack()->size(), QSize(815, 637));
        // The screen is never shown here. isHidden() reports the explicit hidden flag, whereas
        // isVisible() would be false in all rows.
        QCOMPARE(screen->isSideColumnHidden(), !sideShown);
        QCOMPARE(screen->sideColumn()->isHidden(), !sideShown);
        if (sideShown) {
            // The column reaches from x = 15 to 15 + 187 = 202, so it overlaps the pages, which
            // begin at 193, by 9 pixels.
            QCOMPARE(screen->sideColumn()->geometry(), QRect(15, 31, 187, 544));
        }
    }

    // The vertical position is "ypos" less 10, but not below 0: 126 gives 116, 11 gives 1, and
    // both 10 and 0 give 0. A text that is not a number is read as 0 and also ends at 0. The
    // horizontal position is taken over unchanged, 7 in all rows.
    void productPosition_data()
    {
        QTest::addColumn<QString>("ypos");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("10") << QStringLiteral("10") << QPoint(7, 0);
        QTest::newRow("11") << QStringLiteral("11") << QPoint(7, 1);
        QTest::newRow("0") << QStringLiteral("0") << QPoint(7, 0);
        QTest::newRow("not a number") << QStringLiteral("x") << QPoint(7, 0);
        QTest::newRow("126") << QStringLiteral("126") << QPoint(7, 116);
    }
    void productPosition()
    {
        QFETCH(QString, ypos);
        QFETCH(QPoint, position);
        auto screen = build<ETStartScreen>(
            oneTab(QString(), QStringLiteral("<product action=\"new\" id=\"BKQ6\" xpos=\"7\" ypos=\"%1\"/>").arg(ypos)));
        QCOMPARE(screen->startButtons().size(), 1);
        QCOMPARE(screen->startButtons().first()->pos(), position);
    }

    // A label counts as an element without info text; an image set does not
    // count; headline and description make the catalogue text.
    void infoTextIndices()
    {
        auto screen = build<ETStartScreen>(oneTab(QString(), QStringLiteral(
            "<product action=\"new\" id=\"BKQ6\">Eins@Erster</product>"
            "<label text=\"Zwischen\"/>"
            "<imageset/>"
            "<product action=\"new\" id=\"BKQ7\">Zwei@Zweiter</product>"
            "<product action=\"new\" id=\"YRQ6\">Nicht dies<headline>Drei</headline><description>Dritter</description></product>"
            "<other/>")));
        const QStringList texts = screen->infoLabel()->texts();
        // The running index goes up for a product or a label: the first product is 0, the label 1,
        // the second product 2 and the third 3. The image set between them uses no number.
        QCOMPARE(texts.value(0), QStringLiteral("Eins@Erster"));
        QCOMPARE(texts.value(1), QString());
        QCOMPARE(texts.value(2), QStringLiteral("Zwei@Zweiter"));
        // The headline and description elements win over the plain text "Nicht dies" and are
        // joined with the same "@" that separates the two parts in a plain text.
        QCOMPARE(texts.value(3), QStringLiteral("Drei@Dritter"));
        QCOMPARE(screen->startButtons().size(), 3);
        // The place in startButtons() and the index differ, since the label takes an index but
        // makes no button: the button at place 1 has index 2. Look up info texts with index(), not
        // with the place in the list.
        QCOMPARE(screen->startButtons().at(1)->index(), 2);
        QCOMPARE(screen->startButtons().at(2)->index(), 3);
    }

    // The action word is compared without regard to case. An unknown word and a missing attribute
    // both lead to the action that does nothing, not to a null pointer.
    void actions_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("kind");
        QTest::newRow("new") << QStringLiteral("action=\"new\" id=\"BKQ6\"") << QStringLiteral("create");
        QTest::newRow("NEW") << QStringLiteral("action=\"NEW\" id=\"BKQ6\"") << QStringLiteral("create");
        QTest::newRow("newgroup") << QStringLiteral("action=\"newgroup\" id=\"a,b\"") << QStringLiteral("group");
        QTest::newRow("open") << QStringLiteral("action=\"open\" id=\"x\"") << QStringLiteral("load");
        QTest::newRow("info") << QStringLiteral("action=\"info\" target=\"a.html\"") << QStringLiteral("browse");
        QTest::newRow("unknown word") << QStringLiteral("action=\"bestellen\"") << QStringLiteral("none");
        QTest::newRow("missing") << QString() << QStringLiteral("none");
    }
    void actions()
    {
        QFETCH(QString, product);
        QFETCH(QString, kind);
        auto screen = build<ETStartScreen>(oneTab(QString(), QStringLiteral("<product %1/>").arg(product)));
        QCOMPARE(screen->startButtons().size(), 1);
        ETStartScreenAction* action = screen->actionOf(screen->startButtons().first());
        QVERIFY(action);
        // Starts as "none" and is replaced when a cast fits. The last branch insists on
        // ETStartScreenActionNone, so an action of some other class fails there and does not pass
        // as "none".
        QString found = QStringLiteral("none");
        if (auto* create = qobject_cast<ETStartScreenActionCreate*>(action))
            found = create->isGroup() ? QStringLiteral("group") : QStringLiteral("create");
        else if (qobject_cast<ETStartScreenActionLoad*>(action))
            found = QStringLiteral("load");
        else if (qobject_cast<ETStartScreenActionBrowse*>(action))
            found = QStringLiteral("browse");
        else
            QVERIFY(qobject_cast<ETStartScreenActionNone*>(action));
        QCOMPARE(found, kind);
    }

    // An empty theme is treated like a missing one and becomes "normal". The assistant is on
    // unless the attribute turns it off.
    void createActionValues_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("assistant");
        QTest::newRow("defaults") << QString() << QStringLiteral("normal") << true;
        QTest::newRow("empty theme") << QStringLiteral("theme=\"\"") << QStringLiteral("normal") << true;
        QTest::newRow("theme") << QStringLiteral("theme=\"Hochzeit\"") << QStringLiteral("Hochzeit") << true;
        QTest::newRow("assistant FALSE") << QStringLiteral("useAssistent=\"FALSE\"") << QStringLiteral("normal") << false;
        QTest::newRow("assistant TRUE") << QStringLiteral("useAssistent=\"TRUE\"") << QStringLiteral("normal") << true;
    }
    void createActionValues()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, theme);
        QFETCH(bool, assistant);
        auto screen = build<ETStartScreen>(
            oneTab(QString(), QStringLiteral("<product action=\"new\" id=\"BKQ6\" %1/>").arg(attributes)));
        auto* create = qobject_cast<ETStartScreenActionCreate*>(screen->actionOf(screen->startButtons().first()));
        QVERIFY(create);
        QCOMPARE(create->theme(), theme);
        QCOMPARE(create->useAssistant(), assistant);
    }

    // The id list is split at the commas and keeps the empty part: "a,,b" gives "a", an empty id
    // and "b". The controller knows all three, while the list of offered products drops the empty
    // one.
    void groupIdsRegistered()
    {
        auto screen = build<ETStartScreen>(QStringLiteral(
            "<root><button name=\"S\"><tab name=\"T\"/><tab name=\"U\">"
            "<product action=\"newgroup\" id=\"a,,b\"/></tab></button></root>"));
        ETStartScreenController* controller = ETStartScreenController::instance();
        for (const QString& id : {QStringLiteral("a"), QString(), QStringLiteral("b")}) {
            QVERIFY2(controller->hasProduct(id), qPrintable(id));
            // The pair is side and tab, both counted from 0. The product is on tab "U", the second
            // of the only side, hence (0, 1).
            QCOMPARE(controller->productPosition(id), qMakePair(0, 1));
        }
        QCOMPARE(ETStartScreenAbstract::offeredProducts(), QStringList({"a", "b"}));
        // The group's button stays visible, as its members "a" and "b" are in the fake catalogue.
        QVERIFY(!screen->startButtons().first()->isHidden());
    }

    // The default mark, accepted here as "True", is on tab "E", which has index 1 on the second
    // side. The screen opens on side 0, and that index is applied to its tab row, so tab "B" is in
    // front there.
    void defaultTabOnFirstSide()
    {
        auto screen = build<ETStartScreen>(QStringLiteral(
            "<root><button name=\"Eins\" default=\"true\"><tab name=\"A\"/><tab name=\"B\"/><tab name=\"C\"/></button>"
            "<button name=\"Zwei\"><tab name=\"D\"/><tab name=\"E\" default=\"True\"/></button></root>"));
        QCOMPARE(screen->pageStack()->currentIndex(), 0);
        QCOMPARE(screen->tabRows().at(0)->pageStack()->currentIndex(), 1);
    }

    void unavailableProductHiddenButRaisable()
    {
        auto screen = build<ETStartScreen>(QString::fromUtf8(TwoSides));
        QCOMPARE(screen->startButtons().size(), 4);
        QVERIFY(!screen->startButtons().at(0)->isHidden());
        // The button for a code missing from the catalogue is created but hidden. It still counts
        // in startButtons(), and its id is still offered and registered.
        QVERIFY(screen->startButtons().at(3)->isHidden());
        QVERIFY(ETStartScreenAbstract::offeredProducts().contains(QStringLiteral("UNKNOWN")));
        // Raising works from the registered position, (1, 1) for the second tab of the second
        // side, and does not need a visible button. The side button has to follow, or the column
        // would mark a side that is not on display.
        ETStartScreenController::instance()->raiseProduct(QStringLiteral("UNKNOWN"));
        QCOMPARE(screen->pageStack()->currentIndex(), 1);
        QCOMPARE(screen->tabRows().at(1)->pageStack()->currentIndex(), 1);
        QVERIFY(screen->sideColumn()->button(1)->isActive());
    }

    void pageBackground_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QColor>("topLeft");
        QTest::newRow("no colour") << QString() << QColor(Qt::black);
        // A colour name is not taken as a background colour; the page stays black, as without the
        // attribute. The plain row shows the accepted form with a hash sign and hex digits.
        QTest::newRow("bad colour") << QStringLiteral("bgcolor=\"red\"") << QColor(Qt::black);
        QTest::newRow("plain") << QStringLiteral("bgcolor=\"#336699\"") << QColor(0x33, 0x66, 0x99);
        // bgcolor2 sits at (0, 0) of the gradient.
        QTest::newRow("gradient") << QStringLiteral("bgcolor=\"#000000\" bgcolor2=\"#ffffff\"") << QColor(Qt::white);
    }
    void pageBackground()
    {
        QFETCH(QString, tab);
        QFETCH(QColor, topLeft);
        auto screen = build<ETStartScreen>(oneTab(QString(), QString(), tab));
        QWidget* page = screen->tabRows().at(0)->pageStack()->widget(0);
        // The page is not shown, so no layout gives it a size; it is set by hand before the grab.
        // Only the corner pixel is compared, where a gradient has a pure end colour.
        page->resize(814, 586);
        const QImage picture = WidgetTestSupport::grabbed(page);
        QCOMPARE(picture.pixelColor(0, 0), topLeft);
    }

    // After a catalogue update the screen shows the same side and tab and
    // describes only the layout as it is now.
    void rebuildAfterUpdate()
    {
        auto screen = build<ETStartScreen>(QString::fromUtf8(TwoSides));
        // Moves away from the side and tab the screen starts with. Otherwise a rebuild that simply
        // went back to the start would pass the checks below.
        screen->raiseProduct(1, 1);
        // A QPointer becomes null when its object is destroyed. No event loop runs between the
        // signal and the checks, so the old widgets must be deleted during the rebuild and not by
        // deleteLater().
        QPointer<QWidget> oldButton = screen->startButtons().first();
        QPointer<QStackedWidget> oldStack = screen->pageStack();

        // The layout in memory changes: the A5 book goes.
        QDomElement sideOne = screen->layout()->documentElement().firstChildElement(QStringLiteral("button"));
        QDomElement tabB = sideOne.firstChildElement(QStringLiteral("tab")).nextSiblingElement(QStringLiteral("tab"));
        tabB.removeChild(tabB.firstChildElement(QStringLiteral("product")));

        // The test emits the controller's signal itself. The checks follow directly, so the screen
        // has to rebuild before emit returns.
        emit ETStartScreenController::instance()->productsUpdated();

        QVERIFY(oldButton.isNull());
        QVERIFY(oldStack.isNull());
        QCOMPARE(screen->pageStack()->currentIndex(), 1);
        QCOMPARE(screen->tabRows().at(1)->pageStack()->currentIndex(), 1);
        // Four products less the removed one. The hidden "UNKNOWN" button is among the three.
        QCOMPARE(screen->startButtons().size(), 3);
        QVERIFY(!ETStartScreenController::instance()->hasProduct(QStringLiteral("BKQ7")));
        QVERIFY(ETStartScreenController::instance()->hasProduct(QStringLiteral("YRQ6")));
        // Compared as a whole list: a rebuild that added to the old entries without clearing them
        // would give duplicates and still contain "BKQ7".
        QCOMPARE(ETStartScreenAbstract::offeredProducts(), QStringList({"BKQ6", "YRQ6", "UNKNOWN"}));
        // The indices are counted afresh: the calendar moves from 2 to 1 once the A5 book is gone.
        // Index 3, which held the text of the last product before, must now be empty.
        QCOMPARE(screen->infoLabel()->texts().value(1), QStringLiteral("Kalender@Wand"));
        QCOMPARE(screen->infoLabel()->texts().value(3), QString());
        // The old info label and side column must be gone from the screen's children; leftovers
        // would lie under or over the new ones.
        QCOMPARE(screen->findChildren<ETStartScreenInfoLabel*>().size(), 1);
        QCOMPARE(screen->findChildren<ETStartScreenSideWidget*>().size(), 1);
    }

    // Edit mode: products become plain labels named after "image" and the
    // pages let them be dragged.
    void editModeDragWritesPosition()
    {
        // Set before the screen is built, because the build decides whether a product becomes a
        // button or a draggable label. cleanup() switches it off again.
        ETConfigGeneral::instance()->setStartScreenLayoutTest(true);
        auto screen = build<ETStartScreen>(oneTab(QString(), QStringLiteral(
            "<product action=\"new\" id=\"BKQ6\" image=\"book.png\" xpos=\"40\" ypos=\"60\">x</product>"
            "<label image=\"label.png\" width=\"50\" height=\"20\" xpos=\"300\" ypos=\"300\"/>")));
        QVERIFY(screen->startButtons().isEmpty());
        ETStartMoveWidget* page = firstPage(screen.get());
        QVERIFY(page);
        // The screen is not shown, so the page gets its size by hand; the mouse positions below
        // must lie inside it.
        page->resize(814, 586);
        auto* product = page->findChild<QLabel*>(QStringLiteral("book.png"));
        QVERIFY(product);
        QCOMPARE(product->pos(), QPoint(40, 50));
        // Gives the label a known area for the hit test. At (40, 50) with 60 by 40 pixels it
        // covers x 40 to 99 and y 50 to 89, so the press at (45, 53) hits it.
        product->resize(60, 40);

        // The element is a handle into the screen's layout document. It is fetched once, and the
        // attributes read from it later show what the drag has written.
        const QDomElement element = page->findElement(QStringLiteral("book.png"));
        QCOMPARE(element.attribute(QStringLiteral("id")), QStringLiteral("BKQ6"));
        sendMouse(page, QEvent::MouseButtonPress, QPoint(45, 53));
        sendMouse(page, QEvent::MouseMove, QPoint(120, 90));
        // The grab point within the label is kept: the press was 5 right of and 3 below its
        // corner, so the pointer at (120, 90) puts the corner at (115, 87).
        QCOMPARE(product->pos(), QPoint(115, 87));
        sendMouse(page, QEvent::MouseButtonRelease, QPoint(200, 150));
        // The release moves the label once more before writing: (200, 150) less the grab offset
        // gives (195, 147). "xpos" is the left edge itself, and "ypos" is the top plus 26, here
        // 147 + 26 = 173.
        QCOMPARE(element.attribute(QStringLiteral("xpos")), QStringLiteral("195"));
        QCOMPARE(element.attribute(QStringLiteral("ypos")), QStringLiteral("173"));

        // Dropped with its top at 100: placed at 116 when built again.
        sendMouse(page, QEvent::MouseButtonPress, QPoint(200 - 195 + product->x(), product->y() + 3));
        // The press took hold at the same offset of 5 and 3, so this release puts the corner at
        // (245, 100) without a move event in between. Written is 100 + 26 = 126, and building it
        // again takes off 10, which gives 116.
        sendMouse(page, QEvent::MouseButtonRelease, QPoint(250, 103));
        QCOMPARE(element.attribute(QStringLiteral("ypos")), QStringLiteral("126"));
        screen->refreshLayout();
        // Looked up again because the labels are made anew by the refresh; the earlier product
        // pointer must not be used from here on.
        auto* rebuilt = firstPage(screen.get())->findChild<QLabel*>(QStringLiteral("book.png"));
        QVERIFY(rebuilt);
        QCOMPARE(rebuilt->y(), 116);

        // A press on an empty spot drags nothing.
        page = firstPage(screen.get());
        // The whole document is kept as text, so a change to either element would show. The spot
        // (700, 500) lies outside both: the book starts at (245, 116), and the other label is 50
        // by 20 near (300, 290).
        const QString before = screen->layout()->toString();
        sendMouse(page, QEvent::MouseButtonPress, QPoint(700, 500));
        sendMouse(page, QEvent::MouseMove, QPoint(710, 520));
        sendMouse(page, QEvent::MouseButtonRelease, QPoint(710, 520));
        QCOMPARE(screen->layout()->toString(), before);
        QCOMPARE(rebuilt->pos(), QPoint(245, 116));
    }

    // The layout file is written only if edit mode is on and the key is space; the rows leave out
    // one of the two conditions at a time.
    void spaceKeyWritesLayout_data()
    {
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("written");
        QTest::newRow("edit mode, space") << true << int(Qt::Key_Space) << true;
        QTest::newRow("edit mode, other key") << true << int(Qt::Key_A) << false;
        QTest::newRow("normal mode, space") << false << int(Qt::Key_Space) << false;
    }
    void spaceKeyWritesLayout()
    {
        QFETCH(bool, editMode);
        QFETCH(int, key);
        QFETCH(bool, written);
        const QString path =
            QDir(ETPlatformIndependent::instance()->writeableResourceDir()).filePath(QStringLiteral("layout.xml"));
        // The first row leaves a file behind. Without this removal the rows that expect no file
        // would find that one.
        QFile::remove(path);
        ETConfigGeneral::instance()->setStartScreenLayoutTest(editMode);
        // The umlaut in the file name is there for the encoding check at the end.
        auto screen = build<ETStartScreen>(oneTab(QString(), QStringLiteral("<label image=\"ä.png\" xpos=\"1\" ypos=\"2\"/>")));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        // The event goes straight to the screen, so the test needs neither a visible window nor
        // keyboard focus.
        QCoreApplication::sendEvent(screen.get(), &press);
        QCOMPARE(QFile::exists(path), written);
        if (written) {
            const QByteArray text = ZelkTest::readFile(path);
            // The file must hold exactly the document in memory, indented by one space per level.
            // The next check shows this as a line break and one space before the button element.
            QCOMPARE(text, screen->layout()->toByteArray(1));
            QVERIFY(text.contains("\n <button"));
            // The umlaut has to be stored as UTF-8 bytes, not in another encoding or as a
            // character reference.
            QVERIFY(text.contains(QStringLiteral("ä.png").toUtf8()));
        }
    }
};

ZELK_TEST_MAIN(TestStartScreen)
#include "tst_startscreen.moc"
