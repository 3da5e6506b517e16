#pragma once

#include "ETAPMPriceKey.h"
#include "ETAPMPriceRow.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <mutex>

class ETProductAbstract;
class QFrame;
class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// One page of the price list: the prices of one product group for one order
// way. A tree with one row per product and one column per step of the
// discount scale, optional handling-fee and quantity-surcharge columns, and
// for photo books a breakdown by family, binding and page count. Above the
// table the heading and the date of the price list; below it either the
// handling fee per order as a table of its own or a note on the fees, and
// the VAT note. The page only asks the price engine; it never changes a
// price. GUI thread only.
class ETPriceListDialogTabWidget : public QWidget
{
    Q_OBJECT

public:
    // Builds the page and fills it at once for the main currency.
    ETPriceListDialogTabWidget(int productGroup, const ETAPMPriceKey& key, QWidget* parent = nullptr);
    ~ETPriceListDialogTabWidget() override;

    // Refills the whole page for a currency choice (0 main, 1 second) and
    // an order way.
    void updatePrices(int secondCurrency, const ETAPMPriceKey& key);

    int productGroup() const { return m_productGroup; }
    int secondCurrency() const { return m_secondCurrency; }
    ETAPMPriceKey priceKey() const { return m_key; }
    // 1: one handling fee per order (own table); 2: handling fee and
    // quantity surcharge per product (two columns).
    int handlingFeeType() const { return m_handlingFeeType; }
    // Whether the last colouring met a row with detail rows.
    bool hasDetails() const { return m_hasDetails; }

    // The cached discount scale of the page (computed on the first call, or
    // again when asked to rebuild).
    const QList<ETAPMPriceRow>& scalePoints(bool rebuild = false);
    // The column heading of a scale point.
    QString scaleText(const ETAPMPriceRow& point) const;
    // " " below 1 cent unless showZero; otherwise the amount in the chosen
    // currency (empty for a negative amount).
    QString priceText(int cents, bool showZero = false) const;
    // The short name of the currency the page shows.
    QString currencyText() const;

    // The summary texts of a row with detail rows, as shown while collapsed
    // (columns 1 and up); empty for other rows.
    QStringList collapsedTexts(QTreeWidgetItem* item) const { return m_collapsedTexts.value(item); }

    // The products of the group that the price list shows (not the
    // "[STORAGE]" articles; prints, premium prints and posters, and other
    // products only when the start screen offers their type code), plus the
    // image DVD when it is offered and serves the group.
    static QList<ETProductAbstract*> listedProducts(int productGroup);
    // Name order of the price list: leading numbers, and a number after a
    // common word, compare as numbers ("2 x" before "10 x", "Poster 9"
    // before "Poster 10"); everything else as plain strings. A strict weak
    // order.
    static bool naturalLess(const QString& a, const QString& b);

    QLabel* label() const { return m_label; }
    QFrame* frameDetails() const { return m_frameDetails; }
    QToolButton* tbExpand() const { return m_tbExpand; }
    QToolButton* tbCollapse() const { return m_tbCollapse; }
    QLabel* labelDate() const { return m_labelDate; }
    QTreeWidget* treeWidgetProducts() const { return m_treeWidgetProducts; }
    QLabel* lTransferHead() const { return m_lTransferHead; }
    QTreeWidget* treeWidgetTransfer() const { return m_treeWidgetTransfer; }
    QLabel* lTransfer() const { return m_lTransfer; }
    QLabel* lTax() const { return m_lTax; }

public slots:
    // Every column of both trees to its contents.
    void resizeColumns();
    // Colours every row, blanks or restores the summaries of expanded and
    // collapsed rows and sets their tool tips.
    void updateRowColours();
    void on_treeWidgetProducts_expanded();
    void on_treeWidgetProducts_collapsed();
    void on_tbExpand_clicked();
    void on_tbCollapse_clicked();

private:
    void buildForm();
    // Header of the price table; answers its column count.
    int setPriceHeader();
    int columnCount() const;
    int feeColumn() const;
    void fillProductTable(bool canvasMode);
    void fillBookTable();
    void fillTransferTable();
    // Price cells of a product row; answers false when the row is
    // unavailable.
    bool fillProductRow(QTreeWidgetItem* item, ETProductAbstract* product);
    void addAddOnRow(QTreeWidgetItem* parent, ETProductAbstract* addOn);
    // Walks rows with the alternate flag; answers the flag for the row
    // after them.
    bool colourRows(const QList<QTreeWidgetItem*>& rows, bool alternate, bool feeColumns, int columns);
    void colourRow(QTreeWidgetItem* item, bool alternate, bool feeColumns, int columns);

    QLabel* m_label = nullptr;
    QFrame* m_frameDetails = nullptr;
    QLabel* m_labelDetails = nullptr;
    QToolButton* m_tbExpand = nullptr;
    QToolButton* m_tbCollapse = nullptr;
    QLabel* m_labelDate = nullptr;
    QTreeWidget* m_treeWidgetProducts = nullptr;
    QLabel* m_lTransferHead = nullptr;
    QTreeWidget* m_treeWidgetTransfer = nullptr;
    QLabel* m_lTransfer = nullptr;
    QLabel* m_lTax = nullptr;

    int m_productGroup;
    int m_secondCurrency = 0;
    ETAPMPriceKey m_key;
    int m_handlingFeeType = 2;
    QHash<QTreeWidgetItem*, QStringList> m_collapsedTexts;
    std::unique_ptr<QList<ETAPMPriceRow>> m_scale;
    std::mutex m_lock;
    bool m_hasDetails = false;
};
