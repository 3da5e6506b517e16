// A cart line: one orderable item as a product in an amount, with the
// picture's cropping, its quarter turns and whether it is optimised
// automatically. The line chooses a product the item accepts, announces the
// item's changes and its own as changed(this); a change of product, amount
// or optimisation makes its order re-announce the prices.
#pragma once

#include "ETAbstractItem.h"
#include "ETImageCacheSizeDescription.h"
#include "ETImageList.h"
#include "ETItemList.h"
#include "ETOrderValue.h"

#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtGlobal>

class ETAPMBill;
class ETOrder;
class ETOrderableItem;
class ETProductAbstract;

// How a picture is fitted to a print format: 1 the whole picture, 2 cut to
// the classic 2:3 format.
using ETCropType = int;

class ETOrderItem : public ETAbstractItem
{
    Q_OBJECT

public:
    // The line does not own the item. The product is the item's own for a
    // photo product, else the wished one when the item accepts it, else the
    // catalogue's default product for the item; the catalogue's null
    // product when none fits. Without an item the wished product is kept.
    ETOrderItem(ETOrderableItem* item, ETProductAbstract* product, int amount);
    ~ETOrderItem() override;

    // The most copies a line orders (the cart's amount box offers no more).
    static constexpr int MaximumAmount = 999;
    // The amount kept within 0 and MaximumAmount: a line never orders a
    // negative number of copies, and the totals stay far from overflowing.
    static int boundedAmount(qint64 amount);

    // The elements of a list that are cart lines, in order.
    static QList<ETOrderItem*> orderItems(const ETItemList& items);

    ETOrderableItem* orderableItem() const;
    ETProductAbstract* product() const { return m_product; }
    int amount() const { return m_amount; }
    bool isOptimizationEnabled() const { return m_optimize; }
    ETCropType cropping() const { return m_cropping; }
    int quarterTurns() const { return m_quarterTurns; }
    // The cart's order of the product's key account when the line was made;
    // null outside the cart.
    ETOrder* order() const;
    // The item's print-quality level for the line's product (-1 unknown).
    int quality() const;
    // The value written as "OPTIMIZE": a product prepared as whole pages
    // follows the item's own test; otherwise 1 when the line's flag is on
    // and the item can be optimised.
    int optimizeValue() const;
    // The line's part of the order description: empty for pictures and
    // DVDs; else the product's lines, "QTY=", "OPTIMIZE=", "MONTAGE=0" for
    // the calendar assembled by the lab, and the item's own lines.
    QString orderTxt() const;
    // One row of the order's HTML table: the position, the product's
    // (escaped) name, the amount and the item's preview.
    QString htmlRow(int index) const;
    // Appends the item's order position under parent, with the line's
    // amount and product, for photo products and gifts; pictures and DVDs
    // are written with the lines of their product and write nothing here.
    void writeOrderData(QDomDocument& doc, QDomNode& parent, int pos, ETAPMBill* bill) const;
    // The line as an order run prepares and sends it, taken on the GUI
    // thread when the run starts: a product item makes its preparation job
    // now (from a copy of its document), which the value holds.
    ETOrderValue::Line takeValue();
    // The pictures the item uses.
    ETImageList images() const;

    // Whether the number is the line's own id or its item's.
    virtual bool hasId(int id) const;

    // Attaches another item (not owned) and announces the change.
    void setItem(ETOrderableItem* item);

    bool containsItem(int id) override;
    QImage image() override;
    QImage image(const QSize& size) override;

public slots:
    // A product the item does not accept leaves the line unchanged. For a
    // picture the format's height chooses the cropping (below 400: 1).
    void setProduct(ETProductAbstract* product);
    // The product of that name over all product types.
    void setProduct(const QString& name);
    // Kept within 0 and MaximumAmount.
    void setAmount(int amount);
    void setCropping(ETCropType cropping);
    void setEnableOptimization(bool on);
    void incrementQuarterTurns();

signals:
    void changed(ETOrderItem* line);

private:
    void updateItem();
    void announceChange();
    // The order text's lines of the product: its own, "QTY=", "OPTIMIZE="
    // and "MONTAGE=0" for the calendar the lab assembles.
    QStringList orderTxtHead() const;
    // The HTML row's cells after the position.
    QString htmlCells() const;
    // The product-choice rule of new lines.
    ETProductAbstract* chooseProduct(ETProductAbstract* wish) const;
    // The cropping the product's format asks for a picture; 0 when it asks
    // none.
    ETCropType croppingFor(const ETProductAbstract* product) const;
    void announcePrices();

    QPointer<ETOrderableItem> m_item;
    ETProductAbstract* m_product = nullptr;
    int m_amount = 1;
    bool m_optimize = true;
    ETCropType m_cropping = 1;
    int m_quarterTurns = 0;
    QPointer<ETOrder> m_order;
};
