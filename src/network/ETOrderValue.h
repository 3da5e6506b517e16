#pragma once

#include "ETAPMPriceKey.h"

#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class ETAPMBill;
class ETOrder;
class ETProductAbstract;

// What one order run sends to the lab: the cart's order way, the part of the
// customer record that the order documents carry, and each cart order that
// takes part, with its key account, title, coupon, lines and what its bill
// is priced from. The cart takes it once, when the wizard starts the run
// (ETOrderGroup::orderValue()); the order thread and the lab client read
// only this copy, so a cart or customer changed while the run goes on does
// not change what the lab receives, and the worker thread never asks the
// cart.
//
// A line's position is the one part written late: it names the files the
// run's preparation makes, so the line writes it when the declaration is
// built (its amount is taken with the value).
class ETOrderValue
{
public:
    // The customer's data as the declaration writes it.
    struct Customer
    {
        // 0 the billing address, 1 a new shipping address of the form, 2 a
        // shipping address the lab already knows.
        int shippingAddressMode = 0;
        // The new shipping address: attribute name and value, in order.
        QList<QPair<QString, QString>> shippingAddress;
        // The store chosen for pick-up; 0 when none.
        int storeId = 0;
        // The payment fields (card type, transfer method, bank account), by
        // key; a key without a value is empty.
        QMap<QString, QString> payment;

        // The brand of a card payment: the customer's card type, else the
        // first card the ordering details offer.
        QString cardBrand;

        // The customer record's fields the order text of a CD burnt here
        // writes (name, address, phone, e-mail, company), by key; a key
        // without a value is empty. With them the record's ISO country code
        // and the voucher the customer typed for such a CD.
        QMap<QString, QString> fields;
        QString isoCountry;
        QString voucher;

        QString value(const QString& key) const { return payment.value(key); }
        // What the installed customer record holds now.
        static Customer taken();
    };

    struct Line
    {
        int amount = 0;
        // Writes the line's position under the root with that index and
        // bill; pictures and DVDs write none.
        std::function<void(QDomDocument& document, QDomNode& root, int index, ETAPMBill* bill)> write;
        // The line's block of the order text, written late too: a photo
        // product's block names the files of its preparation. Empty for
        // pictures and DVDs.
        std::function<QString()> orderText;
        // The line's row of the order-CD overview, numbered with the index.
        std::function<QString(int index)> htmlRow;
    };

    struct Order
    {
        // Names the cart order to the run's preparation and to the cart at
        // the end of the run; the lab client asks nothing through it.
        ETOrder* order = nullptr;
        int keyAccount = 0;
        // The product types of the order's key account.
        int productTypes = 0;
        // Whether a line is of a small format (the photo index goes by it).
        bool smallFormat = false;
        // "Bestellung vom <date>" unless the user named it.
        QString title;
        bool couponValid = false;
        QString couponCode;
        QString couponCampaign;
        // The picture-service export of the order's first line: login and
        // session id, empty when none.
        QString exportLogin;
        QString exportSessionId;
        QList<Line> lines;
        // The bill's key account and the product counts it is priced from.
        int billKeyAccount = 0;
        QMap<ETProductAbstract*, int> productCounts;
    };

    // The order way.
    int inputSource = 0;
    int deliveryType = 0;
    int payMethod = 0;
    bool needsShippingAddress = false;
    ETAPMPriceKey priceKey;
    Customer customer;
    // The orders of the run, in the cart's order.
    QList<Order> orders;

    // A bill of the order under the value's order way. Made anew for every
    // document: writing the positions uses up the bill's records.
    std::unique_ptr<ETAPMBill> bill(const Order& order) const;
};
