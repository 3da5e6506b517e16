// The editor laid over a cell of the prints mode's grid: the line's product
// (a list of the products of its product line), its amount (1 to 999) and
// its optimisation. Every change is written into the line at once; the
// cell's picture shows through under the controls.
#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class ETOrderItem;
class ETOrderItemDelegate;
class ETProductListModel;
class QCheckBox;
class QComboBox;
class QSpinBox;

class ETOrderItemDelegateEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ETOrderItemDelegateEditor(QWidget* parent = nullptr);
    ~ETOrderItemDelegateEditor() override;

    // Shows the line's values and follows its changes.
    void setOrderItem(ETOrderItem* line);
    ETOrderItem* orderItem() const;
    void setIndex(const QModelIndex& index) { m_index = index; }
    void setDelegate(ETOrderItemDelegate* delegate) { m_delegate = delegate; }

    QComboBox* productCombo() const { return m_productCombo; }
    QSpinBox* amountSpinBox() const { return m_amount; }
    QCheckBox* optimizationCheckBox() const { return m_optimization; }
    ETProductListModel* productList() const { return m_productList; }

public slots:
    // Writes amount, optimisation and product into the line; a product name
    // the catalogue does not know sets the combo box back to the line's.
    void applyChanges();
    // Turns the line's picture a quarter clockwise.
    void turn();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QComboBox* m_productCombo = nullptr;
    ETProductListModel* m_productList = nullptr;
    QSpinBox* m_amount = nullptr;
    QCheckBox* m_optimization = nullptr;
    QPointer<ETOrderItem> m_line;
    QPersistentModelIndex m_index;
    ETOrderItemDelegate* m_delegate = nullptr;
};
