// The store selection against the test's lab: when the page applies, the
// search by postal code or city and the fields that empty each other, the
// list refilled from the known stores, the favourite store shown and sent
// back, failures, and the editions with one and with a few stores.
#include "OrderScreensTestSupport.h"
#include "WizardTestScreen.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETCustomerAccess.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETOrderWizard.h"
#include "ETStore.h"
#include "ETWizardScreenStoreSelection.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Drives the store selection page against a local lab server and checks what the page requested,
// listed and stored. The customer, the known stores, the selected text and the order way live in
// shared objects that outlast a test, so init resets them along with the lab's routes and log. A
// test then adjusts the edition, the favourite or the replies, builds a Wizard around the page,
// and calls its steps or clicks its buttons. The lab's request log, read through searches and
// favouritesSent, shows which requests were really sent.
const QByteArray storeSelectionTwoStores =
    "<location><loc_id>17</loc_id><name>Filiale</name><street>Straße  1</street><zip>12345</zip><city>Ort</city></location>"
    "<location><loc_id>23</loc_id><name>Am Markt</name><street>Markt 2</street><zip>12346</zip><city>Ort</city></location>";
const QByteArray storeSelectionSecondStore =
    "<location><loc_id>23</loc_id><name>Am Markt</name><street>Markt 2</street><zip>12346</zip><city>Ort</city></location>";
// The list text is postal code and city, then name, then street. The reply above has two blanks in
// "Straße  1" and this text has one, so a match also shows that runs of blanks are collapsed.
const QString storeSelectionFirstText = QStringLiteral("12345 Ort, Filiale, Straße 1");
const QString storeSelectionSecondText = QStringLiteral("12346 Ort, Am Markt, Markt 2");

// Returns the texts in row order, so comparing the result checks the order of the stores as well
// as their presence.
QStringList storeSelectionListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class TestWizardScreenStoreSelection : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_resources;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // What each store search asked for: "all", "zip=…", "city=…" or
    // "loc_id=…", in order.
    QStringList searches()
    {
        QStringList asked;
        for (const ZelkHttpServer::Request& request : lab().requests()) {
            // The log also holds other requests, such as user changes, which must not count as
            // searches.
            if (request.root != "locationlist_request")
                continue;
            QString query;
            // A later element overwrites an earlier one: a request with both a zip and a city
            // would be logged as its city.
            for (const char* element : {"zip", "city", "loc_id"}) {
                const QString text = OrderScreensTest::requestText(request.body, QLatin1String(element));
                if (!text.isEmpty())
                    query = QLatin1String(element) + QLatin1Char('=') + text;
            }
            // A search with no element and no all="1" is logged as an empty string, so an
            // unexpected request still changes the list and its size.
            asked << (query.isEmpty() && request.body.contains("all=\"1\"") ? QStringLiteral("all") : query);
        }
        return asked;
    }

    // The favourite ids of the user changes the lab received.
    QStringList favouritesSent()
    {
        QStringList sent;
        for (const ZelkHttpServer::Request& request : lab().requests()) {
            // An entry is added for every user change, even if its favourite id is empty, so an
            // empty result means that no change was sent.
            if (request.root == "userchange_request")
                sent << OrderScreensTest::requestText(request.body, QStringLiteral("favorite_loc_id"));
        }
        return sent;
    }

    // Sets the reply for every store search from now on, whatever it asks for: the lab does not
    // filter. A test that searches by id must therefore supply the matching store itself.
    void answerStores(const QByteArray& locations)
    {
        lab().setXtciRoute("locationlist_request", ZelkLabXtci::reply("locationlist_request", 0, locations, QByteArray()));
    }

    void failStores()
    {
        // The body is an ordinary reply and just the HTTP status is changed to 500, so the failure
        // comes from the status and not from unreadable content. A later answerStores replaces
        // this route again.
        ZelkHttpServer::Reply failure = ZelkLabXtci::reply("locationlist_request", 0, QByteArray(), QByteArray());
        failure.status = 500;
        lab().setXtciRoute("locationlist_request", failure);
    }

    // The store screen between two plain screens, on the order branch.
    struct Wizard
    {
        ETOrderWizard wizard;
        // Points to the page handed to the wizard below; this struct does not delete it.
        ETWizardScreenStoreSelection* screen = nullptr;
        explicit Wizard(bool orderBranch = true, bool cdOrder = false)
        {
            // The tests run no login, so the session id is set by hand, under the account that
            // initTestCase checks to be the master one.
            wizard.labSession()->setSessionID(OrderScreensTest::Prints, QStringLiteral("S7001"));
            wizard.setLoginPath(!cdOrder);
            wizard.setOrderBranch(orderBranch);
            wizard.setCDOrder(cdOrder);
            // The flags above are set before the page is built. Outlets, favourite and order way
            // likewise have to be set before a Wizard is constructed if the page is to start from
            // them.
            screen = new ETWizardScreenStoreSelection(&wizard);
            wizard.addScreen(screen);
            // Gives the store page a successor, so that it is not the wizard's last page.
            wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("after")));
        }
    };

