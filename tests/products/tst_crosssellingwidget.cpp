/*
 * Checks a panel that recommends a product and a product group beside the cart, first through its
 * static helpers, then as a live widget. Some helpers read a start-screen layout from the resource
 * folder, which initTestCase() has to fill beforehand. The live tests work through shared
 * singletons: configure() sets the recommendable codes, setCartProductsSource() supplies the cart,
 * and the first show or selectNewCrossSellingProduct() makes the choice. cleanup() resets the cart
 * source, the screen widths and the start screen's products but not the codes, so a test that
 * depends on the recommendation calls configure() first.
 */
#include "PriceListTestSupport.h"

#include "ETCrossSellingRegistry.h"
#include "ETCrossSellingWidget.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETButtonImageSet.h"
#include "ETPushButton.h"
#include "ETStartScreenController.h"
#include "ETXMLFileReaders.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

ETProductAbstract* widgetByCode(const QString& code)
{
    return ETProductRegistry::instance()->productByCode(code);
}

// Reads the layout from disk on each call, so it depends on initTestCase() having copied the
// fixture's startscreen folder into the resources.
QDomElement layoutRoot()
{
    return readXmlFile(QFileInfo(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("startscreen/layout.xml"))));
}

// The recommendable codes: a book group and a canvas group.
void configure(const QString& xml)
{
    // The registry is a singleton and cleanup() does not restore it: these codes stay in force for
    // later tests until the next call.
    ETCrossSellingRegistry::instance()->readConfiguration(CatalogueTestSupport::element(xml));
}

// With a single candidate the recommended product is predictable: the tests can expect BKQ6_24.
const QString kBooksOnly = QStringLiteral("<crossselling><group type='book'><product>BKQ6_24</product></group></crossselling>");

// The pairs of group code and headline the panel may show.
const QMap<QString, QString> kGroupHeadlines({
    {"BKQ32_42", "<h3>Ihre Digitalfotos als echtes Buch!</h3>"},
    {"20x30QV", "<h3>Zeigen Sie Größe!</h3>"},
    {"premiumfoto", "<h3>Fotos zum Mitnehmen!</h3>"},
    {"RV1", "<h3>Schöne Geschenke</h3>"},
});

} // namespace

