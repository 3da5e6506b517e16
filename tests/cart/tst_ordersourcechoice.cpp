// The cart page's order-source choice: a radio button per order way the
// ordering details permit, the fees of each way beside it (none where the
// shop's prices hold), and the chosen way announced as a price key.
#include "CartTestSupport.h"
#include "ETApplicationConfig.h"
#include "ETCurrencyConfig.h"
#include "ETKeyAccountTexts.h"
#include "ETOrderGroup.h"
#include "ETOrderSourceChoiceWidget.h"
#include "ETOrderingDetails.h"
#include "ZelkTest.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

using OrderSourceChoiceWays = QList<QPair<int, int>>;

// Replaces the permitted ways in the shared ordering details. The setting outlives the test that
// made it, so every test here calls this with its own ways, and does so before it constructs the
// widget.
void orderSourceChoiceUse(const OrderSourceChoiceWays& ways)
{
    QList<ETOrderSource> sources;
    for (const auto& way : ways) {
        ETOrderSource source;
        source.inputSource = way.first;
        source.deliveryType = way.second;
        sources << source;
    }
    ETOrderingDetails::instance()->setOrderSources(sources);
}

// Holds the third and fourth numbers at -1 and 7, so two of these keys differ only in input source
// and delivery type. The widget's buttons are found by these same numbers; a key with another
// third or fourth number matches no button.
ETAPMPriceKey orderSourceChoiceKey(int inputSource, int deliveryType)
{
    return ETAPMPriceKey(inputSource, deliveryType, -1, 7);
}

// Each pair is input source, then delivery type: 1 is a CD and 0 an online order, 0 is the shop
// and 1 the post. So {1, 0} is a CD handed in at the shop.
const OrderSourceChoiceWays orderSourceChoiceAll{{1, 0}, {1, 1}, {0, 0}, {0, 1}};

} // namespace

