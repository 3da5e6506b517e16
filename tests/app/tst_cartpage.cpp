// The cart page as a user meets it: reached with the cart button of the
// main window, it shows the cart's orders, their total and the order
// button, and a click on a link in its summary changes the cart; the page
// keeps its place when a link changes a line at the bottom of a long cart.
// Its scroll bars show their handle where the content is and move with it.
// A picture of the cart after "(+1)" at its bottom when ZELK_SCREENSHOTS
// names a folder.
#include "AppTestSupport.h"
#include "ScrollBarLookSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETApplicationController.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETProductRegistry.h"
#include "ETProgramMode.h"
#include "ETTextNoNavigateBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// Clicks the link text of the summary where it is shown; false when the
// text is not in the document.
bool cartPageClickLink(ETTextNoNavigateBrowser* browser, const QString& text, int occurrence)
{
    QTextCursor cursor(browser->document());
    for (int i = 0; i <= occurrence; ++i) {
        cursor = browser->document()->find(text, cursor);
        if (cursor.isNull())
            return false;
    }
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
    QTextCursor middle = cursor;
    middle.setPosition(cursor.selectionStart() + 1);
    const QPoint point = browser->cursorRect(middle).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QCoreApplication::processEvents();
    return true;
}

// Book lines enough for the summary to scroll: the last ones lie out of
// sight while the page shows its top.
constexpr int cartPageLongCartLines = 40;

// Where the link text shows in the summary's viewport, its occurrence
// counted from 0; an invalid point when it is not in the document or not
// in sight.
QPoint cartPageLinkPoint(ETTextNoNavigateBrowser* browser, const QString& text, int occurrence)
{
    QTextCursor cursor(browser->document());
    for (int i = 0; i <= occurrence; ++i) {
        cursor = browser->document()->find(text, cursor);
        if (cursor.isNull())
            return {};
    }
    QTextCursor middle(browser->document());
    middle.setPosition(cursor.selectionStart() + 1);
    const QPoint point = browser->cursorRect(middle).center();
    return browser->viewport()->rect().contains(point) ? point : QPoint();
}

