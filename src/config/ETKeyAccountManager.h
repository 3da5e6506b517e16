#pragma once

#include "ETAPMPriceKey.h"
#include "ETAPMPriceRow.h"
#include "ETXMLConfig.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class ETAPMBill;
class ETKeyAccountData;
class ETProductAbstract;

// The key accounts of the edition ("keyaccount.xml"): one per product line,
// the master key account used for login and for requests that concern no
// single line, each with its price-list time and the catalogue products
// its price list registered. What one conversation with the lab holds (its
// session ids, the order ids it got) lives in that conversation's
// ETLabSession, not here.
//
// The records are read by the order thread beside the GUI thread, so every
// access to them goes through one mutex.
class ETKeyAccountManager : public ETXMLConfig
{
public:
    // Product-type flags of the product lines.
    enum ProductType {
        PremiumPhotos = 1,
        Fun = 2,
        PrintFun = 4,
        Books = 8,
        Posters = 32,
        StandardPhotos = 128,
        Canvas = 256
    };

    // The one manager; the first call reads the key-account list and makes
    // the master key account the number of the per-user folders.
    static ETKeyAccountManager* instance();

    // Reads the file; the list stays empty until readKeyAccounts().
    explicit ETKeyAccountManager(const QString& fileName = QStringLiteral("keyaccount.xml"));
    ~ETKeyAccountManager() override;

    bool isGeneric() const;

    void readKeyAccounts();
    void clearKeyAccounts();
    void addKeyAccount(int number, int productType, int group, bool inFront = false);
    // The command-line list ("-K 1111,2222"): replaces the list by one
    // premium-prints key account per non-zero number, groups 1, 2, 3 ... in
    // order. Answers how many numbers were accepted.
    int setKeyAccountsFromOption(const QString& list);

    QList<int> keyAccountNumbers() const;
    QList<int> keyAccountNumbersInCart() const;
    bool isBefore(int a, int b) const;

    // The master number set at run time, else the file's "masterkeyaccount",
    // else the first listed number; 0 (after one warning) when there is none.
    int masterKeyAccount() const;
    void setMasterKeyAccount(int number);
    // The master number set at run time; 0 while none is known.
    int knownMasterKeyAccount() const;

    // Who tells the user that the key-account list is empty (the requester);
    // called once, outside the manager's lock, on the thread that asked.
    using NoKeyAccountsHandler = std::function<void()>;
    static void setNoKeyAccountsHandler(NoKeyAccountsHandler handler);

    int keyAccountForProductType(int productType) const;
    int productType(int number) const;
    int group(int number) const;
    QString productTypeText(int number) const;
    bool hasPremiumAndBudgetPrints() const;
    void setNumberForProductType(int productType, int number, bool resetTimestamp);

    QDateTime priceListTimestamp(int number) const;
    void setPriceListTimestamp(int number, const QDateTime& timestamp);

    // The product that stands for the key account's price list as a whole.
    // The manager takes the product when the number is listed (answer true);
    // otherwise it stays the caller's. A previous product is deleted.
    bool setKeyAccountProduct(int number, ETProductAbstract* product);
    ETProductAbstract* keyAccountProduct(int number) const;
    int keyAccountProductID(int number) const;
    // The key-account product's price for a copy of the key with the given
    // level; -1 without a product.
    int keyAccountProductPrice(int number, const ETAPMPriceKey& key, int level, int quantity, int total,
                               ETAPMBill* bill, const QMap<ETProductAbstract*, int>* counts) const;
    ETProductAbstract* keyAccountProductForProductType(int productType) const;

    // Products registered under an id (payment fees and the like); ownership
    // as with setKeyAccountProduct.
    bool setProduct(int number, int id, ETProductAbstract* product);
    ETProductAbstract* product(int number, int id) const;
    int productID(int number, int id) const;
    // That product's price for the cart's price key, quantity 1; 0 without
    // a product.
    int productPrice(int number, int id) const;

    // The scale rows of the key that the catalogue products of the key
    // account (flags 7) have, all together (the price-list dialog's scale).
    ETAPMPriceRows priceKeySets(int number, const ETAPMPriceKey& key) const;

private:
    ETKeyAccountData* findRecord(int number) const;
    int fileMasterKeyAccount() const;

    mutable std::recursive_mutex m_mutex;
    QList<ETKeyAccountData*> m_keyAccounts;
    int m_masterNumber = 0;
    mutable bool m_reportedNoKeyAccounts = false;
};
