// The cart page's controller: the start button, totals and labels it keeps
// up to date, the links of the summary it carries out and the order wizard
// it runs.
#include "CartTestSupport.h"
#include "ETApplicationConfig.h"
#include "ETCartNavigation.h"
#include "ETCurrencyConfig.h"
#include "ETImage.h"
#include "ETKeyAccountTexts.h"
#include "ETOrder.h"
#include "ETOrderDisplayController.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSource.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETTextNoNavigateBrowser.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

// Key account numbers as CartTest::order takes them. The links deleteall-7001 and saveorder-7001
// below spell the first one out, so the constant and those strings have to change together.
constexpr int OrderDisplayPremium = 7001;
constexpr int OrderDisplayBooks = 7008;

// The program parts above the cart as the test records them.
class OrderDisplayAccess : public ETCartNavigation
{
public:
    void gotoFotoMode(int group) override { fotoModes << group; }
    void changeTo(int mode) override { modes << mode; }
    void raiseHomePage() override { ++homePages; }
    // Counts the call before the hook runs and reads the result after it. A test can thus change
    // the cart while startWizard is still waiting for its answer, as the real wizard would.
    int runOrderWizard() override
    {
        ++wizards;
        // Calling an empty std::function throws, and most tests set no hook.
        if (onWizard)
            onWizard();
        return wizardResult;
    }

    QList<int> fotoModes;
    QList<int> modes;
    int homePages = 0;
    int wizards = 0;
    // The tests use 1 for an accepted order, 0 for a cancelled wizard and -1 for no wizard at all,
    // which is also the default.
    int wizardResult = -1;
    std::function<void()> onWizard;
};

} // namespace

