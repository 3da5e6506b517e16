// The confirmation text shown after an order went through: the rows of the
// orders that took part, the money values with a coupon, the address of the
// order way, the thanks, and values that look like markup.
#include "CartTestSupport.h"
#include "ETApplicationConfig.h"
#include "ETCoupon.h"
#include "ETCustomerAccess.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderRichTextBuilder.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QTranslator>

#include <memory>

namespace {

// The customer and the chosen store, with characters that are markup.
class OrderConfirmationAccess : public ETCustomerAccess
{
public:
    QString value(const QString&) const override { return QString(); }
    QString country() const override { return QString(); }
    QStringList accountFieldKeys() const override { return {}; }
    QStringList addressLines() const override { return {QStringLiteral("Eva Muster"), QStringLiteral("Hauptstr. 1")}; }
    QStringList storeAddressLines() const override
    {
        // The angle brackets and the ampersand must reach the confirmation escaped;
        // pickUpShowsTheStoreAndMarkupStaysText looks for them.
        return {QStringLiteral("Foto <Hof> & Söhne"), QStringLiteral("24103 Kiel")};
    }
};

// A translation that removes the thanks.
class OrderConfirmationUnusedThanks : public QTranslator
{
public:
    // The base class counts as empty when no translation file is loaded, and installTranslator
    // returns false for an empty translator, which would fail the QVERIFY around it.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        // A null string tells Qt that this translator has no entry, so the lookup goes on and ends
        // at the source text. Only the thanks are replaced; labels such as "Auftragsdatum:" stay
        // as they are.
        return QString::fromUtf8(sourceText) == QStringLiteral("Wir danken für Ihre Bestellung.")
            ? QStringLiteral("UNUSED")
            : QString();
    }
};

} // namespace

// Compares the confirmation text with the state a test has put into the shared cart, the installed
// customer access, the configuration and m_orderNumbers. The cart and the configuration outlive a
// single test, so init and cleanup bring the cart back to a known state, and a test that changes
// the country must restore it itself.
class TestOrderConfirmation : public QObject
{
    Q_OBJECT

    QString m_resources;
    // Handed to the orders as a raw pointer while the fixture keeps ownership. cleanup empties the
    // cart after a test, so no line is left when cleanupTestCase frees the picture.
    std::unique_ptr<ETImage> m_picture;
    OrderConfirmationAccess m_access;
    // The order numbers the lab gave in the run, by key account.
    QMap<int, QString> m_orderNumbers;

