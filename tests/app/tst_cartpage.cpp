// The cart page as a user meets it: reached with the cart button of the
// main window, it shows the cart's orders, their total and the order
// button, and a click on a link in its summary changes the cart.
#include "AppTestSupport.h"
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
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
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

        ETProgramMode* page = ETApplicationController::instance()->programMode(ProgramModeCart);
        QVERIFY(page && page->modeButton());
        QTest::mouseClick(page->modeButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);

        auto* summary = m_window->findChild<ETTextNoNavigateBrowser*>(QStringLiteral("cartSummary"));
        QVERIFY(summary && summary->isVisible());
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
};

ZELK_TEST_MAIN(TestCartPage)
#include "tst_cartpage.moc"
