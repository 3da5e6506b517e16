// The cart page of an edition that takes orders only on a CD handed in at a
// shop, without cross-selling: the summary spans the page, and under it the
// shop panel holds the note on shop prices and the order button; there is
// no order-source choice and no total.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETApplicationController.h"
#include "ETImage.h"
#include "ETOrderGroup.h"
#include "ETOrderSourceChoiceWidget.h"
#include "ETProductRegistry.h"
#include "ETProgramMode.h"
#include "ETTextNoNavigateBrowser.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>

#include <memory>

namespace {

// Replaces a text in a file of the resource folder; false when it is not there.
bool cartPageShopReplace(const QString& file, const QByteArray& from, const QByteArray& to)
{
    QByteArray content = ZelkTest::readFile(file);
    if (!content.contains(from))
        return false;
    return ZelkTest::writeFile(file, content.replace(from, to));
}

} // namespace

class TestCartPageShop : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    QMainWindow* m_window = nullptr;

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), resources));
        QVERIFY(cartPageShopReplace(resources + QStringLiteral("/default.xml"), "<orderways>both</orderways>",
                                    "<orderways>cd</orderways>"));
        QVERIFY(cartPageShopReplace(resources + QStringLiteral("/crossselling.xml"), "enable=\"yes\"", "enable=\"no\""));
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

    void shopPanelInsteadOfTotals()
    {
        QVERIFY(ETOrderGroup::instance()->addItem(m_picture.get(), ETProductRegistry::instance()->productById(1130), 2));
        ETProgramMode* mode = ETApplicationController::instance()->programMode(ProgramModeCart);
        QVERIFY(mode && mode->modeButton());
        QTest::mouseClick(mode->modeButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);

        QWidget* page = mode->widget();
        QVERIFY(page);
        auto* summary = page->findChild<ETTextNoNavigateBrowser*>(QStringLiteral("cartSummary"));
        QVERIFY(summary && summary->isVisible());
        // No cross-selling column: the summary takes the page's width.
        QVERIFY(summary->width() > page->width() * 9 / 10);
        QVERIFY(!page->findChild<ETOrderSourceChoiceWidget*>());
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("cartTotal")));
        QWidget* shop = page->findChild<QWidget*>(QStringLiteral("cartShopPanel"));
        QVERIFY(shop && shop->isVisible());
        auto* start = shop->findChild<QAbstractButton*>(QStringLiteral("cartStartButton"));
        QVERIFY(start && start->isVisible());
        bool note = false;
        for (QLabel* label : shop->findChildren<QLabel*>())
            note = note || label->text() == QStringLiteral("Es haben die Preise im Geschäft Gültigkeit.");
        QVERIFY(note);
        const QString folder = ZelkTest::screenshotFolder();
        if (!folder.isEmpty())
            m_window->grab().save(folder + QStringLiteral("/cart-shop-panel.png"));
    }
};

ZELK_TEST_MAIN(TestCartPageShop)
#include "tst_cartpageshop.moc"
