/*
 * Drives the price list dialog through its own widgets, found by object name, and checks the tabs,
 * prices, order ways, currencies, signals and update that result. The dialogs take their input
 * from process-wide objects: the ordering details, the installed product updater, the cart's order
 * source widget and the offered products. These are put into a known state before each test, and a
 * test that needs something else changes them before it constructs its dialog. Most checks then
 * read the dialog without showing it; only the screenshot test opens a window.
 */
#include "PriceListTestSupport.h"

#include "ETAPMPriceKey.h"
#include "ETHumanReadable.h"
#include "ETKeyAccountTexts.h"
#include "ETOrderDisplayController.h"
#include "ETOrderSource.h"
#include "ETOrderSourceChoiceWidget.h"
#include "ETPriceListDialog.h"
#include "ETPriceListDialogTabWidget.h"
#include "ETProductGroupRegistry.h"
#include "ETProductUpdater.h"
#include "ETStartScreenAbstract.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using Ways = QList<QPair<int, int>>;

// The lookup matches both the object name and the type T, and findChild gives null when nothing
// fits. Most callers use the result directly, so a widget renamed or retyped in the form has to be
// changed here as well; form() relies on the null to prove that a widget is absent.
template <typename T>
T* part(const QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

QStringList tabTitles(const ETPriceListDialog& dialog)
{
    QStringList titles;
    auto* tabs = part<QTabWidget>(dialog, "tabWidget");
    for (int index = 0; index < tabs->count(); ++index)
        titles << tabs->tabText(index);
    return titles;
}

QString heading(int group)
{
    return ETHumanReadable::instance()->productGroupHeading(group);
}

// Calls the slot on the cart's shared widget directly, with no dialog involved. Dialogs
// constructed afterwards start with this order way.
void setCartOrderWay(int inputSource, int deliveryType)
{
    ETOrderDisplayController::instance()->orderSourceChoiceWidget()->priceKeyChanged(
        ETAPMPriceKey(inputSource, deliveryType));
}

// Each pair is read as input source first, delivery type second: {1, 0} becomes a source with
// inputSource 1 and deliveryType 0. An empty list gives no sources, which the "none" row of
// orderWays uses.
QList<ETOrderSource> sources(const Ways& ways)
{
    QList<ETOrderSource> list;
    for (const auto& way : ways) {
        ETOrderSource source;
        source.inputSource = way.first;
        source.deliveryType = way.second;
        list << source;
    }
    return list;
}

// The first number is 0 for online and 1 for CD, the second 0 for a shop and 1 for post, so {1, 1}
// is a CD order sent by post.
const Ways kAllWays({{0, 0}, {0, 1}, {1, 0}, {1, 1}});

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, except for the set-up
// and clean-up slots and the _data slots that supply rows. As this Q_OBJECT class is defined in a
// .cpp file, the .moc include at the end is needed to compile its meta-object code.
class tst_PriceListDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!PriceListTestSupport::useResources().isEmpty());
        QCOMPARE(ETOrderingDetails::instance()->secondCurrency(), QStringLiteral("CHF"));
        // Lets QSignalSpy store the argument of priceKeyChanged, which update() spies on.
        qRegisterMetaType<ETAPMPriceKey>();
    }

    // Runs before each test and each data row. Tests leave the order sources, the currency and the
    // cart's choice changed, and a failed check returns early, so the reset is done here and not
    // at the end of the tests.
    void init()
    {
        ETOrderingDetails::instance()->setOrderSources(sources(kAllWays));
        ETOrderingDetails::instance()->setSecondCurrency(QStringLiteral("CHF"));
        ETProductUpdater::install(nullptr);
        setCartOrderWay(0, 1);
        // The start screen offers one photo book.
        ETStartScreenAbstract::offeredProducts() = QStringList({QStringLiteral("bkq6_24")});
    }

    void cleanup() { ETStartScreenAbstract::offeredProducts().clear(); }

    void cartChoiceWithoutChoice()
    {
        // All four ways: the last one built (online, by post) starts
        // chosen; a key with a level or model of its own names no button.
        ETOrderSourceChoiceWidget widget;
        QCOMPARE(widget.currentKey(), ETAPMPriceKey(0, 1, -1, 7));
        // The first two numbers name a way that has a button, so it is the 2 and the 3 that make
        // the widget keep its choice. The plain key (1, 1) below then does move it.
        widget.priceKeyChanged(ETAPMPriceKey(1, 1, 2, 3));
        QCOMPARE(widget.currentKey(), ETAPMPriceKey(0, 1, -1, 7));
        widget.priceKeyChanged(ETAPMPriceKey(1, 1));
        QCOMPARE(widget.currentKey(), ETAPMPriceKey(1, 1, -1, 7));
    }

    void form()
    {
        ETPriceListDialog dialog(0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preisliste"));
        QCOMPARE(dialog.size(), QSize(900, 620));
        QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(part<QLabel>(dialog, "labelOnline")->text(), QStringLiteral("<html><b>Online bestellen</b><html>"));
        QCOMPARE(part<QLabel>(dialog, "label")->text(),
                 QStringLiteral("Zur Aktualisierung der Preisliste klicken Sie bitte hier."));
        QCOMPARE(part<QPushButton>(dialog, "updatePriceListPushButton")->text(), QStringLiteral("Preisliste aktualisieren"));
        QCOMPARE(dialog.closeButton()->text(), QStringLiteral("Schließen"));
        QVERIFY(dialog.closeButton()->isDefault());
        // The form's placeholder tab is gone.
        QVERIFY(!part<QWidget>(dialog, "tab"));
        // The cart's order way is checked.
        QVERIFY(part<QRadioButton>(dialog, "rbOnlineMailOrder")->isChecked());
        QCOMPARE(dialog.priceKey(), ETAPMPriceKey(0, 1, -1, 7));
        QCOMPARE(part<QFrame>(dialog, "frameOrderSource")->palette().color(QPalette::Window),
                 ETAppearanceConfig::instance()->color(32));
        // A new QDialog has the result Rejected, so Accepted can only come from this click.
        dialog.closeButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void currencies_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("no second currency") << QString();
        QTest::newRow("Swiss francs") << QStringLiteral("CHF");
    }
    void currencies()
    {
        QFETCH(QString, second);
        ETOrderingDetails::instance()->setSecondCurrency(second);
        ETPriceListDialog dialog(0);
        auto* frame = part<QFrame>(dialog, "frameCurrency");
        auto* primary = part<QRadioButton>(dialog, "rbPrimaryCurrency");
        auto* secondary = part<QRadioButton>(dialog, "rbSecondaryCurrency");
        // isHidden() is used since the dialog is never shown: isVisible() would be false for every
        // child, while isHidden() tells only whether the widget itself was hidden.
        QCOMPARE(frame->isHidden(), second.isEmpty());
        if (second.isEmpty())
            return;
        QCOMPARE(primary->text(), QStringLiteral("Preise in €"));
        QCOMPARE(secondary->text(), QStringLiteral("Preise in CHF"));
        QVERIFY(primary->isChecked());
        secondary->click();
        QVERIFY(dialog.isSecondCurrency());
        // The same page pointer is used across both currency clicks, so switching the currency has
        // to refill the page in place and must not replace it.
        ETPriceListDialogTabWidget* premium = dialog.page(1);
        QCOMPARE(premium->secondCurrency(), 1);
        QCOMPARE(premium->treeWidgetProducts()->headerItem()->text(1), QStringLiteral("Preis (in CHF)"));
        // 0,39 EUR are 0.78 CHF.
        QCOMPARE(premium->treeWidgetProducts()->topLevelItem(1)->text(1), QStringLiteral("0.78"));
        // Going back has to restore the header, the amount and its format: 0.78 with a point
        // becomes 0,39 with a comma.
        primary->click();
        QCOMPARE(premium->secondCurrency(), 0);
        QCOMPARE(premium->treeWidgetProducts()->headerItem()->text(1), QStringLiteral("Preis (in €)"));
        QCOMPARE(premium->treeWidgetProducts()->topLevelItem(1)->text(1), QStringLiteral("0,39"));
    }

    // Tabs in the group order, photo books last; the group asked for is
    // current; a group without listed products has no tab.
    void tabs()
    {
        ETPriceListDialog dialog(8);
        QCOMPARE(tabTitles(dialog), QStringList({heading(128), heading(1), heading(32), heading(8)}));
        auto* tabs = part<QTabWidget>(dialog, "tabWidget");
        QCOMPARE(tabs->currentWidget(), dialog.page(8));
        QCOMPARE(dialog.currentGroup(), 8);
        // page() gives null for a group without a tab.
        QVERIFY(!dialog.page(2));
        // The titles above put group 1 at index 1, after 128, so the current group has to follow
        // the tab and not the group passed to the constructor.
        tabs->setCurrentIndex(1);
        QCOMPARE(dialog.currentGroup(), 1);

        // The added product brings in group 2, whose tab belongs between 32 and 8 and not at the
        // end. cleanup() empties the list again.
        ETStartScreenAbstract::offeredProducts() << QStringLiteral("TASSE1");
        ETPriceListDialog withGifts(32);
        QCOMPARE(tabTitles(withGifts), QStringList({heading(128), heading(1), heading(32), heading(2), heading(8)}));
        QCOMPARE(withGifts.currentGroup(), 32);
    }

    void noBookKeyAccount()
    {
        ETProductGroupRegistry* groups = ETProductGroupRegistry::instance();
        const int books = groups->keyAccount(PRODUCT_GROUP_BOOK);
        QCOMPARE(books, 7705);
        groups->setKeyAccount(PRODUCT_GROUP_BOOK, 0);
        ETPriceListDialog dialog(8);
        // Restored straight after construction and before the checks, because a failing check
        // returns from the function and init() does not reset the registry. The missing book tab
        // below shows that the dialog read the value while it was being built.
        groups->setKeyAccount(PRODUCT_GROUP_BOOK, books);
        QVERIFY(!tabTitles(dialog).contains(heading(8)));
        QCOMPARE(part<QTabWidget>(dialog, "tabWidget")->currentIndex(), 0);
        // The group asked for has no tab, so the dialog falls back to the first one, which is
        // group 128.
        QCOMPARE(dialog.currentGroup(), 128);
    }

    // The button flags follow the order of the names array in orderWays(). For "shops only", {1,
    // 0} and {0, 0} give flags 0 and 2, so both frames show. In these rows the tip goes with CD by
    // post: it is expected in the two rows that contain {1, 1} and in no other.
    void orderWays_data()
    {
        QTest::addColumn<Ways>("ways");
        QTest::addColumn<QList<bool>>("buttons");  // CD shop, CD post, online shop, online post
        QTest::addColumn<bool>("cdFrame");
        QTest::addColumn<bool>("onlineFrame");
        QTest::addColumn<bool>("tip");
        QTest::newRow("all") << kAllWays << QList<bool>({true, true, true, true}) << true << true << true;
        QTest::newRow("CD only") << Ways({{1, 0}, {1, 1}}) << QList<bool>({true, true, false, false})
                                 << true << false << true;
        QTest::newRow("online by post") << Ways({{0, 1}}) << QList<bool>({false, false, false, true})
                                        << false << true << false;
        QTest::newRow("shops only") << Ways({{1, 0}, {0, 0}}) << QList<bool>({true, false, true, false})
                                    << true << true << false;
        QTest::newRow("none") << Ways() << QList<bool>({false, false, false, false}) << false << false
                              << false;
    }
    // init() has set the cart to (0, 1), and the last check expects that key in every row, even
    // for "CD only" and "none", where its button is hidden.
    void orderWays()
    {
        QFETCH(Ways, ways);
        QFETCH(QList<bool>, buttons);
        QFETCH(bool, cdFrame);
        QFETCH(bool, onlineFrame);
        QFETCH(bool, tip);
        ETOrderingDetails::instance()->setOrderSources(sources(ways));
        ETPriceListDialog dialog(0);
        const char* names[] = {"rbCDPOS", "rbCDMailOrder", "rbOnlinePOS", "rbOnlineMailOrder"};
        for (int index = 0; index < 4; ++index)
            QCOMPARE(!part<QRadioButton>(dialog, names[index])->isHidden(), buttons.at(index));
        QCOMPARE(!part<QFrame>(dialog, "frameCD")->isHidden(), cdFrame);
        QCOMPARE(!part<QFrame>(dialog, "frameOnline")->isHidden(), onlineFrame);
        QCOMPARE(!part<QLabel>(dialog, "labelTip")->isHidden(), tip);
        QVERIFY(!part<QLabel>(dialog, "labelInstructions")->isHidden());
        const QString place = ETKeyAccountTexts::instance()->text(1);
        QCOMPARE(part<QRadioButton>(dialog, "rbCDPOS")->text(), QStringLiteral("%1 abgeben / Produkte abholen.").arg(place));
        QCOMPARE(part<QRadioButton>(dialog, "rbCDMailOrder")->text(),
                 QStringLiteral("an Postfach verschicken / Produkte per Post erhalten."));
        QCOMPARE(part<QRadioButton>(dialog, "rbOnlinePOS")->text(), QStringLiteral("%1 abholen.").arg(place));
        QCOMPARE(part<QRadioButton>(dialog, "rbOnlineMailOrder")->text(), QStringLiteral("per Post erhalten."));
        // The pages still show the cart's order way.
        QCOMPARE(dialog.page(1)->priceKey(), ETAPMPriceKey(0, 1, -1, 7));
    }

    // A choice refills every page, then announces the key and the change,
    // once each; the shop-price note only for CD orders at a shop.
    void choice()
    {
        ETPriceListDialog dialog(1);
        QStringList announced;
        // The pages are compared inside the handler, which proves that they were refilled before
        // the signal went out; a check after the click could not tell. A failing QCOMPARE here
        // leaves only the lambda, but still marks the test as failed.
        connect(&dialog, &ETPriceListDialog::priceKeyChanged, &dialog, [&](const ETAPMPriceKey& key) {
            announced << QStringLiteral("key ") + key.toString();
            for (int group : dialog.pageGroups())
                QCOMPARE(dialog.page(group)->priceKey(), key);
        });
        connect(&dialog, &ETPriceListDialog::priceListChanged, &dialog, [&] { announced << QStringLiteral("list"); });
        auto* note = part<QLabel>(dialog, "labelPOSPrices");
        QCOMPARE(note->text(), QString());

        part<QRadioButton>(dialog, "rbCDPOS")->click();
        // The key's numbers 1, 0, -1 and 7 are joined by dashes, so the double dash is a separator
        // followed by the minus sign.
        QCOMPARE(announced, QStringList({"key 1-0--1-7", "list"}));
        const QString place = ETKeyAccountTexts::instance()->text(1);
        QCOMPARE(note->text(), QStringLiteral("<html><b>Bei Bestellungen mittels CD-ROM gelten die %1 ausgeh&auml;ngten "
                                              "Preise.</b><html>")
                                   .arg(place));
        // Prices of CD orders at a shop in colour 43.
        QCOMPARE(dialog.page(32)->treeWidgetProducts()->topLevelItem(0)->foreground(1).color(), QColor(0, 0, 0xc0));

        // The order matters: each click picks a button that is not yet checked, and the loop ends
        // on online by post, so the later click on rbCDMailOrder is a real change again.
        for (const char* other : {"rbCDMailOrder", "rbOnlinePOS", "rbOnlineMailOrder"}) {
            announced.clear();
            part<QRadioButton>(dialog, other)->click();
            QCOMPARE(announced.size(), 2);
            QCOMPARE(note->text(), QString());
        }

        // The cart page follows when connected.
        ETOrderSourceChoiceWidget* cart = ETOrderDisplayController::instance()->orderSourceChoiceWidget();
        connect(&dialog, &ETPriceListDialog::priceKeyChanged, cart, &ETOrderSourceChoiceWidget::priceKeyChanged);
        part<QRadioButton>(dialog, "rbCDMailOrder")->click();
        QCOMPARE(cart->currentKey(), ETAPMPriceKey(1, 1, -1, 7));
    }

    // The update button runs the update once; its announcement rebuilds
    // the dialog with the choices kept, and choices still announce once.
    void update()
    {
        // An update that reloads at once and announces it.
        class CountingUpdater : public ETProductUpdater
        {
        public:
            // The signal is emitted inside exec(), so the dialog is rebuilt before the button's
            // click() returns and the checks can follow at once without an event loop. A local
            // class cannot carry Q_OBJECT; it needs none here, as the signal is inherited.
            int runs = 0;
            bool exec() override
            {
                ++runs;
                emit productsUpdated();
                return true;
            }
        } updater;
        ETProductUpdater::install(&updater);
        // The updater lives on the stack. The guard is declared after it and so runs before it is
        // destroyed, also when a failed check returns early, and no pointer to a dead updater
        // stays installed.
        auto uninstall = qScopeGuard([] { ETProductUpdater::install(nullptr); });
        int& runs = updater.runs;
        ETPriceListDialog dialog(32);
        QSignalSpy keys(&dialog, &ETPriceListDialog::priceKeyChanged);
        QSignalSpy lists(&dialog, &ETPriceListDialog::priceListChanged);
        // Both choices differ from what a new dialog starts with, so a rebuild that lost them
        // would be noticed.
        part<QRadioButton>(dialog, "rbCDMailOrder")->click();
        part<QRadioButton>(dialog, "rbSecondaryCurrency")->click();
        QPointer<ETPriceListDialogTabWidget> oldPage = dialog.page(32);

        part<QPushButton>(dialog, "updatePriceListPushButton")->click();
        QCOMPARE(runs, 1);
        // The QPointer turns null only when the page is really deleted, which shows that the pages
        // were built anew and not just refilled.
        QVERIFY(oldPage.isNull());
        QVERIFY(part<QRadioButton>(dialog, "rbCDMailOrder")->isChecked());
        QVERIFY(part<QRadioButton>(dialog, "rbSecondaryCurrency")->isChecked());
        QCOMPARE(dialog.priceKey(), ETAPMPriceKey(1, 1, -1, 7));
        QCOMPARE(dialog.page(32)->priceKey(), ETAPMPriceKey(1, 1, -1, 7));
        QCOMPARE(dialog.page(32)->secondCurrency(), 1);
        QCOMPARE(dialog.currentGroup(), 32);
        // A rebuild that added the close button again would make this 2.
        QCOMPARE(part<QDialogButtonBox>(dialog, "buttonBox")->buttons().size(), 1);

        // Drops the signals recorded so far, so that the counts below belong to one click. A count
        // of 2 would mean that the rebuild had connected the buttons a second time.
        keys.clear();
        lists.clear();
        part<QRadioButton>(dialog, "rbOnlinePOS")->click();
        QCOMPARE(keys.count(), 1);
        QCOMPARE(lists.count(), 1);
        QCOMPARE(dialog.page(1)->priceKey(), ETAPMPriceKey(0, 0, -1, 7));

        // Without an update the button does nothing.
        ETProductUpdater::install(nullptr);
        part<QPushButton>(dialog, "updatePriceListPushButton")->click();
        QCOMPARE(runs, 1);
    }

    // Under a real X server (xvfb-run, QT_QPA_PLATFORM=xcb) with
    // ZELK_SCREENSHOTS set, the dialog is saved for a look.
    void screenshot()
    {
        ETPriceListDialog dialog(1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(900, 620));
        QCOMPARE(tabTitles(dialog), QStringList({heading(128), heading(1), heading(32), heading(8)}));
        dialog.page(1)->resizeColumns();
        const QString folder = ZelkTest::screenshotFolder();
        // Without a folder the test still checks the size and the tabs of the shown dialog and
        // saves nothing.
        if (!folder.isEmpty()) {
            QVERIFY(dialog.grab().save(folder + QStringLiteral("/pricelistdialog.png")));
            // grab() renders only the current tab, so the book page has to be brought to the front
            // and expanded before the second picture.
            part<QTabWidget>(dialog, "tabWidget")->setCurrentWidget(dialog.page(8));
            dialog.page(8)->tbExpand()->click();
            QVERIFY(dialog.grab().save(folder + QStringLiteral("/pricelistdialog-books.png")));
        }
    }
};

ZELK_TEST_MAIN(tst_PriceListDialog)
#include "tst_pricelistdialog.moc"