private slots:
    void initTestCase()
    {
        m_resources = OrderScreensTest::useResources();
        QVERIFY(!m_resources.isEmpty());
        // A skip in initTestCase skips the whole test class, so a machine without these tools
        // reports no failures.
        if (!m_labs.start(m_resources))
            QSKIP("no openssl command or no TLS backend");
        ETCustomer::installAccess();
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), OrderScreensTest::Prints);
    }

    // Qt Test calls this before every test function and again before every data row, so a
    // favourite or an order way set by one row does not reach the next.
    void init()
    {
        // Empties the request log; tests compare the complete list of searches and would otherwise
        // see those of earlier tests.
        m_labs.clear();
        // The default edition is the one with search fields. Tests for one or a few stores
        // override it before they build their Wizard.
        QVERIFY(OrderScreensTest::setOutlets(m_resources, QStringLiteral("many")));
        ETCustomerAccess::instance()->replaceStores({});
        ETStore::setSelectedText(QString());
        ETCustomer* customer = ETCustomer::instance();
        customer->setValue(QStringLiteral("favorite_loc_id"), QString());
        customer->setValue(QStringLiteral("zip"), QStringLiteral("12345"));
        // The second argument is the delivery type: 0 stands for pick-up and 1 for post, as the
        // rows of appropriate_data show.
        ETOrderGroup::instance()->setOrderWay(0, 0);
        answerStores(storeSelectionTwoStores);
        lab().setXtciRoute("userchange_request", ZelkLabXtci::reply("userchange_request", 0, QByteArray(), QByteArray()));
    }

    void appropriate_data()
    {
        QTest::addColumn<bool>("cdOrder");
        QTest::addColumn<bool>("orderBranch");
        QTest::addColumn<int>("deliveryType");
        QTest::addColumn<bool>("appropriate");
        QTest::newRow("logged in, pick-up") << false << true << 0 << true;
        QTest::newRow("CD burnt here, pick-up") << true << false << 0 << true;
        // Pick-up alone is not enough: without the order branch or a CD order the page stays out.
        QTest::newRow("neither") << false << false << 0 << false;
        QTest::newRow("logged in, by post") << false << true << 1 << false;
        QTest::newRow("CD burnt here, by post") << true << false << 1 << false;
    }
    void appropriate()
    {
        QFETCH(bool, cdOrder);
        QFETCH(bool, orderBranch);
        QFETCH(int, deliveryType);
        QFETCH(bool, appropriate);
        ETOrderGroup::instance()->setOrderWay(0, deliveryType);
        Wizard run(orderBranch, cdOrder);
        QCOMPARE(run.screen->appropriate(), appropriate);
        // In this edition the decision must cost no request, unlike the edition with one store,
        // which fetches its list at this point.
        QVERIFY(searches().isEmpty());
    }

    // Without a favourite the customer's postal code waits in its field;
    // "keine Filiale" keeps "Weiter >" off until a search found stores.
    void searchByZipOrCity()
    {
        // No answers are scripted, since no message is expected; the check of errors() at the end
        // confirms it.
        ZelkScriptedRequester scripted;
        Wizard run;
        ETWizardScreenStoreSelection* screen = run.screen;
        run.wizard.show();
        // Mouse and key events need a window that is really on screen, so the test waits for it
        // before the first click.
        QVERIFY(QTest::qWaitForWindowExposed(&run.wizard));
        QCOMPARE(screen->zipEdit()->text(), QStringLiteral("12345"));
        QVERIFY(searches().isEmpty());
        QCOMPARE(storeSelectionListTexts(screen->storeListWidget()), QStringList{QStringLiteral("keine Filiale")});
        QVERIFY(!run.wizard.nextButton()->isEnabled());

        QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
        // The log is compared right after the click without waiting, which relies on the search
        // being finished when the click returns.
        QCOMPARE(searches(), QStringList{QStringLiteral("zip=12345")});
        QCOMPARE(storeSelectionListTexts(screen->storeListWidget()),
                 (QStringList{storeSelectionFirstText, storeSelectionSecondText}));
        QVERIFY(run.wizard.nextButton()->isEnabled());

        // A city empties the postal code: the search asks for the city.
        QTest::keyClicks(screen->cityEdit(), QStringLiteral("Ort"));
        QVERIFY(screen->zipEdit()->text().isEmpty());
        QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
        // The log accumulates, so the first search is still listed ahead of the new one.
        QCOMPARE(searches(), (QStringList{QStringLiteral("zip=12345"), QStringLiteral("city=Ort")}));

        QTest::keyClicks(screen->zipEdit(), QStringLiteral("555"));
        QVERIFY(screen->cityEdit()->text().isEmpty());
        QVERIFY(scripted.errors().isEmpty());
        run.wizard.hide();
    }

    void clearingAFieldLeavesTheOther()
    {
        Wizard run;
        QLineEdit* zip = run.screen->zipEdit();
        QLineEdit* city = run.screen->cityEdit();
        const auto fillQuietly = [](QLineEdit* edit, const QString& text) {
            // With signals blocked, both fields can hold text at once, a state that typing cannot
            // produce because each field empties the other.
            const QSignalBlocker quiet(edit);
            edit->setText(text);
        };
        fillQuietly(zip, QStringLiteral("555"));
        fillQuietly(city, QStringLiteral("Ort"));
        // Clearing emits a change with empty text, which must leave the other field alone.
        // Otherwise typing a city would empty the postal code, and that change would in turn wipe
        // the city just typed.
        zip->clear();
        QCOMPARE(city->text(), QStringLiteral("Ort"));
        fillQuietly(zip, QStringLiteral("555"));
        city->clear();
        QCOMPARE(zip->text(), QStringLiteral("555"));
    }

    // With both fields empty "Suchen" shows the stores already known.
    void emptyFieldsRefillFromKnownStores()
    {
        Wizard run;
        // The stores are replaced after the page was built, so the list still shows its
        // placeholder until updateStoreList is called.
        ETCustomerAccess::instance()->replaceStores(
            {ETCustomerAccess::Store{5, QStringLiteral("Bekannt"), QStringLiteral("Weg 3"), QStringLiteral("11111"),
                                     QStringLiteral("Dorf")}});
        QCOMPARE(storeSelectionListTexts(run.screen->storeListWidget()), QStringList{QStringLiteral("keine Filiale")});
        run.screen->updateStoreList();
        QVERIFY(searches().isEmpty());
        QCOMPARE(storeSelectionListTexts(run.screen->storeListWidget()),
                 QStringList{QStringLiteral("11111 Dorf, Bekannt, Weg 3")});
        QVERIFY(run.screen->checkIntegrity());
    }

    void favouriteIsShownByItsId()
    {
        ETCustomer::instance()->setValue(QStringLiteral("favorite_loc_id"), QStringLiteral("23"));
        // The search by id is expected to bring one store, so the lab is set to return store 23
        // alone.
        answerStores(storeSelectionSecondStore);
        Wizard run;
        QVERIFY(run.screen->atShow());
        QCOMPARE(searches(), QStringList{QStringLiteral("loc_id=23")});
        QCOMPARE(storeSelectionListTexts(run.screen->storeListWidget()), QStringList{storeSelectionSecondText});
        // The customer's postal code is 12345, yet the field stays empty: a favourite takes
        // precedence over it.
        QVERIFY(run.screen->zipEdit()->text().isEmpty());
    }

    void favouriteIsSentWhenRememberedAndChanged_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("remembered, changed") << true << true << QStringList{QStringLiteral("23")};
        // Store 23 is chosen here too, but with the box off nothing is sent and the favourite
        // stays 17.
        QTest::newRow("not remembered") << false << true << QStringList();
        QTest::newRow("unchanged") << true << false << QStringList();
    }
    void favouriteIsSentWhenRememberedAndChanged()
    {
        QFETCH(bool, remember);
        QFETCH(bool, change);
        QFETCH(QStringList, sent);
        ETCustomer* customer = ETCustomer::instance();
        customer->setValue(QStringLiteral("favorite_loc_id"), QStringLiteral("17"));
        Wizard run;
        QVERIFY(run.screen->rememberBox()->isChecked());
        QVERIFY(run.screen->atShow());
        // Both stores are in the reply; the favourite 17 is the first row, so row 1 below is a
        // real change to store 23.
        QCOMPARE(run.screen->storeListWidget()->currentItem()->text(), storeSelectionFirstText);
        run.screen->rememberBox()->setChecked(remember);
        if (change)
            run.screen->storeListWidget()->setCurrentRow(1);
        QVERIFY(run.screen->atNext());
        // The choice for this order follows the list whether or not it is remembered; the box
        // decides just about the favourite.
        QCOMPARE(ETStore::selectedText(), change ? storeSelectionSecondText : storeSelectionFirstText);
        QCOMPARE(favouritesSent(), sent);
        // The local favourite changes together with the sent one: 23 in the first row of the
        // table, 17 in the other two.
        QCOMPARE(customer->value(QStringLiteral("favorite_loc_id")), sent.isEmpty() ? QStringLiteral("17") : sent.first());
        // The order declaration's store id.
        QCOMPARE(ETCustomerAccess::instance()->selectedStoreId(), change ? 23 : 17);
    }

    // A failing search keeps the page hidden and the list as it was; a
    // failing user change keeps the page.
    void failures()
    {
        ZelkScriptedRequester scripted;
        // One Escape answers the message of the failed search, the other that of the refused user
        // change; the count at the end checks that both were used.
        scripted << ZelkScriptedRequester::Answer::escapeKey() << ZelkScriptedRequester::Answer::escapeKey();
        ETCustomer::instance()->setValue(QStringLiteral("favorite_loc_id"), QStringLiteral("17"));
        failStores();
        Wizard run;
        QVERIFY(!run.screen->atShow());
        QCOMPARE(storeSelectionListTexts(run.screen->storeListWidget()), QStringList{QStringLiteral("keine Filiale")});

        answerStores(storeSelectionTwoStores);
        // The same page is asked again once the lab answers, so a failed attempt must not block a
        // later one.
        QVERIFY(run.screen->atShow());
        ZelkHttpServer::Reply refused = ZelkLabXtci::reply("userchange_request", 0, QByteArray(), QByteArray());
        refused.status = 500;
        lab().setXtciRoute("userchange_request", refused);
        // The choice has to differ from the favourite 17, or no user change would be sent and
        // there would be nothing to refuse.
        run.screen->storeListWidget()->setCurrentRow(1);
        QVERIFY(!run.screen->atNext());
        QCOMPARE(scripted.count(), 2);
    }

    // One store: never shown; the complete list is asked for once, its
    // first store taken on every ask.
    void oneStoreIsTakenWithoutThePage()
    {
        QVERIFY(OrderScreensTest::setOutlets(m_resources, QStringLiteral("one")));
        Wizard run;
        QCOMPARE(run.screen->mode(), ETWizardScreenStoreSelection::One);
        QVERIFY(!run.screen->zipEdit());
        QVERIFY(!run.screen->appropriate());
        QCOMPARE(ETStore::selectedText(), storeSelectionFirstText);
        // Puts a different text in place, so that the next ask has to select the first store
        // again; the log below shows that it does so without a second search.
        ETStore::setSelectedText(storeSelectionSecondText);
        QVERIFY(!run.screen->appropriate());
        QCOMPARE(ETStore::selectedText(), storeSelectionFirstText);
        QCOMPARE(searches(), QStringList{QStringLiteral("all")});

        // Not for an order by post.
        ETOrderGroup::instance()->setOrderWay(0, 1);
        Wizard byPost;
        QVERIFY(!byPost.screen->appropriate());
        // The log was not cleared since the first wizard, so a size of 1 means that the order by
        // post added no search.
        QCOMPARE(searches().size(), 1);
    }

    void oneStoreWhoseListFailsIsNotChosen()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(OrderScreensTest::setOutlets(m_resources, QStringLiteral("one")));
        // A store already known and already selected makes the failure visible: the page must drop
        // the old choice and not fall back on it.
        ETCustomerAccess::instance()->replaceStores(
            {ETCustomerAccess::Store{5, QStringLiteral("Alt"), QStringLiteral("Weg 3"), QStringLiteral("11111"),
                                     QStringLiteral("Dorf")}});
        ETStore::setSelectedText(QStringLiteral("11111 Dorf, Alt, Weg 3"));
        failStores();
        Wizard run;
        QVERIFY(!run.screen->appropriate());
        QVERIFY(ETStore::selectedText().isEmpty());
        // The second ask must not repeat the failed search; one Escape is scripted, enough for a
        // single message.
        QVERIFY(!run.screen->appropriate());
        QCOMPARE(searches().size(), 1);
    }

    // A few stores: the complete list with the favourite preselected.
    void fewStoresListAllWithTheFavourite()
    {
        QVERIFY(OrderScreensTest::setOutlets(m_resources, QStringLiteral("few")));
        ETCustomer::instance()->setValue(QStringLiteral("favorite_loc_id"), QStringLiteral("23"));
        Wizard run;
        QCOMPARE(run.screen->mode(), ETWizardScreenStoreSelection::Few);
        QVERIFY(!run.screen->zipEdit() && !run.screen->rememberBox());
        QVERIFY(run.screen->appropriate());
        QVERIFY(run.screen->atShow());
        // The complete list is requested even though a favourite is set, where the edition with
        // search fields would ask for loc_id=23.
        QCOMPARE(searches(), QStringList{QStringLiteral("all")});
        QCOMPARE(storeSelectionListTexts(run.screen->storeListWidget()),
                 (QStringList{storeSelectionFirstText, storeSelectionSecondText}));
        // The favourite is the second row, so this cannot pass by the first row being selected by
        // default.
        QCOMPARE(run.screen->storeListWidget()->currentItem()->text(), storeSelectionSecondText);
        QVERIFY(run.screen->atNext());
        QCOMPARE(ETStore::selectedText(), storeSelectionSecondText);
        QVERIFY(favouritesSent().isEmpty());
    }
};

ZELK_TEST_MAIN(TestWizardScreenStoreSelection)
#include "tst_wizardscreenstoreselection.moc"