class tst_CrossSellingWidget : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the resource folder must exist before the pictures and the layout are
    // copied into it. If a check fails here, QtTest runs none of the test functions.
    void initTestCase()
    {
        const QString resources = PriceListTestSupport::useResources();
        QVERIFY(!resources.isEmpty());
        // The panel's pictures: the demo ones and the test layout.
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir() + QStringLiteral("/icons/xselling"),
                                   resources + QStringLiteral("/icons/xselling")));
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("products/xselling/startscreen")),
                                   resources + QStringLiteral("/startscreen")));
        // The buttons name their pictures from the top bar's button folder.
        QVERIFY(QDir().mkpath(resources + QStringLiteral("/icons/head/buttons")));
        // Draws always give their lower bound, so a random choice repeats from run to run.
        ETCrossSellingRegistry::setRandomSource([](int low, int) { return low; });
        // 1280 lies above the limit of 1000 that narrowScreens() checks, so the tips are on in the
        // other tests whatever screen the machine has.
        ETPlatformIndependent::setScreenWidthsOverride({1280});
        // kBooksOnly and several cart sources below rely on this product; a catalogue without it
        // should stop the run here and not fail test by test.
        QVERIFY(widgetByCode(QStringLiteral("BKQ6_24")));
    }

    // QtTest calls this after each test function and each data row, also when a check has ended
    // the test early, so a changed cart source or screen width does not leak into the next one.
    void cleanup()
    {
        ETCrossSellingWidget::setCartProductsSource(nullptr);
        ETPlatformIndependent::setScreenWidthsOverride({1280});
        ETStartScreenController::instance()->clearProducts();
    }

    // An empty picture means that no entry is expected. The rows pin that a whole code has to
    // match: "P1" must not find the entry of "P10", nor "BKQ6" the one listing "BKQ6_24".
    void layoutEntry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("picture");
        QTest::newRow("first of two codes") << "BKQ6_24" << "book.png";
        QTest::newRow("second of two codes") << "BKQ6_26" << "book.png";
        QTest::newRow("P10 is not P1") << "P1" << "";
        QTest::newRow("P10") << "P10" << "small.png";
        QTest::newRow("part of a code") << "BKQ6" << "";
        QTest::newRow("empty code") << "" << "";
    }
    void layoutEntry()
    {
        QFETCH(QString, code);
        QFETCH(QString, picture);
        const QDomElement entry = ETCrossSellingWidget::layoutEntry(layoutRoot(), code);
        QCOMPARE(entry.isNull(), picture.isEmpty());
        // This also holds for the rows without an entry, because a null element returns an empty
        // string for an attribute.
        QCOMPARE(entry.attribute(QStringLiteral("buttonimg")), picture);
    }

    // The suffix "_a" goes before the last dot, so "a.b.png" becomes "a.b_a.png"; a name without a
    // dot comes back unchanged.
    void activeImageName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("active");
        QTest::newRow("suffix") << "x.png" << "x_a.png";
        QTest::newRow("two dots") << "a.b.png" << "a.b_a.png";
        QTest::newRow("no dot") << "plain" << "plain";
    }
    void activeImageName()
    {
        QFETCH(QString, name);
        QFETCH(QString, active);
        QCOMPARE(ETCrossSellingWidget::activeImageName(name), active);
    }

    // An invalid QSize() stands for "no picture". In the first row the height is the limit: 260 x
    // 160 at the full width of 200 would be 123 high, more than 116, so the picture ends at 116
    // high and about 188 wide.
    void productPicture_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("size");
        // 300 x 200 with a margin of 20: 260 x 160 visible, fitted into 200 x 116.
        QTest::newRow("cropped and fitted") << "BKQ6_24" << QSize(260, 160).scaled(200, 116, Qt::KeepAspectRatio);
        // 60 x 40 with a margin of 5: never enlarged.
        QTest::newRow("small") << "P10" << QSize(50, 30);
        QTest::newRow("fully transparent, used whole") << "CLEAR" << QSize(40, 30);
        QTest::newRow("name without dot") << "PLAIN" << QSize(50, 50);
        QTest::newRow("no entry") << "P1" << QSize();
        QTest::newRow("outside the resources") << "OUTSIDE" << QSize();
        QTest::newRow("absolute path") << "ABSOLUTE" << QSize();
    }
    void productPicture()
    {
        QFETCH(QString, code);
        QFETCH(QSize, size);
        const QImage picture = ETCrossSellingWidget::productPicture(layoutRoot(), code);
        QCOMPARE(picture.isNull(), !size.isValid());
        if (size.isValid())
            QCOMPARE(picture.size(), size);
    }

    // The crop is the box around the pixels that are not fully transparent, both edges included: x
    // from 3 to 6 and y from 2 to 5 give 4 x 4. An alpha of 1 already counts as visible.
    void cropToVisible()
    {
        QImage image(10, 8, QImage::Format_ARGB32);
        // A new QImage has undefined content; without the fill, stray pixels could widen the box.
        image.fill(Qt::transparent);
        image.setPixel(3, 2, qRgba(255, 0, 0, 1));
        image.setPixel(6, 5, qRgba(0, 0, 255, 255));
        const QImage cropped = ETCrossSellingWidget::cropToVisible(image);
        QCOMPARE(cropped.size(), QSize(4, 4));
        // The crop's origin is the source's pixel (3, 2), with its colour and alpha unchanged.
        QCOMPARE(cropped.pixel(0, 0), qRgba(255, 0, 0, 1));
    }

    // Gift wrapping for a product whose type has a "WXG1" content product.
    void giftWrapping_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("available");
        QTest::newRow("empty cart") << QStringList() << false;
        QTest::newRow("linen book") << QStringList({"BKQ6_24"}) << true;
        QTest::newRow("softcover book") << QStringList({"BKQ14_24"}) << false;
        // One product that can be wrapped is enough; the prints beside it do not rule the offer
        // out.
        QTest::newRow("prints and a book") << QStringList({"PREM10x15", "BKQ6_28"}) << true;
    }
    void giftWrapping()
    {
        QFETCH(QStringList, codes);
        QFETCH(bool, available);
        QSet<ETProductAbstract*> products;
        for (const QString& code : codes) {
            // A code missing from the catalogue has to fail here, before a null pointer gets into
            // the set.
            QVERIFY(widgetByCode(code));
            products.insert(widgetByCode(code));
        }
        QCOMPARE(ETCrossSellingWidget::giftWrappingAvailable(products), available);
    }

    // A panel made is empty until it is first shown (the cart page is made
    // at start); shown, it holds its recommendation before it is painted.
    void recommendationWaitsForTheFirstShow()
    {
        configure(kBooksOnly);
        QWidget cartPage;
        // The page owns the panel and deletes it. As a child of a page not yet shown, the panel
        // gets no show event so far.
        auto* panel = new ETCrossSellingWidget(&cartPage);
        QVERIFY(panel->productCode().isEmpty());
        QVERIFY(panel->groupCode().isEmpty());
        QVERIFY(panel->productImageLabel()->pixmap().isNull());
        QVERIFY(panel->groupImageLabel()->pixmap().isNull());
        // Showing the page also sends the show event to the panel before show() returns, so the
        // results can be compared without running the event loop.
        cartPage.show();
        QCOMPARE(panel->productCode(), QStringLiteral("BKQ6_24"));
        QVERIFY(!panel->productImageLabel()->pixmap().isNull());
        QVERIFY(kGroupHeadlines.contains(panel->groupCode()));
        // Shown again without being asked: the recommendation stays.
        ETCrossSellingWidget::setCartProductsSource([] { return QSet<ETProductAbstract*>({widgetByCode("BKQ6_24")}); });
        // The cache key identifies the pixmap's content; the same key after hiding and showing
        // means that no picture was loaded anew.
        const qint64 picture = panel->productImageLabel()->pixmap().cacheKey();
        cartPage.hide();
        cartPage.show();
        QCOMPARE(panel->productImageLabel()->pixmap().cacheKey(), picture);
        // The second proof: with BKQ6_24 now in the cart a new choice would turn to page 0, as
        // unresolvedCode() shows.
        QCOMPARE(panel->tipPage(), 1);
    }

    void recommendation()
    {
        configure(kBooksOnly);
        ETCrossSellingWidget widget;
        widget.show();
        QCOMPARE(widget.productCode(), QStringLiteral("BKQ6_24"));
        QCOMPARE(widget.productHeadlineLabel()->text(),
                 QStringLiteral("<h3><nobr>Ihre Digitalfotos</nobr><br><nobr>als echtes Buch</nobr></h3>"));
        QVERIFY(!widget.productImageLabel()->pixmap().isNull());
        // The same size as the first row of productPicture(): the label holds the cropped and
        // fitted picture.
        QCOMPARE(widget.productImageLabel()->pixmap().size(), QSize(260, 160).scaled(200, 116, Qt::KeepAspectRatio));
        QVERIFY(kGroupHeadlines.contains(widget.groupCode()));
        // Which group is chosen is left open, but headline and code must belong together.
        QCOMPARE(widget.groupHeadlineLabel()->text(), kGroupHeadlines.value(widget.groupCode()));
        QVERIFY(!widget.groupImageLabel()->pixmap().isNull());
        QCOMPARE(widget.tipPage(), 1);
        QCOMPARE(widget.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        // The demo pictures of both buttons.
        QCOMPARE(widget.productButton()->imageSet()->normalImage().size(), QSize(150, 28));
        QCOMPARE(widget.groupButton()->imageSet()->normalImage().size(), QSize(150, 28));
        QVERIFY(widget.groupButton()->sizeHint().width() > 100);
    }

    // An unresolved code keeps the product labels; the group and the tip
    // page are chosen again.
    void unresolvedCode()
    {
        configure(kBooksOnly);
        ETCrossSellingWidget widget;
        widget.show();
        const qint64 picture = widget.productImageLabel()->pixmap().cacheKey();
        // This text is no headline of kGroupHeadlines, so the comparison below passes only if the
        // group's label was written again.
        widget.groupHeadlineLabel()->setText(QStringLiteral("alt"));
        QCOMPARE(widget.tipPage(), 1);

        // No recommendable codes: the fixed code "RV1", unknown to the catalogue.
        configure(QStringLiteral("<crossselling/>"));
        ETCrossSellingWidget::setCartProductsSource([] { return QSet<ETProductAbstract*>({widgetByCode("BKQ6_24")}); });
        widget.selectNewCrossSellingProduct();
        // The code moves on to "RV1" although headline and picture still show the book, so
        // productCode() need not match what the labels show.
        QCOMPARE(widget.productCode(), QStringLiteral("RV1"));
        QCOMPARE(widget.productHeadlineLabel()->text(),
                 QStringLiteral("<h3><nobr>Ihre Digitalfotos</nobr><br><nobr>als echtes Buch</nobr></h3>"));
        QCOMPARE(widget.productImageLabel()->pixmap().cacheKey(), picture);
        QCOMPARE(widget.groupHeadlineLabel()->text(), kGroupHeadlines.value(widget.groupCode()));
        // The cart's BKQ6_24 allows gift wrapping, see giftWrapping(), so the new choice goes from
        // page 1 to page 0.
        QCOMPARE(widget.tipPage(), 0);
    }

    void buttonsRaiseTheStartScreen()
    {
        configure(kBooksOnly);
        ETCrossSellingWidget widget;
        widget.show();
        ETStartScreenController* startScreen = ETStartScreenController::instance();
        startScreen->addProduct(QStringLiteral("BKQ6_24"), 1, 2);
        // The group's code is known only after the widget was shown, so this registration cannot
        // come earlier. The different pairs of numbers tell the two requests apart.
        startScreen->addProduct(widget.groupCode(), 3, 4);
        // The spy must exist before the clicks, as click() emits at once.
        QSignalSpy raised(startScreen, &ETStartScreenController::productRequested);
        widget.productButton()->click();
        widget.groupButton()->click();
        QCOMPARE(raised.count(), 2);
        QCOMPARE(raised.at(0), QVariantList({1, 2}));
        QCOMPARE(raised.at(1), QVariantList({3, 4}));
    }

    void narrowScreens_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tips");
        QTest::newRow("999") << 999 << false;
        QTest::newRow("1000") << 1000 << true;
    }
    void narrowScreens()
    {
        QFETCH(int, width);
        QFETCH(bool, tips);
        // The widths are set before the widget is made. A wide first screen does not make up for a
        // narrow second one: with 1600 and 999 the tips are hidden, with 1600 and 1000 they are
        // shown.
        ETPlatformIndependent::setScreenWidthsOverride({1600, width});
        ETCrossSellingWidget widget;
        // The widget is never shown here, so isVisible() would be false in both rows; isHidden()
        // tells whether the part itself was hidden.
        QCOMPARE(!widget.tipPages()->isHidden(), tips);
        QCOMPARE(!widget.tipTitle()->isHidden(), tips);
    }

    // Under a real X server with ZELK_SCREENSHOTS set: the panel beside a
    // stand-in of the cart page, once with the product and once with the
    // gift offer.
    void screenshot()
    {
        configure(kBooksOnly);
        QWidget cartPage;
        cartPage.resize(1000, 700);
        auto* layout = new QHBoxLayout(&cartPage);
        auto* cart = new QLabel(QStringLiteral("<h2>Warenkorb</h2><p>Fotobuch groß 24 Seiten</p>"), &cartPage);
        cart->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        cart->setStyleSheet(QStringLiteral("background: white"));
        // The stretch gives the spare width to the cart, while the panel keeps its fixed
        // horizontal size.
        layout->addWidget(cart, 1);
        auto* panel = new ETCrossSellingWidget(&cartPage);
        layout->addWidget(panel);
        cartPage.show();
        // The layout has settled once the window is exposed; the width checked next would mean
        // little before that.
        QVERIFY(QTest::qWaitForWindowExposed(&cartPage));
        QVERIFY(panel->width() >= 200);
        const QString folder = ZelkTest::screenshotFolder();
        // Without a screenshot folder nothing is saved, but the checks of width and tip page still
        // run.
        if (!folder.isEmpty())
            QVERIFY(cartPage.grab().save(folder + QStringLiteral("/crossselling.png")));
        ETCrossSellingWidget::setCartProductsSource([] { return QSet<ETProductAbstract*>({widgetByCode("BKQ6_24")}); });
        panel->selectNewCrossSellingProduct();
        QCOMPARE(panel->tipPage(), 0);
        if (!folder.isEmpty())
            QVERIFY(cartPage.grab().save(folder + QStringLiteral("/crossselling-gift.png")));
    }
};

ZELK_TEST_MAIN(tst_CrossSellingWidget)
#include "tst_crosssellingwidget.moc"