// Each test sets the permitted ways, builds a fresh widget from them and looks up its buttons and
// price labels by key. With all four ways the widget starts on (0, 1), online by post, which is
// why the tests that change the way move to another key first.
class TestOrderSourceChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        // The signal carries this type as its argument, and QSignalSpy can only record arguments
        // whose type the meta-object system knows.
        qRegisterMetaType<ETAPMPriceKey>();
    }

    void sourcesOfTheOrderingDetails_data()
    {
        QTest::addColumn<OrderSourceChoiceWays>("ways");
        QTest::addColumn<bool>("cdHeader");
        QTest::addColumn<bool>("onlineHeader");
        QTest::addColumn<ETAPMPriceKey>("current");
        QTest::addColumn<bool>("choiceVisible");
        // With a single way there is nothing to choose: the way is current at once, while its
        // button and price exist but stay hidden.
        QTest::newRow("online by post only") << OrderSourceChoiceWays{{0, 1}} << false << true
                                             << orderSourceChoiceKey(0, 1) << false;
        QTest::newRow("CD at the shop only") << OrderSourceChoiceWays{{1, 0}} << true << false
                                             << orderSourceChoiceKey(1, 0) << false;
        QTest::newRow("both CD ways") << OrderSourceChoiceWays{{1, 0}, {1, 1}} << true << false
                                      << orderSourceChoiceKey(1, 1) << true;
        // The CD ways come first and the online ways last, so (0, 1) starts chosen here, whereas
        // (1, 1) does when only the CD ways are permitted.
        QTest::newRow("all four") << orderSourceChoiceAll << true << true << orderSourceChoiceKey(0, 1) << true;
    }
    void sourcesOfTheOrderingDetails()
    {
        QFETCH(OrderSourceChoiceWays, ways);
        QFETCH(bool, cdHeader);
        QFETCH(bool, onlineHeader);
        QFETCH(ETAPMPriceKey, current);
        QFETCH(bool, choiceVisible);
        orderSourceChoiceUse(ways);
        ETOrderSourceChoiceWidget widget;
        // isVisible() is false for a child of a window that was never shown, so without this the
        // visibility checks below could not tell a hidden button from a visible one.
        widget.show();
        QCOMPARE(widget.availableCount(), int(ways.size()));
        QCOMPARE(widget.cdHeader() != nullptr, cdHeader);
        QCOMPARE(widget.onlineHeader() != nullptr, onlineHeader);
        // The header is null when no online way is permitted, so its text may only be read under
        // this condition.
        if (onlineHeader)
            QCOMPARE(widget.onlineHeader()->text(), QStringLiteral("<html><b>Online bestellen</b></html>"));
        // The last way built starts chosen.
        QCOMPARE(widget.currentKey(), current);
        QVERIFY(widget.button(current)->isChecked());
        // Only the permitted ways have a button; a single way shows neither
        // button nor price.
        for (int inputSource : {0, 1}) {
            for (int deliveryType : {0, 1}) {
                const ETAPMPriceKey key = orderSourceChoiceKey(inputSource, deliveryType);
                const bool permitted = ways.contains(qMakePair(inputSource, deliveryType));
                // A way that is not permitted yields a null button, which is why the loop leaves
                // before the calls below dereference it.
                QCOMPARE(widget.button(key) != nullptr, permitted);
                if (!permitted)
                    continue;
                QCOMPARE(widget.button(key)->isVisible(), choiceVisible);
                QCOMPARE(widget.priceLabel(key)->isVisible(), choiceVisible);
            }
        }
    }

    void pricesBesideTheWays()
    {
        orderSourceChoiceUse(orderSourceChoiceAll);
        ETOrderSourceChoiceWidget widget;
        // The expected fee is worked out from the cart's transfer price for this key and formatted
        // as the widget does it, so the test does not depend on the amounts in the price lists.
        const QString fee = ETCurrencyConfig::instance()->formatPrice(ETOrderGroup::instance()->transferPrice(
                                                                          orderSourceChoiceKey(0, 1)),
                                                                      true, false);
        // The chosen way has its fee in normal size on an enabled label; the three others below
        // have theirs in small type on a disabled one.
        QCOMPARE(widget.priceLabel(orderSourceChoiceKey(0, 1))->text(), QStringLiteral("<qt>(%1<sup>*</sup> )</qt>").arg(fee));
        QVERIFY(widget.priceLabel(orderSourceChoiceKey(0, 1))->isEnabled());
        for (const ETAPMPriceKey& other : {orderSourceChoiceKey(0, 0), orderSourceChoiceKey(1, 0), orderSourceChoiceKey(1, 1)}) {
            // A CD paid at the shop (every way here takes pay method 0):
            // the shop's prices hold, none is shown where the edition hides
            // them.
            if (other.inputSource() == 1 && ETApplicationConfig::instance()->hidePricesForCDOrders()) {
                // The label still exists when prices are hidden; it is merely empty and disabled,
                // so callers need no null check for a permitted way.
                QCOMPARE(widget.priceLabel(other)->text(), QString());
                QVERIFY(!widget.priceLabel(other)->isEnabled());
                continue;
            }
            // Only the frame around the amount is compared here. The asterisk stands outside the
            // small tags, so it keeps its size when the way is not chosen.
            QVERIFY(widget.priceLabel(other)->text().startsWith(QStringLiteral("<qt><small>(")));
            QVERIFY(widget.priceLabel(other)->text().endsWith(QStringLiteral("</small><sup>*</sup><small> )</small></qt>")));
            QVERIFY(!widget.priceLabel(other)->isEnabled());
        }
        // The name of the place comes from the key account's texts and appears in both pick-up
        // labels, but in neither of the post labels.
        const QString place = ETKeyAccountTexts::instance()->text(1);
        QCOMPARE(widget.button(orderSourceChoiceKey(1, 0))->text(), QStringLiteral("%1 abgeben / Produkte abholen.").arg(place));
        QCOMPARE(widget.button(orderSourceChoiceKey(0, 0))->text(), QStringLiteral("%1 abholen.").arg(place));
        QCOMPARE(widget.button(orderSourceChoiceKey(1, 1))->text(),
                 QStringLiteral("an Postfach verschicken / Produkte per Post erhalten."));
        QCOMPARE(widget.button(orderSourceChoiceKey(0, 1))->text(), QStringLiteral("per Post erhalten."));
    }

    // Every shown fee keeps the room of its larger (chosen) text, whichever
    // way is chosen, through repeated updates: the columns never move.
    void feesKeepTheRoomOfTheirChosenText()
    {
        orderSourceChoiceUse(orderSourceChoiceAll);
        ETOrderSourceChoiceWidget widget;
        widget.show();
        // A failed check in here returns from the lambda only: the test is marked as failed, but
        // the clicks after it still run.
        const auto checkRooms = [&widget](const ETAPMPriceKey& chosen) {
            const ETOrderGroup* cart = ETOrderGroup::instance();
            for (int inputSource : {0, 1}) {
                for (int deliveryType : {0, 1}) {
                    const ETAPMPriceKey key = orderSourceChoiceKey(inputSource, deliveryType);
                    QLabel* label = widget.priceLabel(key);
                    // An empty label must not reserve any width, so a way whose price is hidden
                    // takes no room in the column.
                    if (label->text().isEmpty()) {
                        QCOMPARE(label->minimumWidth(), 0);
                        continue;
                    }
                    // The amount is the sum of the transfer price and the payment fee, both for
                    // the label's own key and not for the chosen one.
                    const QString fee = ETCurrencyConfig::instance()->formatPrice(
                        cart->transferPrice(key) + cart->paymentFee(key), true, false);
                    const QString chosenText = QStringLiteral("<qt>(%1<sup>*</sup> )</qt>").arg(fee);
                    // The probe is a child of the widget so that it inherits the widget's font. It
                    // measures the larger text even for a way that is not chosen, and keeps
                    // measuring correctly once the font is doubled.
                    QLabel probe(chosenText, &widget);
                    QVERIFY(label->minimumWidth() > 0);
                    QCOMPARE(label->minimumWidth(), probe.sizeHint().width());
                    // Exactly the chosen way may show the large text. Comparing two truth values
                    // checks both directions: the chosen label has it and the others do not.
                    QCOMPARE(label->text() == chosenText, key == chosen);
                }
            }
        };
        checkRooms(orderSourceChoiceKey(0, 1));
        // The widget starts on (0, 1), so each click in this list really changes the way: there,
        // back, and there again. A width that grew or shrank with each change would show up by the
        // last step.
        for (const ETAPMPriceKey& next : {orderSourceChoiceKey(0, 0), orderSourceChoiceKey(0, 1),
                                          orderSourceChoiceKey(0, 0)}) {
            QTest::mouseClick(widget.button(next), Qt::LeftButton);
            widget.updatePriceLabels();
            checkRooms(next);
            // The second update happens without a change of way. It would reveal a minimum width
            // computed from the previous minimum instead of from the text.
            widget.updatePriceLabels();
            checkRooms(next);
        }
        // A larger font: the rooms follow at the next update.
        QFont larger = widget.font();
        larger.setPointSize(larger.pointSize() * 2);
        widget.setFont(larger);
        widget.updatePriceLabels();
        // The last click left (0, 0) chosen, and neither the font nor the update may change that.
        checkRooms(orderSourceChoiceKey(0, 0));
    }

    void pickUpCanBeSwitchedOff()
    {
        orderSourceChoiceUse(orderSourceChoiceAll);
        ETOrderSourceChoiceWidget widget;
        // A post button is disabled beforehand, so the test can tell whether enablePOS() leaves
        // the post buttons alone or sets them all.
        widget.button(orderSourceChoiceKey(1, 1))->setEnabled(false);
        widget.enablePOS(false);
        QVERIFY(!widget.button(orderSourceChoiceKey(0, 0))->isEnabled());
        QVERIFY(!widget.button(orderSourceChoiceKey(1, 0))->isEnabled());
        QVERIFY(widget.button(orderSourceChoiceKey(0, 1))->isEnabled());
        // The post buttons stay as they were.
        QVERIFY(!widget.button(orderSourceChoiceKey(1, 1))->isEnabled());
        widget.enablePOS(true);
        QVERIFY(widget.button(orderSourceChoiceKey(0, 0))->isEnabled());
        QVERIFY(widget.button(orderSourceChoiceKey(1, 0))->isEnabled());
    }

    void keysCompareAllFourNumbers_data()
    {
        QTest::addColumn<ETAPMPriceKey>("key");
        QTest::addColumn<ETAPMPriceKey>("current");
        // This key belongs to a button other than the initial one, so the widget moves from (0, 1)
        // to (1, 0) and announces it once.
        QTest::newRow("a button's key") << orderSourceChoiceKey(1, 0) << orderSourceChoiceKey(1, 0);
        // The way (0, 0) has a button, but its third number is -1 and not 3. The key therefore
        // matches nothing and (0, 1) stays chosen.
        QTest::newRow("a level of its own") << ETAPMPriceKey(0, 0, 3, 7) << orderSourceChoiceKey(0, 1);
        QTest::newRow("a model of its own") << ETAPMPriceKey(1, 1, -1, 1) << orderSourceChoiceKey(0, 1);
    }
    void keysCompareAllFourNumbers()
    {
        QFETCH(ETAPMPriceKey, key);
        QFETCH(ETAPMPriceKey, current);
        orderSourceChoiceUse(orderSourceChoiceAll);
        ETOrderSourceChoiceWidget widget;
        QSignalSpy announced(&widget, &ETOrderSourceChoiceWidget::orderSourceChanged);
        widget.priceKeyChanged(key);
        QCOMPARE(widget.currentKey(), current);
        // A key that matched is announced exactly once; one that matched no button must leave the
        // widget silent as well as unchanged.
        QCOMPARE(announced.count(), current == key ? 1 : 0);
    }

    void aClickAnnouncesTheWay()
    {
        orderSourceChoiceUse(orderSourceChoiceAll);
        ETOrderSourceChoiceWidget widget;
        widget.show();
        // The spy has to be connected before the click, since it records only what is emitted
        // afterwards.
        QSignalSpy announced(&widget, &ETOrderSourceChoiceWidget::orderSourceChanged);
        QTest::mouseClick(widget.button(orderSourceChoiceKey(1, 1)), Qt::LeftButton);
        // Checking one radio button unchecks another, so two buttons toggle, yet the widget may
        // announce only one change.
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().value<ETAPMPriceKey>(), orderSourceChoiceKey(1, 1));
        QCOMPARE(widget.currentKey(), orderSourceChoiceKey(1, 1));
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the class.
ZELK_TEST_MAIN(TestOrderSourceChoice)
#include "tst_ordersourcechoice.moc"