    // One included order of premium prints (49 cents a print).
    void orderPrints(int amount)
    {
        ETOrder* premium = CartTest::order(7001);
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), amount));
        // The included flag, not the line, makes the order take part. The order number is kept
        // apart from the order and found by the key account, here 7001.
        premium->setIncluded(true);
        m_orderNumbers.insert(7001, QStringLiteral("A-4711"));
    }

    // Only the order numbers are passed in. The builder takes everything else from shared state at
    // the time of the call, so a test must finish its setup before calling this.
    QString text() const { return ETOrderRichTextBuilder().confirmationText(m_orderNumbers); }

    // Overwrites default.xml and loads it at once, so the new country stays in force for later
    // tests until the next call.
    void writeCountry(const QByteArray& country)
    {
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"),
                                    "<default><country>" + country + "</country></default>"));
        ETApplicationConfig::instance()->load();
        // Loading the configuration sets its locale; the dates are German.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // Works on a copy because writeCountry overwrites default.xml; the fixture itself must
        // stay unchanged.
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), m_resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        writeCountry("0");
        const QString pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(pictures + QStringLiteral("/a.jpg")));
        m_picture = std::make_unique<ETImage>(QFileInfo(pictures + QStringLiteral("/a.jpg")));
        ETCustomerAccess::install(&m_access);
    }

    void init()
    {
        // Some tests set pay method 15 or 0 and cleanup does not reset it, so the starting value 3
        // is set again here.
        ETOrderGroup::instance()->setPayMethod(3);
        m_orderNumbers.clear();
    }

    // Qt Test runs this after a failed test too, so a check that returns early does not leave its
    // lines, coupons or included flags to the next test.
    void cleanup()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        for (ETOrder* each : cart->orders())
            each->setIncluded(false);
        cart->clearCoupons();
        cart->removeAll();
    }

    void cleanupTestCase()
    {
        // The installed pointer refers to a member of this object, so it is withdrawn before the
        // object goes away.
        ETCustomerAccess::install(nullptr);
        m_picture.reset();
    }

    // The order has a line but is not included, so the rows for order number, products and value
    // are missing. Heading, billing address, date and thanks remain. Comparing the whole text also
    // pins the order of these rows.
    void withoutIncludedOrderOnlyTheFrame()
    {
        // Lines alone do not take part.
        QVERIFY(CartTest::order(7128)->addItem(m_picture.get(), CartTest::article(2130), 1));
        const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
        QCOMPARE(text(), QStringLiteral("<qt><table cellspacing=\"4\" cellpadding=\"4\">"
                                        "<tr><td><b><u>Auftragsbestätigung:</u></b></td><td></td></tr>"
                                        "<tr><td><b>Rechnungsadresse:</b></td><td>Eva Muster<br>Hauptstr. 1</td></tr>"
                                        "<tr><td><b>Auftragsdatum:</b></td><td>%1</td></tr>"
                                        "<tr><td colspan=\"2\">Wir danken für Ihre Bestellung.</td></tr>"
                                        "</table></qt>")
                             .arg(date));
    }

    void includedOrderWithItsValues()
    {
        // Three prints at 49 cents make 147 cents, shown as 1,47. Without a coupon the value row
        // is followed directly by the ruler.
        orderPrints(3);
        const QString confirmation = text();
        QVERIFY2(confirmation.contains(QStringLiteral("<tr><td><b>Auftragsnummer:</b></td><td>A-4711</td></tr>"
                                                      "<tr><td><b>Bestellte Produkte:</b></td><td>3 x 13x20 premium<br>\n"
                                                      "</td></tr>"
                                                      "<tr><td><b>Auftragswert:</b></td><td>1,47 &euro; (inkl. Mwst.)</td></tr>"
                                                      "<tr><td colspan=\"2\"><hr></td></tr>")),
                 qPrintable(confirmation));
        QVERIFY(!confirmation.contains(QStringLiteral("Gutschein:")));
    }

    void couponAboveTheOrderValueLeavesNothingToPay()
    {
        orderPrints(1);
        ETCoupon coupon;
        coupon.setCampaignNumber(QStringLiteral("4711"));
        coupon.setType(ETCoupon::Value);
        // The coupon value of 500 exceeds the 49 cents of the single print. The deduction stops at
        // the order value, so 0,49 less 0,49 leaves 0,00 instead of a negative amount.
        coupon.setValue(500);
        coupon.setOrder(CartTest::order(7001));
        CartTest::order(7001)->setCoupon(&coupon);
        const QString confirmation = text();
        QVERIFY2(confirmation.contains(QStringLiteral("<tr><td><b>Auftragswert:</b></td><td>0,49 &euro; (inkl. Mwst.)</td></tr>"
                                                      "<tr><td><b>Gutschein:</b></td><td>-0,49 &euro; (inkl. Mwst.)</td></tr>"
                                                      "<tr><td><b>Zu Zahlen:</b></td><td>0,00 &euro; (inkl. Mwst.)</td></tr>")),
                 qPrintable(confirmation));
    }

    void greatBritainPutsTheSymbolFirst()
    {
        orderPrints(1);
        writeCountry("7");
        const QString confirmation = text();
        // Restored before the check, because a failing QVERIFY2 returns at once and cleanup does
        // not reset the country. Later tests would then run with country 7.
        writeCountry("0");
        // Only the place of the symbol changes. The decimal comma stays, since writeCountry sets
        // the German locale whatever the country.
        QVERIFY2(confirmation.contains(QStringLiteral("<td>&euro; 0,49 (inkl. Mwst.)</td>")), qPrintable(confirmation));
    }

    void thanksFollowThePayMethod_data()
    {
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QString>("row");
        QTest::newRow("online payment") << 15
                                        << "<tr><td colspan=\"2\">Wir danken für Ihre Bestellung. Sie erhalten zur "
                                           "Bestätigung ihrer Aufrags in Kürze eine E-Mail.</td></tr>";
        QTest::newRow("cash on delivery") << 3 << "<tr><td colspan=\"2\">Wir danken für Ihre Bestellung.</td></tr>";
    }
    void thanksFollowThePayMethod()
    {
        QFETCH(int, payMethod);
        QFETCH(QString, row);
        ETOrderGroup::instance()->setPayMethod(payMethod);
        // Anchoring the row at the end of the text makes sure that the thanks come last and that
        // nothing follows the expected sentence inside the cell.
        QVERIFY(text().endsWith(row + QStringLiteral("</table></qt>")));
    }

    void unusedTranslationRemovesTheThanks()
    {
        OrderConfirmationUnusedThanks translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Pay method 15 normally adds the sentence about the e-mail. The translator replaces only
        // the short thanks, so the missing "E-Mail" shows that the longer text disappears with
        // them.
        ETOrderGroup::instance()->setPayMethod(15);
        const QString confirmation = text();
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(!confirmation.contains(QStringLiteral("E-Mail")));
        QVERIFY(!confirmation.contains(QStringLiteral("UNUSED")));
        QVERIFY(confirmation.endsWith(QStringLiteral("</td></tr></table></qt>")));
        // The row itself must be gone, not just its words. No order is included here, because the
        // ruler below an order also spans two columns and would match.
        QVERIFY(!confirmation.contains(QStringLiteral("colspan=\"2\"")));
    }

    void pickUpShowsTheStoreAndMarkupStaysText()
    {
        ETOrder* books = CartTest::order(7008);
        QVERIFY(books->addItem(m_picture.get(), CartTest::article(8700), 2));
        books->setIncluded(true);
        m_orderNumbers.insert(7008, QStringLiteral("<i>9</i>"));
        // With pay method 0 the text shows the store's address under "Liefer-/Abholadresse:" and
        // has no billing address row.
        ETOrderGroup::instance()->setPayMethod(0);
        const QString confirmation = text();
        // The product name is escaped but the line break after it is not: values are escaped one
        // by one before the builder's own markup is put around them.
        QVERIFY2(confirmation.contains(QStringLiteral("<td>2 x Foto &lt;b&gt; &amp; Co<br>\n</td>")),
                 qPrintable(confirmation));
        QVERIFY(confirmation.contains(QStringLiteral("<td>&lt;i&gt;9&lt;/i&gt;</td>")));
        QVERIFY(confirmation.contains(QStringLiteral("<tr><td><b>Liefer-/Abholadresse:</b></td>"
                                                     "<td>Foto &lt;Hof&gt; &amp; Söhne<br>24103 Kiel</td></tr>")));
        QVERIFY(!confirmation.contains(QStringLiteral("Rechnungsadresse:")));
    }
};

ZELK_TEST_MAIN(TestOrderConfirmation)
#include "tst_orderconfirmation.moc"