// Drives the controller singleton against real widgets on a page of its own. A test fills the cart
// through CartTest::order, then calls updateContent, followLink or startWizard and reads the
// widgets, the cart and m_access. Cart, controller and ordering details are shared by the tests,
// so init sets a known order way and cleanup empties the cart. What a test changes beyond that it
// has to put back itself.
class TestOrderDisplay : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    // Installed by address for the whole run, so init assigns a fresh value to this object instead
    // of making a new one.
    OrderDisplayAccess m_access;
    // Owns the widgets below through Qt's parent links, so the raw pointers must not be deleted by
    // hand. The three labels are children of m_bottom, which is itself a child of this page.
    QWidget m_page;
    ETTextNoNavigateBrowser* m_browser = nullptr;
    QPushButton* m_start = nullptr;
    QWidget* m_bottom = nullptr;
    QLabel* m_sumCaption = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_shopPrices = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        const QString photo = CartTest::writePhoto(QStringLiteral("a.jpg"));
        QVERIFY(!photo.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(photo));
        // Checked here because a failure in initTestCase keeps the tests from running, where a
        // missing article would otherwise reach addItem as a null pointer.
        QVERIFY(CartTest::article(1130) && CartTest::article(1160) && CartTest::article(8700));
        ETCartNavigation::install(&m_access);

        m_browser = new ETTextNoNavigateBrowser(&m_page);
        m_start = new QPushButton(&m_page);
        m_bottom = new QWidget(&m_page);
        m_sumCaption = new QLabel(QStringLiteral("<b>Gesamtsumme: </b>"), m_bottom);
        m_total = new QLabel(m_bottom);
        m_shopPrices = new QLabel(m_bottom);
        ETOrderDisplayController::Widgets widgets;
        widgets.summary = m_browser;
        widgets.startButton = m_start;
        widgets.bottomPanel = m_bottom;
        widgets.sumCaption = m_sumCaption;
        widgets.total = m_total;
        widgets.shopPrices = m_shopPrices;
        ETOrderDisplayController::instance()->setWidgets(widgets);
        // isVisible() is true only if the ancestors are shown as well. Without this call the
        // labels would count as hidden in cdAtTheShopHidesTheTotal, whatever the controller did.
        m_page.show();
    }

    void cleanupTestCase()
    {
        // The controller is reached through a singleton, while the widgets go away with this test
        // object. It gets a default set in their place before that happens.
        ETOrderDisplayController::instance()->setWidgets(ETOrderDisplayController::Widgets());
        ETCartNavigation::install(nullptr);
    }

    void init()
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        // Source 0 with pay method 3 is the order way of the "online" row below, in which the
        // total is shown. Tests that need another one set it after this.
        cart->setInputSource(0);
        cart->setPayMethod(3);
        // Clears the recorded calls, sets the wizard result back to -1 and drops the hook, whose
        // lambda holds an order pointer from the test before.
        m_access = OrderDisplayAccess();
    }

    void cleanup()
    {
        ETOrderGroup::instance()->removeAll();
        // Carries out pending deleteLater() calls at once, without waiting for an event loop, so
        // that objects dropped by one test are gone before the next begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startButtonFollowsTheCart_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("toolTip");
        const QString start = QStringLiteral("Startet den Bestellvorgang");
        const QString other = QStringLiteral("Bitte wählen Sie eine andere Bezahlweise, um die Bestellung starten zu können.");
        QTest::newRow("empty cart") << 0 << 0 << false << start;
        QTest::newRow("priced line") << 1130 << 0 << true << start;
        // Two conditions meet here: the article has no price and the input source is 1. The next
        // row keeps the article and changes the source to 0, which is enough to enable the button.
        // The empty cart disables the button too, but keeps the ordinary tool tip, as another pay
        // method would not help there.
        QTest::newRow("line without price for CD orders") << 1160 << 1 << false << other;
        QTest::newRow("the same line online") << 1160 << 0 << true << start;
    }
    void startButtonFollowsTheCart()
    {
        QFETCH(int, article);
        QFETCH(int, inputSource);
        QFETCH(bool, enabled);
        QFETCH(QString, toolTip);
        // Article 0 stands for an empty cart.
        if (article)
            QVERIFY(CartTest::order(OrderDisplayPremium)->addItem(m_picture.get(), CartTest::article(article), 1));
        // The source changes after the line was added, so the button has to follow the cart as it
        // stands at updateContent, not as it was when the line came in.
        ETOrderGroup::instance()->setInputSource(inputSource);
        ETOrderDisplayController::instance()->updateContent();
        QCOMPARE(m_start->isEnabled(), enabled);
        QCOMPARE(m_start->toolTip(), toolTip);
    }

    void cdAtTheShopHidesTheTotal_data()
    {
        QTest::addColumn<int>("inputSource");
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<bool>("shopPrices");
        QTest::addColumn<bool>("total");
        QTest::newRow("online") << 0 << 3 << false << true;
        // Source 1 and pay method 0 are both needed to hide the total. The rows around it change
        // the pair and get the total back, and in each row exactly one of the two displays is
        // visible.
        QTest::newRow("CD at the shop, paid there") << 1 << 0 << true << false;
        QTest::newRow("CD paid otherwise") << 1 << 3 << false << true;
    }
    void cdAtTheShopHidesTheTotal()
    {
        QFETCH(int, inputSource);
        QFETCH(int, payMethod);
        QFETCH(bool, shopPrices);
        QFETCH(bool, total);
        // A precondition of the second row: if the configuration showed prices for CD orders, the
        // row would fail for a reason outside the controller.
        QVERIFY(ETApplicationConfig::instance()->hidePricesForCDOrders());
        QVERIFY(CartTest::order(OrderDisplayPremium)->addItem(m_picture.get(), CartTest::article(1130), 1));
        ETOrderGroup::instance()->setInputSource(inputSource);
        ETOrderGroup::instance()->setPayMethod(payMethod);
        ETOrderDisplayController::instance()->updateContent();
        QCOMPARE(m_shopPrices->isVisible(), shopPrices);
        QCOMPARE(m_sumCaption->isVisible(), total);
        QCOMPARE(m_total->isVisible(), total);
    }

    void totalInBothCurrencies()
    {
        ETOrderingDetails* details = ETOrderingDetails::instance();
        // The ordering details are shared with the other tests, so their second currency is kept
        // here and put back after the last update.
        const QString before = details->secondCurrency();
        // Three copies of article 1130 come to the 147 used in the expected texts, so a changed
        // price in the test data changes that number as well.
        QVERIFY(CartTest::order(OrderDisplayPremium)->addItem(m_picture.get(), CartTest::article(1130), 3));
        ETCurrencyConfig* currency = ETCurrencyConfig::instance();

        // With no second currency the label holds a single price and no slash. With one set, the
        // same total follows a second time, formatted with the last argument of formatPrice true.
        details->setSecondCurrency(QString());
        ETOrderDisplayController::instance()->updateContent();
        QCOMPARE(m_total->text(), QStringLiteral("<qt><nobr><b>%1</b><sup>*</sup></nobr></qt>")
                                      .arg(currency->formatPrice(147, true, false)));

        details->setSecondCurrency(QStringLiteral("CHF"));
        ETOrderDisplayController::instance()->updateContent();
        details->setSecondCurrency(before);
        QCOMPARE(m_total->text(), QStringLiteral("<qt><nobr><b>%1</b><sup>*</sup> / <b>%2</b><sup>*</sup></nobr></qt>")
                                      .arg(currency->formatPrice(147, true, false), currency->formatPrice(147, true, true)));
    }

    // In fragment and warning, %1 stands for the id of the line, which is known only once the line
    // exists. The updates column counts contentUpdated signals, which shows whether the page was
    // built anew. An amountAfter of 0 means that the line is gone.
    void linksOfLines_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("amountAfter");
        QTest::addColumn<int>("updates");
        QTest::addColumn<QString>("warning");
        // The amount stops at 1, so this link cannot remove a line; that takes delete and a
        // confirmed question. The page is built anew even though the number stays the same.
        QTest::newRow("less at 1") << "less-%1" << 1 << "" << 1 << 1 << "";
        QTest::newRow("less at 3") << "less-%1" << 3 << "" << 2 << 1 << "";
        // 5 - 10 would fall below 1, so the result is 1. The next row has room for the full step:
        // 12 - 10 = 2.
        QTest::newRow("less10 at 5") << "less10-%1" << 5 << "" << 1 << 1 << "";
        QTest::newRow("less10 at 12") << "less10-%1" << 12 << "" << 2 << 1 << "";
        QTest::newRow("more") << "more-%1" << 3 << "" << 4 << 1 << "";
        QTest::newRow("more10") << "more10-%1" << 3 << "" << 13 << 1 << "";
        // A declined question leaves the amount at 2 and causes no rebuild, while the agreed one
        // in the next row removes the line and causes one.
        QTest::newRow("delete declined") << "delete-%1" << 2 << "No" << 2 << 0 << "";
        QTest::newRow("delete agreed") << "delete-%1" << 2 << "Yes" << 0 << 1 << "";
        QTest::newRow("unknown action") << "bogus-1" << 2 << "" << 2 << 0 << "unbekannter Link: bogus-1";
        // The x after the id makes the whole link unknown. Reading just the leading digits would
        // have found the line and raised its amount to 3.
        QTest::newRow("trailing text") << "more-%1x" << 2 << "" << 2 << 0 << "unbekannter Link: more-%1x";
        // The action is known here but no line has this id, so the warning differs from the one
        // for an unknown action.
        QTest::newRow("no such line") << "edit-999999" << 2 << "" << 2 << 0
                                      << "Link zeigt auf ungültige ID: edit-999999";
        // The number after deleteall is a key account, not a line id, and one question covers the
        // whole order.
        QTest::newRow("deleteall declined") << "deleteall-7001" << 2 << "No" << 2 << 0 << "";
        QTest::newRow("deleteall agreed") << "deleteall-7001" << 2 << "Yes" << 0 << 1 << "";
    }
    void linksOfLines()
    {
        QFETCH(QString, fragment);
        QFETCH(int, amount);
        QFETCH(QString, answer);
        QFETCH(int, amountAfter);
        QFETCH(int, updates);
        QFETCH(QString, warning);
        ETOrder* premium = CartTest::order(OrderDisplayPremium);
        ETOrderItem* line = premium->addItem(m_picture.get(), CartTest::article(1130), amount);
        QVERIFY(line);
        // Texts without %1, such as bogus-1, keep their wording.
        fragment = fragment.arg(line->id());
        warning = warning.arg(line->id());

        // Stands in for the user in message boxes. It has to exist, with its answer queued, before
        // followLink opens one.
        ZelkScriptedRequester scripted;
        if (answer == QLatin1String("Yes"))
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        else if (answer == QLatin1String("No"))
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        ZelkTest::MessageRecorder recorder;
        // Attached after the line was added, so that the count covers just what the link causes.
        QSignalSpy rebuilt(ETOrderDisplayController::instance(), &ETOrderDisplayController::contentUpdated);
        ETOrderDisplayController::instance()->followLink(QUrl(QLatin1Char('#') + fragment));

        QCOMPARE(rebuilt.count(), updates);
        // The line pointer must not be used once the line has been removed, so this branch looks
        // at the order alone.
        if (amountAfter == 0) {
            QCOMPARE(premium->count(), 0);
        } else {
            QCOMPARE(premium->count(), 1);
            QCOMPARE(line->amount(), amountAfter);
        }
        if (!warning.isEmpty())
            QCOMPARE(recorder.count(warning), 1);
        QVERIFY(scripted.errors().isEmpty());
        // A row with an answer must ask exactly once and a row without one not at all, so an extra
        // question fails the test as much as a missing one.
        QCOMPARE(scripted.requests().size(), answer.isEmpty() ? 0 : 1);
    }

    // The numbers in these links are a group and a mode, handed on to gotoFotoMode and changeTo.
    // The cart is empty here, so a lookup of 128 or 1 as a line id would find nothing and log the
    // invalid id warning, which the last check rules out.
    void linksWithoutLines()
    {
        ZelkTest::MessageRecorder recorder;
        ETOrderDisplayController::instance()->followLink(QUrl(QStringLiteral("#gotofoto-128")));
        ETOrderDisplayController::instance()->followLink(QUrl(QStringLiteral("#gotodvd-1")));
        QCOMPARE(m_access.fotoModes, QList<int>{128});
        QCOMPARE(m_access.modes, QList<int>{1});
        QVERIFY(!recorder.contains(QStringLiteral("ungültige ID")));
    }

    void webLinksGoToTheBrowser()
    {
        QList<QUrl> opened;
        // The lambda holds a reference to the local list, so the opener is taken out again before
        // the comparisons. A failing QCOMPARE returns at once and would otherwise leave that
        // reference dangling.
        ETPlatformIndependent::setUrlOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        ZelkTest::MessageRecorder recorder;
        ETOrderDisplayController::instance()->followLink(QUrl(QStringLiteral("HTTP://example.invalid/a")));
        ETOrderDisplayController::instance()->followLink(QUrl(QStringLiteral("https://example.invalid/b#more-1")));
        ETPlatformIndependent::setUrlOpener({});
        QCOMPARE(opened.size(), 2);
        QVERIFY(!recorder.contains(QStringLiteral("unbekannter Link")));
        QVERIFY(!recorder.contains(QStringLiteral("ungültige ID")));
    }

    void saveOrderWritesTheOrdersCartFile()
    {
        QVERIFY(CartTest::order(OrderDisplayPremium)->addItem(m_picture.get(), CartTest::article(1130), 2));
        const QString file = ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/bestellung.qpt");
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(file);
        ETOrderDisplayController::instance()->followLink(QUrl(QStringLiteral("#saveorder-7001")));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Wo sollen die Fotos gespeichert werden?"));
        QCOMPARE(scripted.lastRequest().filter, ETKeyAccountTexts::instance()->text(15) + QStringLiteral(" (*.qpt)"));
        QVERIFY(QFileInfo::exists(file));
        // Looks into the file as well, since an empty one would pass the check for existence.
        QVERIFY(ZelkTest::readFile(file).contains("image"));

        // Cancelled: nothing is written.
        QVERIFY(QFile::remove(file));
        // The first file has been removed by now, so one found afterwards could only come from
        // this second, cancelled request.
        scripted << ZelkScriptedRequester::Answer::cancel();
        ETOrderDisplayController::instance()->followLink(QUrl(QStringLiteral("#saveorder-7001")));
        QVERIFY(!QFileInfo::exists(file));
    }

    void browserNeverNavigates()
    {
        ETOrderDisplayController::instance()->updateContent();
        const QString before = m_browser->toHtml();
        // In a QTextBrowser setSource() loads another document in place of the current one. The
        // page built by updateContent has to survive both a cart link and a web address, so the
        // HTML is compared before and after.
        m_browser->setSource(QUrl(QStringLiteral("#more-1")));
        m_browser->setSource(QUrl(QStringLiteral("https://example.invalid/")));
        QCOMPARE(m_browser->toHtml(), before);
    }

    // Only result 1 empties an order and raises the home page. Both 0 and -1 leave the cart alone.
    void wizardResult_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("accepted") << 1 << true;
        QTest::newRow("cancelled") << 0 << false;
        QTest::newRow("no wizard") << -1 << false;
    }
    void wizardResult()
    {
        QFETCH(int, result);
        QFETCH(bool, emptied);
        ETOrder* premium = CartTest::order(OrderDisplayPremium);
        ETOrder* books = CartTest::order(OrderDisplayBooks);
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), 1));
        QVERIFY(books->addItem(m_picture.get(), CartTest::article(8700), 1));
        // Both orders are marked before the wizard runs, but the hook marks just the premium one
        // again. The books must keep their line even when the wizard is accepted, so a mark set
        // before the start must not count: startWizard has to go by what the wizard itself
        // included.
        premium->setIncluded(true);
        books->setIncluded(true);
        m_access.wizardResult = result;
        // The wizard places the premium photos only.
        m_access.onWizard = [premium]() { premium->setIncluded(true); };
        ETOrderDisplayController::instance()->startWizard();
        QCOMPARE(m_access.wizards, 1);
        QCOMPARE(premium->count(), emptied ? 0 : 1);
        QCOMPARE(books->count(), 1);
        QCOMPARE(m_access.homePages, emptied ? 1 : 0);
        // Neither init nor cleanup sets these marks, so they are taken back here.
        premium->setIncluded(false);
        books->setIncluded(false);
    }

    // A wizard closed after the lab took an order (which it empties as it
    // ends): the page shows the cart as it is now.
    void aWizardClosedAfterAnOrderShowsTheCartAsItIs()
    {
        ETOrder* premium = CartTest::order(OrderDisplayPremium);
        ETOrder* books = CartTest::order(OrderDisplayBooks);
        QVERIFY(premium->addItem(m_picture.get(), CartTest::article(1130), 1));
        QVERIFY(books->addItem(m_picture.get(), CartTest::article(8700), 1));
        // Builds the page with both lines first. The check for the name below proves that it was
        // there, so that its absence after the wizard means a rebuild and not a page that never
        // showed it.
        ETOrderDisplayController::instance()->updateContent();
        const QString premiumName = CartTest::article(1130)->name();
        QVERIFY(m_browser->toPlainText().contains(premiumName));
        m_access.wizardResult = 0;
        // Empties the order while startWizard is still running. The result 0 gives the controller
        // no reason to remove anything itself, so what is tested is that it builds the page anew
        // after a cancelled wizard too.
        m_access.onWizard = [premium]() { premium->removeAll(); };
        ETOrderDisplayController::instance()->startWizard();
        QVERIFY2(!m_browser->toPlainText().contains(premiumName), qPrintable(m_browser->toPlainText()));
        QCOMPARE(books->count(), 1);
        QCOMPARE(m_access.homePages, 0);
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output is included below, where
// the class is already complete.
ZELK_TEST_MAIN(TestOrderDisplay)
#include "tst_orderdisplay.moc"
