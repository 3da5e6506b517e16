#pragma once

#include "ETController.h"
#include "ETOrderItem.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class ETOrder;
class ETOrderListModel;
class ETOrderListView;
class ETProductAbstract;
class ETProductListModel;

// The controller of the prints mode (program mode 4): it shows the cart's
// order of one product group (1 premium prints, 32 posters, 128 prints) as
// the page's grid of lines and keeps what new lines get: the current
// product (format), amount and cropping. A change of format, amount,
// cropping or optimisation applies to the selected lines, or to every line
// when none is selected. The paper, the index print's caption and the
// online-album switch are relayed to the attached order.
//
// The page's factory hands it the grid and the format box's model and
// registers the page's widgets under these roles: 16 the optimisation box,
// 17 and 18 the "Original Format" and "2:3" buttons (clicked when an order
// is attached), 19 the format box, 20 the amount box, 23 the index
// caption's edit (enabled while some line has a small format), 24 what
// only premium prints and posters show, 25 what only premium prints show.
//
// Each product group keeps its own amount and cropping for new lines: a
// poster entered after five prints starts at 1 in its own cut, and the
// prints find their 5 and their cut again when they are entered anew. An
// order without lines (after it was ordered, say) starts afresh.
//
// The bar above the lines shows the values of the line a change reaches:
// the selected one, or what new lines get while none is selected.
//
// The photo viewer puts its pictures into the order through
// orderListModel() while isCurrentMode() holds; the cart's drops ask it for
// the current product, amount and cropping.
class ETFotoModeController : public ETController
{
    Q_OBJECT

public:
    enum Role {
        OptimisationRole = 16,
        OriginalFormatRole = 17,
        ClassicFormatRole = 18,
        FormatRole = 19,
        AmountRole = 20,
        IndexCaptionRole = 23,
        NotStandardPrintsRole = 24,
        PremiumPrintsRole = 25
    };

    static ETFotoModeController* instance();

    // Attaches an order (not owned); a null order changes nothing.
    void setOrder(ETOrder* order);
    ETOrder* order() const;
    // The product group of the attached order; 0 before the first.
    int productGroup() const { return m_productGroup; }
    // Attaches the cart's order of the product group.
    void setProductGroup(int group);

    // The page's grid and the format box's model (owned by the page).
    void setOrderListView(ETOrderListView* view);
    ETOrderListView* orderListView() const;
    // The grid's model; null while there is no grid.
    ETOrderListModel* orderListModel() const;
    void setProductListModel(ETProductListModel* model);
    ETProductListModel* productListModel() const;

    // What new lines get.
    ETProductAbstract* currentProduct() const { return m_currentProduct; }
    int currentAmount() const { return m_currentAmount; }
    ETCropType currentCropType() const { return m_currentCropType; }

    // The lines of the selected cells; every line when none is selected.
    QList<ETOrderItem*> selectedOrderItems() const;
    // The lines of the selected cells only.
    QList<ETOrderItem*> markedOrderItems() const;
    // Whether the prints mode is the current program mode.
    bool isCurrentMode() const;
    // The totals line as last announced.
    QString totalImagesText() const { return m_totalImagesText; }

    void activate() override;
    void startAssistant() override;
    // Removes the marked lines from the order after the user agreed; then
    // the line in the first one's place is marked, so that the bar shows a
    // line of the list.
    void removeCurrentlySelected() override;
    // "Löschen" and the remove button are available while lines are marked.
    void updateRemoveActions();

signals:
    void setCopyToWebAlbum(bool doit);
    void setPaperType(int type);
    void setSubjectOfFotoIndex(const QString& subject);
    void resizeIcons(int newSize);
    void totalImagesTextChanged(const QString& text);
    void productGroupChanged(int group);

public slots:
    void userChangedCurrentAmount(int amount);
    void userChangedCropping(int cropping);
    void userChangedCurrentProduct(const QString& productName);
    void updateTotalImagesText();
    void setCurrentProduct(ETProductAbstract* product);
    void changeOptimisationInSelectedItems(bool on);
    // The pictures among the items become lines; other items are dropped.
    void addList(const ETOrderableItemList& items) override;
    // The page goes: its widgets leave their roles.
    void forgetPage();
    // The bar shows what its changes reach: the amount, format, cut and
    // optimisation of the selected line (the one clicked last of several),
    // or, with none selected, what new lines get. Shown only, no line
    // changes.
    void showSelectedLinesInBar();

private:
    ETFotoModeController();

    // Shows the format box's entry of the current product.
    void showCurrentProductInFormatBox();
    // Clicks the crop button of the role, when the page has one.
    void clickCropButton(ETRole role);
    // What new lines of the group get, as the group last had it (1 and the
    // configured cropping the first time), shown in the amount box and the
    // crop buttons without changing any line.
    void restoreLineDefaults(int group);

    // What new lines get, kept for each product group left.
    struct LineDefaults
    {
        int amount = 1;
        ETCropType cropType = 1;
    };

    QPointer<ETOrder> m_order;
    QPointer<ETOrderListView> m_orderListView;
    QPointer<ETProductListModel> m_productListModel;
    ETProductAbstract* m_currentProduct = nullptr;
    int m_currentAmount = 1;
    ETCropType m_currentCropType = 1;
    int m_productGroup = 0;
    QHash<int, LineDefaults> m_lineDefaults;
    QString m_totalImagesText;
};
