// The cart page's summary document: a block per order with lines (the
// bill, then the links of a photo order or the rows of each line of other
// orders), the notes of a cart of several orders and its total.
#include "CartTestSupport.h"
#include "ETAPMBill.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETCurrencyConfig.h"
#include "ETImage.h"
#include "ETItemDVD.h"
#include "ETOrder.h"
#include "ETOrderDisplayController.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSummaryBuilder.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>

namespace {

// These numbers select an order of the cart through CartTest::order(). They also end up in the
// page: the links for saving or deleting a whole order carry them, as in saveorder-7001.
constexpr int OrderSummaryBooks = 7008;
constexpr int OrderSummaryPremium = 7001;
constexpr int OrderSummaryStandard = 7128;

// create() hands over ownership of the builder, so it is deleted here once its HTML is taken. The
// tests use this to look at one order's block without the rest of the page.
QString orderSummaryBlock(ETOrder* order, bool withLinks)
{
    const std::unique_ptr<ETOrderSummaryBuilder> builder(ETOrderSummaryBuilder::create(order, withLinks));
    return builder->html();
}

// Builds the bill separately from the summary, with the cart's current price key. The expected
// text is therefore only right if input source and pay method are still what they were when the
// summary was made.
QString orderSummaryBill(ETOrder* order, bool withPrices)
{
    const ETAPMBill bill(order->keyAccount(), ETOrderGroup::instance()->priceKey(), order->amountsPerProduct());
    return bill.htmlTable(withPrices);
}

// The text a reader of the cart page sees.
QString orderSummaryPlainText(const QString& html)
{
    // Going through a document drops the tags and resolves the entities, so tests can look for
    // words without knowing the markup around them.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

// The tests fill orders of the shared cart, then examine either the whole page through summary()
// or one order's block through orderSummaryBlock(). init() sets a known order way and cleanup()
// empties the cart, so no lines pass from one test to the next. The pictures belong to this object
// and outlive the lines made from them.
class TestOrderSummary : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    // A second picture gives the same article a line of its own, which the colour test needs to
    // reach three lines.
    std::unique_ptr<ETImage> m_otherPicture;

    // Returns the page's HTML after checking that the browser shows the same text. The check
    // macros return without a value and cannot be used in a function with a result, so a mismatch
    // is reported as a text that contains no bill and makes the callers' checks fail.
    QString summary()
    {
        QTextBrowser browser;
        ETOrderDisplayController::instance()->fillSummary(&browser);
        const QString html = ETOrderDisplayController::instance()->summaryHtml();
        // The browser shows that document.
        if (orderSummaryPlainText(html) != browser.toPlainText())
            return QStringLiteral("browser differs");
        return html;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        const QString photoA = CartTest::writePhoto(QStringLiteral("a.jpg"));
        const QString photoB = CartTest::writePhoto(QStringLiteral("b.jpg"));
        QVERIFY(!photoA.isEmpty() && !photoB.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(photoA));
        m_otherPicture = std::make_unique<ETImage>(QFileInfo(photoB));
        // Looks the articles up once in advance, so a gap in the product data stops the run here
        // instead of appearing as a puzzling failure in a later test.
        QVERIFY(CartTest::article(1130) && CartTest::article(8700) && CartTest::article(8701)
                && CartTest::article(1500));
        // Row colour 12 and total colour 16 of their own.
        const QString appearance = ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/appearance.xml");
        // QFile::copy() does not overwrite an existing file, so the old one has to go first. The
        // result is ignored because there may be none.
        QFile::remove(appearance);
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("cart/appearance-summary.xml")), appearance));
        ETAppearanceConfig::instance()->load();
        // Proves that the colours of the copied file are in force; the row checks below rely on a
        // colour 12 that is not white.
        QCOMPARE(ETAppearanceConfig::instance()->color(12).name(), QStringLiteral("#e0e8f0"));
        // Fixes the default locale, so number formatting that relies on it does not vary with the
        // machine running the test.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Runs before every test and every data row: an online order with pay method 3, a way for
    // which prices are shown. Tests that need another way set it afterwards.
    void init()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setInputSource(0);
        cart->setPayMethod(3);
    }

    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
        // No event loop runs between the tests, so deletions put off with deleteLater() are
        // carried out here, before the next test fills the cart again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void emptyOrderHasNoBlock()
    {
        // Both kinds of order are tried, as the photo order and the others build their blocks
        // differently. Even with links requested, an order without lines gives no HTML at all.
        QVERIFY(orderSummaryBlock(CartTest::order(OrderSummaryBooks), true).isEmpty());
        QVERIFY(orderSummaryBlock(CartTest::order(OrderSummaryPremium), true).isEmpty());
    }

    void notesAndTotalOfSeveralOrders_data()
    {
        QTest::addColumn<bool>("twoOrders");
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("total");
        const QString separate = QStringLiteral("Für jede Produktgruppe erhalten Sie eine eigene Auftragsnummer");
        const QString partial = QStringLiteral("Für jede Produktgruppe erhalten Sie eine Teillieferung.");
        // A single order needs neither note nor total, as its own bill already says everything.
        QTest::newRow("one order") << false << 0 << 3 << QString() << false;
        QTest::newRow("two online orders") << true << 0 << 3 << separate << true;
        // Pay method 0 with a CD hides the prices, and the total goes with them; the note on
        // partial deliveries remains. With pay method 3 in the next row the total is back.
        QTest::newRow("two CD orders paid at the shop") << true << 1 << 0 << partial << false;
        QTest::newRow("two CD orders paid otherwise") << true << 1 << 3 << partial << true;
    }
    void notesAndTotalOfSeveralOrders()
    {
        QFETCH(bool, twoOrders);
        QFETCH(int, inputSource);
        QFETCH(int, payMethod);
        QFETCH(QString, note);
        QFETCH(bool, total);
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(CartTest::order(OrderSummaryPremium)->addItem(m_picture.get(), CartTest::article(1130), 2));
        if (twoOrders)
            QVERIFY(CartTest::order(OrderSummaryBooks)->addItem(m_picture.get(), CartTest::article(8700), 1));
        // The way is set after the orders are filled but before the page is built, because both
        // the note and the prices depend on it at that moment.
        cart->setInputSource(inputSource);
        cart->setPayMethod(payMethod);

        const QString html = summary();
        const QString text = orderSummaryPlainText(html);
        // An empty note in the data means that the heading must be missing too, not just the text
        // after it.
        QCOMPARE(text.contains(QStringLiteral("Hinweis:")), !note.isEmpty());
        if (!note.isEmpty())
            QVERIFY2(text.contains(note), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("Gesamtsumme:")), total);
        if (total) {
            // 2 × 0,49 and 5,00; no handling fee in these price lists.
            const QString price = ETCurrencyConfig::instance()->formatPrice(2 * 49 + 500, true, false);
            const QString row = QStringLiteral("<tr bgColor=\"%1\"><td><b>Gesamtsumme:</b></td><td align=\"right\" "
                                               "colspan=\"3\"><b>%2&nbsp;&nbsp;</b></td></tr>")
                                    .arg(ETAppearanceConfig::instance()->color(16).name(), price);
            QVERIFY2(html.contains(row), qPrintable(html));
        }
        // Each order's bill is in the page once.
        const std::unique_ptr<ETOrderSummaryBuilder> builder(
            ETOrderSummaryBuilder::create(CartTest::order(OrderSummaryPremium), true));
        // Whether prices are shown depends on the order way and not on the order, so the answer of
        // this builder also serves for the bill of the second order below.
        const QString premiumBill = orderSummaryBill(CartTest::order(OrderSummaryPremium), builder->showPrices());
        // Counting, rather than just searching, also catches a block that was added to the page
        // twice.
        QCOMPARE(html.count(premiumBill), 1);
        if (twoOrders) {
            const QString bookBill = orderSummaryBill(CartTest::order(OrderSummaryBooks), builder->showPrices());
            QCOMPARE(html.count(bookBill), 1);
        }
    }

    void secondCurrencyFollowsTheTotal()
    {
        ETOrderingDetails* details = ETOrderingDetails::instance();
        // The second currency belongs to the shared ordering details, so the old value is kept and
        // put back as soon as the page is built. The check at the end could return early and would
        // otherwise leave the change to later tests.
        const QString before = details->secondCurrency();
        details->setSecondCurrency(QStringLiteral("CHF"));
        QVERIFY(CartTest::order(OrderSummaryPremium)->addItem(m_picture.get(), CartTest::article(1130), 1));
        QVERIFY(CartTest::order(OrderSummaryBooks)->addItem(m_picture.get(), CartTest::article(8700), 1));
        const QString html = summary();
        details->setSecondCurrency(before);
        ETCurrencyConfig* currency = ETCurrencyConfig::instance();
        // One piece of each article gives 49 + 500 = 549 cents. The last argument of formatPrice()
        // selects the second currency, and both amounts stand in the page with a slash between
        // them.
        const QString both = QStringLiteral("%1 / %2").arg(currency->formatPrice(549, true, false),
                                                           currency->formatPrice(549, true, true));
        QVERIFY2(html.contains(both), qPrintable(html));
    }

    void funLinesAlternateTheirColour()
    {
        ETOrder* books = CartTest::order(OrderSummaryBooks);
        QVERIFY(books->addItem(m_picture.get(), CartTest::article(8700), 1));
        QVERIFY(books->addItem(m_otherPicture.get(), CartTest::article(8700), 1));
        QVERIFY(books->addItem(m_picture.get(), CartTest::article(8701), 1));
        const QString html = orderSummaryBlock(books, true);
        QStringList colours;
        // Matches only the row that opens an order line: a coloured row with one cell over four
        // columns that starts with nobr. The total row is coloured as well but begins with a
        // different cell.
        const QRegularExpression lineRow(QStringLiteral("<tr bgColor=\"([^\"]+)\"><td colspan=\"4\"><nobr>"));
        for (auto it = lineRow.globalMatch(html); it.hasNext();)
            colours << it.next().captured(1);
        const QString tinted = ETAppearanceConfig::instance()->color(12).name();
        // If both colours were white, the alternation checked next could not be seen.
        QVERIFY(tinted != QStringLiteral("#ffffff"));
        // Three lines are needed to show that the colour returns to white and does not just change
        // once.
        QCOMPARE(colours, (QStringList{QStringLiteral("#ffffff"), tinted, QStringLiteral("#ffffff")}));
        QVERIFY(html.contains(QStringLiteral("<h3>Details</h3>")));
    }

    // A link to decrease appears only if at least one piece would be left. With 10 pieces, ten
    // fewer would leave none, so (-10) is missing; with 11 it would leave one, so it is there. The
    // same holds for (-1) at 1 and 2.
    void decreaseLinksFollowTheAmount_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("less");
        QTest::addColumn<bool>("less10");
        QTest::newRow("1") << 1 << false << false;
        QTest::newRow("2") << 2 << true << false;
        QTest::newRow("10") << 10 << true << false;
        QTest::newRow("11") << 11 << true << true;
    }
    void decreaseLinksFollowTheAmount()
    {
        QFETCH(int, amount);
        QFETCH(bool, less);
        QFETCH(bool, less10);
        ETOrderItem* line = CartTest::order(OrderSummaryBooks)->addItem(m_picture.get(), CartTest::article(8700), amount);
        QVERIFY(line);
        // The links name the line by its id, so the expected text has to be made from the line
        // just added.
        const QString id = QString::number(line->id());
        const QString html = orderSummaryBlock(CartTest::order(OrderSummaryBooks), true);
        QCOMPARE(html.contains(QStringLiteral("<a href=\"#less-%1\">(-1)</a>").arg(id)), less);
        QCOMPARE(html.contains(QStringLiteral("<a href=\"#less10-%1\">(-10)</a>").arg(id)), less10);
        // These actions make sense at any amount and must be there in each row. The hyphen before
        // the id keeps more from matching a more10 link.
        for (const QString& action : {QStringLiteral("more"), QStringLiteral("more10"), QStringLiteral("edit"),
                                      QStringLiteral("save"), QStringLiteral("delete")})
            QVERIFY(html.contains(QStringLiteral("href=\"#%1-%2\"").arg(action, id)));
        QVERIFY(html.contains(QStringLiteral("%1 x ").arg(amount)));
    }

    void blocksWithoutLinksAreBillAndSpacers()
    {
        ETOrder* books = CartTest::order(OrderSummaryBooks);
        ETOrder* premium = CartTest::order(OrderSummaryPremium);
        QVERIFY(books->addItem(m_picture.get(), CartTest::article(8700), 2));
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), 2));
        const std::unique_ptr<ETOrderSummaryBuilder> builder(ETOrderSummaryBuilder::create(books, false));
        // The spacer is checked literally once and then used to put together the expected blocks.
        const QString spacer = builder->spacerRow();
        QCOMPARE(spacer, QStringLiteral("<tr><td colspan=\"4\"><br><br></td></tr>"));
        QCOMPARE(orderSummaryBlock(books, false), orderSummaryBill(books, builder->showPrices()) + spacer);
        // The block of the photo order ends with two spacers, that of the book order with one.
        // Comparing the whole string also shows that no link is left over when links are switched
        // off.
        QCOMPARE(orderSummaryBlock(premium, false), orderSummaryBill(premium, builder->showPrices()) + spacer + spacer);
    }

    void photoOrderLinks()
    {
        ETOrder* premium = CartTest::order(OrderSummaryPremium);
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), 2));
        const QString html = orderSummaryBlock(premium, true);
        // A photo order has one row of links for the order as a whole, where other orders have
        // links for each line. Saving and deleting therefore carry the order's number 7001 and not
        // a line id.
        const QString row = QStringLiteral(
            "<tr><td colspan=\"4\"><a href=\"#gotofoto-1\">(Bearbeiten)</a>&nbsp;&nbsp;|&nbsp;&nbsp;"
            "<a href=\"#saveorder-7001\">(Speichern)</a>&nbsp;&nbsp;|&nbsp;&nbsp;"
            "<nobr><a href=\"#deleteall-7001\">(Bestellung löschen)</a></nobr></td></tr>");
        QVERIFY2(html.contains(row), qPrintable(html));
        // The order holds no DVD line, so the DVD row must not appear.
        QVERIFY(!html.contains(QStringLiteral("gotodvd")));
    }

    void dvdLineShowsOnlyTheDvdRow()
    {
        ETItemDVD dvd;
        dvd.addImage(m_picture.get(), 0);
        ETOrder* premium = CartTest::order(OrderSummaryPremium);
        ETOrderItem* line = premium->addItem(&dvd, CartTest::article(1500), 1);
        QVERIFY(line);
        const QString html = orderSummaryBlock(premium, true);
        // The delete link carries the id of this line, so it removes the DVD and not the whole
        // order, unlike deleteall in the photo row.
        const QString dvdRow = QStringLiteral("<tr><td colspan=\"4\"><a href=\"#gotodvd-1\">(Sorvani DVD Bearbeiten)</a>"
                                              "&nbsp;|&nbsp;<a href=\"#delete-%1\">(Sorvani DVD Löschen)</a></td></tr>")
                                   .arg(line->id());
        QVERIFY2(html.contains(dvdRow), qPrintable(html));
        // With nothing but a DVD in the order, the photo row has to vanish entirely. Only the
        // start of each link is searched, so the check holds for any number behind it.
        for (const char* absent : {"gotofoto-", "saveorder-", "deleteall-"})
            QVERIFY2(!html.contains(QLatin1String(absent)), absent);
        // The DVD is a local object and ends with this function, before cleanup() runs. The order
        // is therefore emptied here, and deferred deletions carried out, while the DVD still
        // exists.
        premium->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void productNameAppearsAsWritten()
    {
        ETOrder* books = CartTest::order(OrderSummaryBooks);
        QVERIFY(books->addItem(m_picture.get(), CartTest::article(8701), 3));
        const QString text = orderSummaryPlainText(orderSummaryBlock(books, true));
        // The name contains an ampersand, a tag-like <x> and a %1. Unescaped, <x> would be taken
        // for a tag and disappear from the text; a later arg() on the finished string would
        // replace the %1. All three must reach the reader unchanged.
        QVERIFY2(text.contains(QStringLiteral("3 x A&B <x> %1: (Löschen)")), qPrintable(text));
    }

    // Prices are hidden for pay method 0 if the order is a CD or the configuration permits CD
    // orders only. Another pay method shows them, and so does a configuration that disables the
    // hiding.
    void pricesShownForTheOrderWay_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<bool>("shown");
        const QByteArray both("<config/>");
        const QByteArray cdOnly("<config><orderways>cd</orderways></config>");
        const QByteArray shown("<config><orderways>cd</orderways><hidepricesforcdorders enabled=\"no\"/></config>");
        QTest::newRow("both ways, online") << both << 0 << 0 << true;
        QTest::newRow("both ways, CD paid at the shop") << both << 1 << 0 << false;
        QTest::newRow("both ways, CD paid otherwise") << both << 1 << 3 << true;
        // The input source says online, but the configuration offers only CD orders, so the price
        // is hidden just as for a CD.
        QTest::newRow("CD only, online way, paid at the shop") << cdOnly << 0 << 0 << false;
        QTest::newRow("CD only, hiding disabled") << shown << 1 << 0 << true;
    }
    void pricesShownForTheOrderWay()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, inputSource);
        QFETCH(int, payMethod);
        QFETCH(bool, shown);
        const QString resources = ETPlatformIndependent::instance()->resourceDir();
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/ordersummary.xml"), config));
        // Each row writes the same file name with new content, so the test relies on this call to
        // read the file again although the name has not changed.
        ETApplicationConfig::instance()->setFileName(QStringLiteral("ordersummary.xml"));
        ETOrderGroup::instance()->setInputSource(inputSource);
        ETOrderGroup::instance()->setPayMethod(payMethod);
        // The order has no lines yet: the builder can answer from the configuration and the order
        // way alone.
        const std::unique_ptr<ETOrderSummaryBuilder> builder(
            ETOrderSummaryBuilder::create(CartTest::order(OrderSummaryBooks), true));
        QCOMPARE(builder->showPrices(), shown);
        // The bill of a line follows the answer.
        QVERIFY(CartTest::order(OrderSummaryBooks)->addItem(m_picture.get(), CartTest::article(8700), 1));
        // The block begins with the bill, so comparing its start is enough to see that the prices
        // in it follow showPrices(); the line rows after it are not looked at.
        QCOMPARE(orderSummaryBlock(CartTest::order(OrderSummaryBooks), true)
                     .startsWith(orderSummaryBill(CartTest::order(OrderSummaryBooks), shown)),
                 true);
    }
};

ZELK_TEST_MAIN(TestOrderSummary)
#include "tst_ordersummary.moc"
