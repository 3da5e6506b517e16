#pragma once

#include "ETAPMPriceKey.h"

#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class ETAPMBill;
class ETImage;
class ETItemDVD;
class ETOptimizeJob;
class ETOrder;
class ETProductAbstract;

// What one order run sends to the lab: the cart's order way, the part of the
// customer record that the order documents carry, and each cart order that
// takes part, with its key account, title, coupon, lines and what its bill
// is priced from. The cart takes it once, on the GUI thread, when the wizard
// starts the run (ETOrderGroup::orderValue()); the order thread, its
// preparation and the lab client read only this copy, so a cart or customer
// changed while the run goes on does not change what the lab receives, and
// no thread of the run asks the cart.
//
// A line carries what its preparation needs: its kind, amount, product,
// cropping and quarter turns; the picture of a prints line, the show of a
// DVD line, and the job of a product line, made from a copy of the
// product's document when the value is taken and held by the value, so a
// product deleted during the run is still prepared and declared as ordered.
// A line's position is the one part written late: the job names the files
// the preparation made, and the position is written from the line.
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

    // The slideshow of a DVD line as it was ordered.
    struct Show
    {
        // The pictures in show order, each with its quarter turns.
        QList<ETImage*> pictures;
        QList<int> rotations;
        ETImage* titlePicture = nullptr;
        QString themeName;
        int themeNumber = 0;
        QString title;
        int imageDuration = 0;

        // The DVD item's show as it is now.
        static Show of(ETItemDVD& dvd);
    };

    struct Line
    {
        enum class Kind
        {
            // An item of no kind the run prepares: it writes nothing.
            None,
            // A picture ordered as prints.
            Picture,
            // A picture DVD.
            Dvd,
            // A product made in the editor: prepared by its job.
            Product,
        };
        Kind kind = Kind::None;
        int amount = 0;
        ETProductAbstract* product = nullptr;
        // The line's optimisation flag, cropping and quarter turns (prints).
        bool optimize = false;
        int cropping = 1;
        int quarterTurns = 0;
        // The "archive" of the line's product: 1 when its cart order copies
        // the pictures to the online album.
        int archive = 0;
        // A prints line's picture: prepared from its file, read by the
        // preparation (pictures are not the cart's).
        ETImage* picture = nullptr;
        Show show;
        // A product line's preparation job; null when the item made none.
        std::shared_ptr<ETOptimizeJob> job;
        // A product line: its description (for a warning) and the "optimize"
        // of its position.
        QString description;
        bool positionOptimize = false;
        // The line's block of the order text before the job's lines (the
        // product's lines, "QTY=", "OPTIMIZE=", "MONTAGE=0"); empty for
        // pictures and DVDs, which the prints jobs describe.
        QStringList orderTextLines;
        // The line's row of the order-CD overview after its number: the
        // product's name, the amount and the item's preview.
        QString htmlCells;

        // The line's block of the order text: orderTextLines and the job's
        // lines; empty without lines.
        QString orderText() const;
        // The row numbered with the index.
        QString htmlRow(int index) const;
        // Writes the line's position under the root with that index and
        // bill: a product line's "orderposition" with its job's parts;
        // pictures, DVDs and lines of no kind write none.
        void write(QDomDocument& document, QDomNode& root, int index, ETAPMBill* bill) const;
    };

    struct Order
    {
        // Names the cart order (its address only: the run never reads it) to
        // the preparation's jobs and to the cart at the end of the run.
        ETOrder* order = nullptr;
        int keyAccount = 0;
        // The product types of the order's key account.
        int productTypes = 0;
        // Whether a line is of a small format (the photo index goes by it).
        bool smallFormat = false;
        // The paper of the prints.
        int paperType = 1;
        // "Bestellung vom <date>" unless the user named it.
        QString title;
        bool couponValid = false;
        QString couponCode;
        QString couponCampaign;
        // The picture-service export of the order's first line that asks
        // for one: login and session id, empty when none.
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
