// The payment screen over the order screens' ordering details: the options
// of an order way with their texts, surcharges, icons and places; which
// options a cart with a product that cannot be picked up leaves on; what
// going on stores; and when the page is skipped without storing anything.
#include "OrderScreensTestSupport.h"
#include "WizardTestScreen.h"
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETCustomer.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETOrderingDetails.h"
#include "ETOrderingDetailItem.h"
#include "ETProduct.h"
#include "ETWizardScreenPayment.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A print that can no longer be ordered for pick-up.
class PaymentTestUnavailableProduct : public ETProduct
{
public:
    using ETProduct::ETProduct;
    // This alone makes the cart report unavailable products; everything else is inherited from
    // ETProduct.
    bool isAvailable() const override { return false; }
};

// Keeps the order of buttons(), so a comparison with an expected list checks the order of the
// options as well as their texts.
QStringList paymentTestTexts(const ETWizardScreenPayment& screen)
{
    QStringList texts;
    for (const QRadioButton* button : screen.buttons())
        texts << button->text();
    return texts;
}

// Reads the value back from the settings between an open and a close, so a test sees what was
// really written. If nothing is stored the result is a null string, which equals no expected pay
// method.
QString paymentTestLastPayment()
{
    ETConfigGeneral* config = ETConfigGeneral::instance();
    config->openSettings();
    const QString value = config->stringValue(QStringLiteral("lastPayment"), QString());
    config->closeSettings();
    return value;
}

} // namespace

// Most tests set the cart's order way first, then build a wizard with the page, and then call
// atShow() and atNext() directly. The cart, the customer, the configuration and the ordering
// details are shared singletons; init() resets the cart's lines, order way and pay method, and a
// test that depends on other state sets it itself.
class TestWizardScreenPayment : public QObject
{
    Q_OBJECT

    QString m_resources;
    // The cart is handed a raw pointer to this product, so it has to outlive the line made from
    // it. init() and cleanupTestCase() empty the cart while the product still exists.
    std::unique_ptr<PaymentTestUnavailableProduct> m_unavailable;

private slots:
    void initTestCase()
    {
        m_resources = OrderScreensTest::useResources();
        QVERIFY(!m_resources.isEmpty());
        // The pictures of "A" and "Visa"; that of "B" is missing.
        QImage picture(80, 20, QImage::Format_ARGB32);
        // A new QImage has undefined pixels until it is filled.
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(m_resources + QStringLiteral("/icons/payment/a.png")));
        QVERIFY(picture.save(m_resources + QStringLiteral("/icons/payment/visa.png")));
        // Guards the setup of icons(), which expects an empty label for this picture.
        QVERIFY(!QFile::exists(m_resources + QStringLiteral("/icons/payment/missing.png")));

