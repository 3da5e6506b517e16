// The pick-up stores: their list and rich texts, the lookups in a list, the
// chosen store, and how the lab requests and the confirmation reach them
// through the customer access.
#include "ZelkTest.h"

#include "ETCustomer.h"
#include "ETCustomerAccess.h"
#include "ETStore.h"

namespace {

// Two stores the way a store search hands them over.
QList<ETCustomerAccess::Store> storeTestStores()
{
    return {ETCustomerAccess::Store{17, QStringLiteral("Filiale"), QStringLiteral(" Straße  1 "),
                                    QStringLiteral("12345"), QStringLiteral("Ort")},
            ETCustomerAccess::Store{23, QStringLiteral("Foto <Hof> & Söhne"), QStringLiteral("Markt 2"),
                                    QStringLiteral("24103"), QStringLiteral("Kiel")}};
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ETCustomer::installAccess(); }

    void init()
    {
        ETCustomerAccess::instance()->replaceStores(storeTestStores());
        ETStore::setSelectedText(QString());
    }

    void texts()
    {
        const QList<ETStore*>& stores = ETStore::stores();
        QCOMPARE(stores.size(), 2);
        QCOMPARE(stores.at(0)->listText(), QStringLiteral("12345 Ort, Filiale, Straße 1"));
        QCOMPARE(ETStore::listTexts(stores),
                 (QStringList{QStringLiteral("12345 Ort, Filiale, Straße 1"),
                              QStringLiteral("24103 Kiel, Foto <Hof> & Söhne, Markt 2")}));
        // The lab's texts show as text in the rich form.
        QCOMPARE(stores.at(1)->htmlText(), QStringLiteral("Foto &lt;Hof&gt; &amp; Söhne<br>Markt 2<br>24103 Kiel<br>"));
        QCOMPARE(stores.at(1)->addressLines(),
                 (QStringList{QStringLiteral("Foto <Hof> & Söhne"), QStringLiteral("Markt 2"), QStringLiteral("24103 Kiel")}));
        QVERIFY(stores.at(0)->matches(QStringLiteral("12345 Ort, Filiale, Straße 1")));
        QVERIFY(!stores.at(0)->matches(QStringLiteral("12345 Ort, Filiale,  Straße 1")));
        QCOMPARE(&ETStore::storeList(), &ETStore::stores());
    }

    void lookups()
    {
        const QList<ETStore*>& stores = ETStore::stores();
        QCOMPARE(ETStore::storeById(stores, 23), stores.at(1));
        QCOMPARE(ETStore::storeById(stores, 5), nullptr);
        QCOMPARE(ETStore::storeByText(stores, QStringLiteral("12345 Ort, Filiale, Straße 1")), stores.at(0));
        QCOMPARE(ETStore::idOfText(stores, QStringLiteral("24103 Kiel, Foto <Hof> & Söhne, Markt 2")), 23);
        QCOMPARE(ETStore::idOfText(stores, QStringLiteral("keine Filiale")), 0);
    }

    // The order declaration takes the chosen store's id, the confirmation
    // its address; nothing while no store of the list is chosen.
    void chosenStoreReachesTheRequestsAndTheConfirmation()
    {
        ETCustomerAccess* access = ETCustomerAccess::instance();
        QCOMPARE(access->selectedStoreId(), 0);
        QVERIFY(access->storeAddressLines().isEmpty());
        QVERIFY(ETStore::selectedHtml().isEmpty());

        ETStore::setSelectedText(QStringLiteral("24103 Kiel, Foto <Hof> & Söhne, Markt 2"));
        QCOMPARE(access->selectedStoreId(), 23);
        QCOMPARE(access->storeAddressLines().first(), QStringLiteral("Foto <Hof> & Söhne"));
        QCOMPARE(ETStore::selectedHtml(), ETStore::stores().at(1)->htmlText());

        // A new search without the chosen store: it is gone.
        access->replaceStores({storeTestStores().first()});
        QCOMPARE(ETStore::stores().size(), 1);
        QCOMPARE(access->selectedStoreId(), 0);
        QVERIFY(ETStore::selectedHtml().isEmpty());
    }

    void selectFirst()
    {
        ETStore::selectFirst();
        QCOMPARE(ETStore::selectedText(), QStringLiteral("12345 Ort, Filiale, Straße 1"));
        ETCustomerAccess::instance()->replaceStores({});
        QVERIFY(ETStore::stores().isEmpty());
        ETStore::setSelectedText(QStringLiteral("bleibt"));
        ETStore::selectFirst();
        QCOMPARE(ETStore::selectedText(), QStringLiteral("bleibt"));
    }
};

ZELK_TEST_MAIN(TestStore)
#include "tst_store.moc"