// The cart page reached with the main window's cart button; its summary
// browser, null when the page or the summary does not show.
ETTextNoNavigateBrowser* cartPageShow(QMainWindow* window)
{
    ETProgramMode* page = ETApplicationController::instance()->programMode(ProgramModeCart);
    if (!page || !page->modeButton())
        return nullptr;
    QTest::mouseClick(page->modeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* summary = window->findChild<ETTextNoNavigateBrowser*>(QStringLiteral("cartSummary"));
    const bool shown = ETApplicationController::instance()->currentModeID() == ProgramModeCart && summary
                       && summary->isVisible();
    return shown ? summary : nullptr;
}

void cartPageScreenshot(QWidget* window, const QString& name)
{
    const QString folder = ZelkTest::screenshotFolder();
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestCartPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    QMainWindow* m_window = nullptr;

    // A window lower than the cart is long: 800 pixels high, the cart
    // emptied and filled with book lines of the picture, one each; false
    // when a line could not be added.
    bool longCartInLowWindow()
    {
        m_window->resize(1280, 800);
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->removeAll();
        for (int i = 0; i < cartPageLongCartLines; ++i) {
            if (!cart->addItem(m_picture.get(), ETProductRegistry::instance()->productById(8700), 1))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        // Key accounts and price lists of prints and books, for lines in the cart.
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), resources));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
        m_window->resize(1280, 1024);
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        const QString path = ZelkTest::makeTempDir(QStringLiteral("pictures")) + QStringLiteral("/urlaub.jpg");
        QVERIFY(photo.save(path));
        m_picture = std::make_unique<ETImage>(QFileInfo(path));
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_picture.reset();
    }

    void cartButtonShowsTheOrdersAndALinkChangesTheAmount()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        ETProductRegistry* catalogue = ETProductRegistry::instance();
        QVERIFY(cart->addItem(m_picture.get(), catalogue->productById(1130), 2));
        QVERIFY(cart->addItem(m_picture.get(), catalogue->productById(8700), 1));
        ETOrderItem* bookLine = cart->orderForKeyAccount(7008)->orderItems().value(0);
        QVERIFY(bookLine);

        ETTextNoNavigateBrowser* summary = cartPageShow(m_window);
        QVERIFY(summary);
        const QString text = summary->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Hinweis:")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Gesamtsumme:")));
        QVERIFY(text.contains(QStringLiteral("1 x Foto <b> & Co:")));
        auto* start = m_window->findChild<QAbstractButton*>(QStringLiteral("cartStartButton"));
        QVERIFY(start && start->isVisible() && start->isEnabled());
        cartPageScreenshot(m_window, QStringLiteral("cart-two-orders"));

        // "(+1)" of the book line: the amount grows and the page follows.
        const QString document = summary->toHtml();
        QVERIFY(cartPageClickLink(summary, QStringLiteral("(+1)"), 0));
        QCOMPARE(bookLine->amount(), 2);
        QVERIFY(summary->toPlainText().contains(QStringLiteral("2 x Foto <b> & Co:")));
        QVERIFY(summary->toHtml() != document);
        auto* total = m_window->findChild<QLabel*>(QStringLiteral("cartTotal"));
        QVERIFY(total && total->text().contains(QStringLiteral("10,98")));

        // "(-1)" takes it back.
        QVERIFY(cartPageClickLink(summary, QStringLiteral("(-1)"), 0));
        QCOMPARE(bookLine->amount(), 1);
        QVERIFY(!summary->toPlainText().contains(QStringLiteral("(-1)")));
    }

    // A cart long enough to scroll, scrolled to its last line, and a click
    // there on "(+1)", "(+10)" or "(Löschen)" (the cart's question, titled
    // "Achtung" and keeping the line on Return, answered "Ja") changes the
    // line and leaves the summary where the user was, not back at the top.
    void aLinkAtTheBottomKeepsThePlace_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("lines");
        QTest::newRow("(+1)") << QStringLiteral("(+1)") << 2 << cartPageLongCartLines;
        QTest::newRow("(+10)") << QStringLiteral("(+10)") << 11 << cartPageLongCartLines;
        QTest::newRow("(Löschen)") << QStringLiteral("(Löschen)") << 0 << cartPageLongCartLines - 1;
    }
    void aLinkAtTheBottomKeepsThePlace()
    {
        QFETCH(QString, link);
        QFETCH(int, amount);
        QFETCH(int, lines);
        QVERIFY(longCartInLowWindow());
        ETOrder* books = ETOrderGroup::instance()->orderForKeyAccount(7008);
        QVERIFY(books);
        ETOrderItem* last = books->orderItems().value(cartPageLongCartLines - 1);
        QVERIFY(last);

        ETTextNoNavigateBrowser* summary = cartPageShow(m_window);
        QVERIFY(summary);

        // To the bottom, as the user scrolls there.
        QScrollBar* bar = summary->verticalScrollBar();
        QVERIFY2(bar->maximum() > summary->viewport()->height() / 3, qPrintable(QStringLiteral("the cart scrolls %1 pixels").arg(bar->maximum())));
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const int place = bar->value();
        QVERIFY(place > 0);
        const QPoint at = cartPageLinkPoint(summary, link, cartPageLongCartLines - 1);
        QVERIFY2(!at.isNull(), "the last line's link is not in sight");

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        QTest::mouseClick(summary->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        if (amount > 0) {
            QCOMPARE(last->amount(), amount);
            QCOMPARE(scripted.count(), 0);
        } else {
            // The cart's own question, whose default keeps the line.
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Achtung"));
            QCOMPARE(scripted.lastRequest().text,
                     QStringLiteral("<qt>Wollen Sie das Produkt wirklich aus der Bestellung entfernen?</qt>"));
            QCOMPARE(scripted.lastRequest().defaultButton, QMessageBox::No);
        }
        QCOMPARE(books->count(), lines);

        // Still where the user was: at the bottom, not at the top.
        QVERIFY2(bar->value() > 0, qPrintable(QStringLiteral("the page went to %1 of %2").arg(bar->value()).arg(bar->maximum())));
        QCOMPARE(bar->value(), std::min(place, bar->maximum()));
        if (amount > 0) {
            // The line clicked shows at the height where it was, with its
            // new amount (and the links an amount above 1 or 10 brings).
            QCOMPARE(cartPageLinkPoint(summary, link, cartPageLongCartLines - 1).y(), at.y());
            QVERIFY(summary->toPlainText().contains(QStringLiteral("%1 x ").arg(amount)));
        }
        if (link == QLatin1String("(+1)"))
            AppTest::windowShot(QStringLiteral("cart-after-plus-one-at-bottom"));
    }

    // The summary of a long cart in a low window scrolls with its handle:
    // at the top the handle is at the top and the groove beside it is drawn
    // as light as a plain scroll bar's (a dark groove reads as the handle,
    // at the wrong end); the mouse wheel moves the text up and the handle
    // down.
    void summaryScrollBarFollowsTheContent()
    {
        QVERIFY(longCartInLowWindow());
        ETTextNoNavigateBrowser* summary = cartPageShow(m_window);
        QVERIFY(summary);
        const QString firstLine = QStringLiteral("(+1)");
        const QPoint before = cartPageLinkPoint(summary, firstLine, 0);
        QVERIFY(!before.isNull());
        const QString fault = ScrollBarLook::followsTheContent(summary, [&] {
            const QPoint after = cartPageLinkPoint(summary, firstLine, 0);
            return after.isNull() || after.y() < before.y();
        });
        cartPageScreenshot(m_window, QStringLiteral("cart-summary-scrolled"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        m_window->resize(1280, 1024);
    }

    // "(Bestellung löschen)" of the only order, answered "Ja", leaves the
    // page as an empty cart shows it from the start: no lines, and the
    // order button disabled and looking so (grey, not the green of an
    // order that can start); a click on it starts nothing.
    void deletingTheLastOrderShowsTheEmptyCart()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->removeAll();
        ETTextNoNavigateBrowser* summary = cartPageShow(m_window);
        QVERIFY(summary);
        auto* start = m_window->findChild<QAbstractButton*>(QStringLiteral("cartStartButton"));
        QVERIFY(start && start->isVisible());
        QVERIFY(!start->isEnabled());
        const QString emptyText = summary->toPlainText();
        const QImage emptyLook = start->grab().toImage();
        cartPageScreenshot(m_window, QStringLiteral("cart-empty-at-start"));

        QVERIFY(cart->addItem(m_picture.get(), ETProductRegistry::instance()->productById(1130), 2));
        summary = cartPageShow(m_window);
        QVERIFY(summary && start->isEnabled());
        const QImage orderLook = start->grab().toImage();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QVERIFY(cartPageClickLink(summary, QStringLiteral("(Bestellung löschen)"), 0));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
        }
        QVERIFY(cart->isEmpty());
        cartPageScreenshot(m_window, QStringLiteral("cart-emptied"));
        QCOMPARE(summary->toPlainText(), emptyText);
        QVERIFY(!start->isEnabled());
        QCOMPARE(start->grab().toImage(), emptyLook);
        // The disabled button shows no colour: the user does not take it
        // for the order button of a full cart.
        QVERIFY(emptyLook != orderLook);
        int coloured = 0;
        for (int y = 0; y < emptyLook.height(); ++y) {
            for (int x = 0; x < emptyLook.width(); ++x) {
                const QColor pixel = emptyLook.pixelColor(x, y);
                if (pixel.alpha() > 128 && pixel.hsvSaturation() > 60)
                    ++coloured;
            }
        }
        QVERIFY2(coloured == 0, qPrintable(QString::number(coloured)));
        ZelkScriptedRequester nothingAsked;
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(nothingAsked.count(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

ZELK_TEST_MAIN(TestCartPage)
#include "tst_cartpage.moc"