        QDomDocument article;
        QVERIFY(article.setContent(QByteArrayLiteral(
            "<article id=\"8090\" name=\"Leinwand 60x90\"><size width=\"600\" height=\"900\" dots_per_mm=\"10\"/>"
            "<base_prices><price type=\"B\" price=\"4999\"/></base_prices></article>")));
        m_unavailable = std::make_unique<PaymentTestUnavailableProduct>(OrderScreensTest::Prints, article.documentElement());
    }

    void init()
    {
        // The order matters: the old lines go first, updatePayMethod() then derives the pay method
        // from the order way just set, and the one line added last gives the order something to
        // pay.
        OrderScreensTest::emptyCart();
        ETOrderGroup::instance()->setOrderWay(0, 1);
        ETOrderGroup::instance()->updatePayMethod();
        QVERIFY(OrderScreensTest::addLine(OrderScreensTest::Prints, 8002));
    }

    void cleanupTestCase() { OrderScreensTest::emptyCart(); }

    void options_data()
    {
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<QStringList>("texts");
        // The surcharge of "B" is the fee of pay method 3, in the plain
        // currency format.
        QTest::newRow("online by post") << 0 << 1
                                        << QStringList{QStringLiteral("A"), QStringLiteral("B (+1,50 Euro)")};
        // Pick-up offers four options, the largest set here; the tests of checking and disabling
        // options use it for that reason.
        QTest::newRow("online pick-up")
            << 0 << 0
            << QStringList{QStringLiteral("Bar bei Abholung"), QStringLiteral("Visa"), QStringLiteral("Giropay"),
                           QStringLiteral("In der Filiale bezahlen")};
        QTest::newRow("CD by post") << 1 << 1 << QStringList{QStringLiteral("B (+1,50 Euro)")};
        // A CD for pick-up has no permitted method, so the page has no options at all. Other tests
        // use this order way to get an empty page.
        QTest::newRow("nothing permitted") << 1 << 0 << QStringList();
    }
    void options()
    {
        QFETCH(int, inputSource);
        QFETCH(int, deliveryType);
        QFETCH(QStringList, texts);
        // Must come before the page is made: the options are built in the constructor from the
        // current order way, and this test never calls atShow().
        ETOrderGroup::instance()->setOrderWay(inputSource, deliveryType);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        QCOMPARE(paymentTestTexts(*screen), texts);
        // The last option starts checked.
        for (int i = 0; i < screen->buttons().size(); ++i)
            QCOMPARE(screen->buttons().at(i)->isChecked(), i == screen->buttons().size() - 1);
        // Two options a row: the icon, then the button.
        auto* grid = qobject_cast<QGridLayout*>(screen->buttons().isEmpty() ? nullptr
                                                                            : screen->buttons().first()->parentWidget()->layout());
        // Each option takes two columns, the icon in the even one and the button in the odd one
        // after it. Option 3 sits in row 3 / 2 = 1, with its icon in column 2 and its button in
        // column 3. With no options the grid is null, but the loop then never runs.
        for (int i = 0; i < screen->buttons().size(); ++i) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(screen->buttons().at(i)), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(row, i / 2);
            QCOMPARE(column, (i % 2) * 2 + 1);
            grid->getItemPosition(grid->indexOf(screen->iconLabels().at(i)), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(row, i / 2);
            QCOMPARE(column, (i % 2) * 2);
        }
    }

    // The option of the cart's pay method starts checked (the cart page
    // priced the order with it); the last one when the cart's is none of
    // them.
    void theCartsPayMethodStartsChecked_data()
    {
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QString>("checked");
        QTest::newRow("cash") << 0 << QStringLiteral("Bar bei Abholung");
        QTest::newRow("card") << 1 << QStringLiteral("Visa");
        QTest::newRow("online transfer") << 9 << QStringLiteral("Giropay");
        // Pay method 3 belongs to "B", which is offered by post but not for pick-up, so the choice
        // falls back to the last option.
        QTest::newRow("not offered") << 3 << QStringLiteral("In der Filiale bezahlen");
    }
    void theCartsPayMethodStartsChecked()
    {
        QFETCH(int, payMethod);
        QFETCH(QString, checked);
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setOrderWay(0, 0);
        // Set after the order way and before the page is shown, so that atShow() finds this method
        // in the cart.
        cart->setPayMethod(payMethod);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        QVERIFY(screen->atShow());
        QString checkedText;
        for (const QRadioButton* button : screen->buttons()) {
            if (button->isChecked())
                checkedText = button->text();
        }
        QCOMPARE(checkedText, checked);
        // Kept, it stays the cart's.
        QVERIFY(screen->atNext());
        // For the method that is not offered, going on replaces 3 with the 14 of the checked last
        // option; the offered methods stay as they were.
        QCOMPARE(cart->payMethod(), payMethod == 3 ? 14 : payMethod);
    }

    // The ordering details read again after the page was made (at the
    // lab's login): the page shows their methods when it is shown, and
    // going on takes the chosen one.
    void detailsReadAfterThePageWasMadeAreShown()
    {
        // Starts with an order way that permits nothing, so any option seen later must come from
        // the rebuild in atShow().
        ETOrderGroup::instance()->setOrderWay(1, 0);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        QVERIFY(screen->buttons().isEmpty());
        ETOrderGroup::instance()->setOrderWay(0, 1);
        ETOrderingDetails::instance()->load();
        QVERIFY(screen->atShow());
        QCOMPARE(paymentTestTexts(*screen), (QStringList{QStringLiteral("A"), QStringLiteral("B (+1,50 Euro)")}));
        QVERIFY(screen->buttons().last()->isChecked());
        QVERIFY(screen->atNext());
        QCOMPARE(ETOrderGroup::instance()->payMethod(), 3);
        // Read again, the same file: new records, new options (the old
        // ones' records are gone, whatever their addresses).
        const QList<QRadioButton*> before = screen->buttons();
        // Shown again without a new load, the page keeps the very same buttons, and with them the
        // customer's choice.
        QVERIFY(screen->atShow());
        QCOMPARE(screen->buttons(), before);
        // A QPointer turns null when its button is destroyed. Comparing addresses would not do,
        // because a new button may be given the address of an old one.
        QList<QPointer<QRadioButton>> old;
        for (QRadioButton* button : before)
            old << button;
        ETOrderingDetails::instance()->load();
        QVERIFY(screen->atShow());
        QCOMPARE(screen->buttons().size(), 2);
        // No event loop runs in this test after atShow(), so a button merely queued with
        // deleteLater() would still count as alive here.
        for (const QPointer<QRadioButton>& button : old)
            QVERIFY(button.isNull());
        QVERIFY(screen->atNext());
        QCOMPARE(ETOrderGroup::instance()->payMethod(), 3);
    }

    void surchargeOfZeroIsNotShown()
    {
        // The entry is built by hand and keeps its name, so only the id decides: pay method 2 has
        // no fee and leaves the text bare, while 3 brings the 1,50 Euro.
        ETOrderingDetailItem entry;
        entry.name = QStringLiteral("A");
        entry.id = 2;
        QCOMPARE(ETWizardScreenPayment::optionText(entry), QStringLiteral("A"));
        entry.id = 3;
        QCOMPARE(ETWizardScreenPayment::optionText(entry), QStringLiteral("A (+1,50 Euro)"));
    }

    void icons()
    {
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        const QLabel* a = screen->iconLabels().at(0);
        QVERIFY(!a->pixmap().isNull());
        // The picture saved in initTestCase() is 80 by 20. Scaled to a height of 40 with its
        // proportions kept, it becomes 160 wide.
        QCOMPARE(a->pixmap().height(), 40);
        QCOMPARE(a->pixmap().width(), 160);
        QCOMPARE(a->toolTip(), QStringLiteral("A"));
        // "B"'s picture is missing: an empty label.
        const QLabel* b = screen->iconLabels().at(1);
        QVERIFY(b->pixmap().isNull());
        QVERIFY(b->toolTip().isEmpty());
    }

    void appropriate_data()
    {
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("appropriate");
        // The page applies when there is a choice to make: at least two methods and something to
        // pay. A single method leaves nothing to ask.
        QTest::newRow("two methods") << 0 << 1 << true << true;
        QTest::newRow("four methods") << 0 << 0 << true << true;
        QTest::newRow("one method") << 1 << 1 << true << false;
        QTest::newRow("none") << 1 << 0 << true << false;
        QTest::newRow("nothing to pay") << 0 << 1 << false << false;
    }
    void appropriate()
    {
        QFETCH(int, inputSource);
        QFETCH(int, deliveryType);
        QFETCH(bool, withLines);
        QFETCH(bool, appropriate);
        // Removes the line that init() added; init() puts it back before the next row.
        if (!withLines)
            OrderScreensTest::emptyCart();
        ETOrderGroup::instance()->setOrderWay(inputSource, deliveryType);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        QCOMPARE(screen->appropriate(), appropriate);
    }

    // A product that cannot be picked up switches off the store pick-up and
    // the options without a pay method; the checked store pick-up gives way
    // to the first option left.
    void unavailableProductLeavesRealPayMethods_data()
    {
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<QString>("checked");
        QTest::newRow("all available") << false << QList<bool>{true, true, true, true}
                                       << QStringLiteral("In der Filiale bezahlen");
        // The flags follow the button order: cash, Visa, Giropay, store. Cash (0) and store
        // pick-up (14) go off, and the check moves from the store to Visa, the first option still
        // enabled.
        QTest::newRow("one unavailable") << true << QList<bool>{false, true, true, false} << QStringLiteral("Visa");
    }
    void unavailableProductLeavesRealPayMethods()
    {
        QFETCH(bool, unavailable);
        QFETCH(QList<bool>, enabled);
        QFETCH(QString, checked);
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setOrderWay(0, 0);
        if (unavailable)
            QVERIFY(cart->orderForKeyAccount(OrderScreensTest::Prints)
                        ->addItem(OrderScreensTest::picture(QStringLiteral("canvas.jpg")), m_unavailable.get(), 1));
        // Confirms the setup, so that a failure further down points to the page and not to the
        // cart.
        QCOMPARE(cart->hasUnavailableProducts(), unavailable);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        QVERIFY(screen->atShow());
        QList<bool> on;
        QString checkedText;
        for (const QRadioButton* button : screen->buttons()) {
            on << button->isEnabled();
            if (button->isChecked())
                checkedText = button->text();
        }
        QCOMPARE(on, enabled);
        QCOMPARE(checkedText, checked);
        QVERIFY(screen->atNext());
        // Going on must store the option the check moved to, Visa's 1, and not the 14 of the
        // disabled store pick-up.
        QCOMPARE(cart->payMethod(), unavailable ? 1 : 14);
    }

    void goingOnStoresTheChoice_data()
    {
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<QString>("cardType");
        QTest::addColumn<QString>("transferMethod");
        QTest::newRow("store pick-up") << 0 << QStringLiteral("In der Filiale bezahlen") << 14 << QString() << QString();
        // Zero is a real pay method, cash, and must not be read as "none".
        QTest::newRow("cash") << 0 << QStringLiteral("Bar bei Abholung") << 0 << QString() << QString();
        QTest::newRow("credit card") << 0 << QStringLiteral("Visa") << 1 << QStringLiteral("visa") << QString();
        QTest::newRow("online transfer") << 0 << QStringLiteral("Giropay") << 9 << QString() << QStringLiteral("giropay");
        QTest::newRow("with surcharge") << 1 << QStringLiteral("B (+1,50 Euro)") << 3 << QString() << QString();
    }
    void goingOnStoresTheChoice()
    {
        QFETCH(int, deliveryType);
        QFETCH(QString, option);
        QFETCH(int, payMethod);
        QFETCH(QString, cardType);
        QFETCH(QString, transferMethod);
        ETCustomer* customer = ETCustomer::instance();
        // Both fields are emptied so that a card type or transfer method left by an earlier row
        // cannot pass for one stored by this choice.
        customer->setValue(QStringLiteral("cardtype"), QString());
        customer->setValue(QStringLiteral("otf_method"), QString());
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setOrderWay(0, deliveryType);
        // No option has -1, so the value compared at the end must have been written by atNext().
        cart->setPayMethod(-1);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        QVERIFY(screen->atShow());
        QRadioButton* chosen = nullptr;
        // Looks the option up by its full text, surcharge included. If none matches, the check
        // below ends the test before the null pointer is used.
        for (QRadioButton* button : screen->buttons()) {
            if (button->text() == option)
                chosen = button;
        }
        QVERIFY(chosen);
        chosen->click();
        QVERIFY(screen->atNext());
        QCOMPARE(cart->payMethod(), payMethod);
        // In the settings store at once.
        QCOMPARE(paymentTestLastPayment(), QString::number(payMethod));
        QCOMPARE(customer->value(QStringLiteral("cardtype")), cardType);
        QCOMPARE(customer->value(QStringLiteral("otf_method")), transferMethod);
    }

    void noCheckedOptionKeepsThePage()
    {
        // With no options there is no checked button, which is the case atNext() has to refuse.
        ETOrderGroup::instance()->setOrderWay(1, 0);
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        QVERIFY(screen->buttons().isEmpty());
        // Has to exist before atNext() is called, to catch the message it logs.
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!screen->atNext());
        QCOMPARE(recorder.count(QStringLiteral("ETWizardScreenPayment::atNext(): ETOrderingDetailItem* == NULL")), 1);
    }

    // A CD by post whose ordering details permit one pay method: the page
    // is skipped, nothing is stored, and the cart keeps the order way's pay
    // method (not 0, which would burn the CD here).
    void skippedPageKeepsThePayMethodOfTheOrderWay()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        cart->setOrderWay(1, 1);
        // Brings the cart to the order way's own pay method, 3, the value that must survive the
        // skipping.
        cart->updatePayMethod();
        QCOMPARE(cart->payMethod(), 3);
        // No option here has 77, so any write by the skipped page would show in the settings.
        ETConfigGeneral::instance()->setLastPayment(77);
        ETOrderWizard wizard;
        // The neighbours make the skipping visible: one click on the next button has to lead from
        // "before" straight to "after".
        auto* before = new WizardTest::Screen(&wizard, QStringLiteral("before"));
        auto* screen = new ETWizardScreenPayment(&wizard);
        auto* after = new WizardTest::Screen(&wizard, QStringLiteral("after"));
        wizard.addScreen(before);
        wizard.addScreen(screen);
        wizard.addScreen(after);
        wizard.show();
        // The click is a real mouse event, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(wizard.currentPage(), after->widget());
        QCOMPARE(cart->payMethod(), 3);
        QCOMPARE(paymentTestLastPayment(), QStringLiteral("77"));
        wizard.hide();
    }

    void ownerNote()
    {
        QString config = QString::fromUtf8(ZelkTest::readFile(m_resources + QStringLiteral("/default.xml")));
        const QString off = QStringLiteral("<bankaccountOwnerHasToBeCustomer enabled=\"no\"/>");
        // replace() does nothing when the text is not found, so a changed configuration would
        // otherwise fail much later with a puzzling result.
        QVERIFY(config.contains(off));
        config.replace(off, QStringLiteral("<bankaccountOwnerHasToBeCustomer enabled=\"true\"/>"));
        // The changed file and the reloaded configuration are not put back. Qt Test runs the slots
        // in the order they are declared, so this one has to stay last: options() and others
        // expect "A" without the note.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config.toUtf8()));
        ETApplicationConfig::instance()->load();
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenPayment(&wizard);
        wizard.addScreen(screen);
        // The note is added to "A" alone; "B" keeps its text with the surcharge.
        QCOMPARE(paymentTestTexts(*screen),
                 (QStringList{QStringLiteral("A (Der Kontoinhaber muss der Auftraggeber sein)"),
                              QStringLiteral("B (+1,50 Euro)")}));
    }
};

ZELK_TEST_MAIN(TestWizardScreenPayment)
#include "tst_wizardscreenpayment.moc"
