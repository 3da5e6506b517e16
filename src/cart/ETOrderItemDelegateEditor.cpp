/*
 * Binds the controls of an in-place cell editor to one order line, in both directions.
 * setOrderItem cuts the old connections, loads the line's values and connects again at its end;
 * from then on a change in one of the three controls runs applyChanges, which writes all three
 * values into the line. The line's changed signal in turn schedules a repaint. To draw the cell,
 * paintEvent hands the stored index to the stored delegate, so setDelegate and setIndex have to
 * come first.
 */
#include "ETOrderItemDelegateEditor.h"

#include "ETAppearanceConfig.h"
#include "ETOrderItem.h"
#include "ETOrderItemDelegate.h"
#include "ETOrderableItem.h"
#include "ETProductAbstract.h"
#include "ETProductListModel.h"
#include "ETProductRegistry.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionViewItem>

ETOrderItemDelegateEditor::ETOrderItemDelegateEditor(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);

    m_optimization = new QCheckBox(tr("Optimierung"), this);
    m_optimization->setCheckable(true);
    m_optimization->setAutoFillBackground(true);
    QPalette checkPalette = m_optimization->palette();
    checkPalette.setColor(QPalette::Window, QColor(255, 255, 255, 128));
    m_optimization->setPalette(checkPalette);
    grid->addWidget(m_optimization, 0, 1, 1, 2, Qt::AlignRight);
    // Row 0 holds the check box, row 2 the combo box and the amount. The empty row 1 and the outer
    // columns 0 and 3 take the spare room, which pushes the controls to the top and bottom and
    // centres them.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);

    m_productCombo = new QComboBox(this);
    m_productList = new ETProductListModel(0, this);
    m_productCombo->setModel(m_productList);
    grid->addWidget(m_productCombo, 2, 1);

    m_amount = new QSpinBox(this);
    m_amount->setRange(1, 999);
    m_amount->setSingleStep(1);
    m_amount->setMinimumWidth(40);
    grid->addWidget(m_amount, 2, 2);

    ETAppearanceConfig::setBackgroundColor(this, Qt::transparent);
    setAutoFillBackground(false);
}

ETOrderItemDelegateEditor::~ETOrderItemDelegateEditor() = default;

void ETOrderItemDelegateEditor::setOrderItem(ETOrderItem* line)
{
    if (m_line)
        disconnect(m_line, nullptr, this, nullptr);
    // The controls must be silent while the new values go in: setCurrentIndex and setValue emit
    // their change signals, and applyChanges would write half-loaded values back. With a null line
    // they stay disconnected.
    disconnect(m_productCombo, nullptr, this, nullptr);
    disconnect(m_optimization, nullptr, this, nullptr);
    disconnect(m_amount, nullptr, this, nullptr);
    m_line = line;
    if (!line)
        return;

    const int productType = line->product() ? line->product()->keyAccountProductType() : 0;
    if (productType == 0) {
        delete m_productList;
        m_productList = nullptr;
    } else if (!m_productList || m_productList->productGroup() == 0) {
        // Reached when the list is gone, as after a line without a product, or still has group 0.
        // A list with another group is kept and only gets its group set further down.
        delete m_productList;
        // Premium photos and posters share one list.
        m_productList = new ETProductListModel(productType == 1 || productType == 32 ? 33 : productType, this);
        m_productCombo->setModel(m_productList);
    }
    if (m_productList)
        m_productCombo->setCurrentIndex(m_productList->indexOf(line->product()));
    m_amount->setValue(int(line->amount()));
    m_optimization->setChecked(line->isOptimizationEnabled());

    if (m_productList) {
        // The line's own group in the end: it offers the formats of the
        // order the line belongs to, as the prints mode's format box does. A
        // poster format on a premium print (or the other way round) would
        // put a product of another key account into the order.
        m_productList->setProductGroup(productType);
        m_productList->qualityItem = line->orderableItem();
        m_productCombo->setCurrentIndex(m_productList->indexOf(line->product()));
    }
    if (ETOrderableItem* item = line->orderableItem()) {
        const QColor quality = item->qualityColor(line->product());
        ETAppearanceConfig::setBackgroundColor(m_productCombo, quality);
        ETAppearanceConfig::setBackgroundColor(m_amount, quality);
    }

    // Connected last, after the final setValue and setCurrentIndex. The check box uses clicked,
    // which setChecked does not emit.
    connect(m_productCombo, &QComboBox::currentIndexChanged, this, &ETOrderItemDelegateEditor::applyChanges);
    connect(m_optimization, &QCheckBox::clicked, this, &ETOrderItemDelegateEditor::applyChanges);
    connect(m_amount, &QSpinBox::valueChanged, this, &ETOrderItemDelegateEditor::applyChanges);
    connect(line, &ETOrderItem::changed, this, qOverload<>(&QWidget::update));
}

void ETOrderItemDelegateEditor::applyChanges()
{
    if (!m_line)
        return;
    m_line->setAmount(m_amount ? uint(m_amount->value()) : 1u);
    m_line->setEnableOptimization(m_optimization ? m_optimization->isChecked() : true);
    if (!m_productCombo)
        return;
    const int group = m_productList ? m_productList->productGroup() : 0;
    ETProductAbstract* product = ETProductRegistry::instance()->productByName(m_productCombo->currentText(), group);
    if (!product) {
        // An unknown name: the line keeps its product and the box shows it.
        const QSignalBlocker blocker(m_productCombo);
        // The blocker above matters here: setCurrentIndex would otherwise emit currentIndexChanged
        // and call this method again from within itself.
        if (m_productList)
            m_productCombo->setCurrentIndex(m_productList->indexOf(m_line->product()));
        product = m_line->product();
    }
    m_line->setProduct(product);
}

void ETOrderItemDelegateEditor::turn()
{
    if (!m_line)
        return;
    m_line->incrementQuarterTurns();
    // An item view makes its editors children of its viewport, so the parents are climbed until
    // the view itself turns up. repaint() draws at once, where update() would wait for the event
    // loop.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(up)) {
            view->viewport()->repaint();
            break;
        }
    }
}

void ETOrderItemDelegateEditor::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A persistent index turns invalid when its row is removed or the model is reset; then only
    // the plain widget is painted.
    if (!m_delegate || !m_index.isValid())
        return;
    QPainter painter(this);
    QStyleOptionViewItem option;
    // The editor paints in its own coordinates, so the rectangle starts at 0,0 and not at the
    // cell's place in the view.
    option.rect = rect();
    option.state |= QStyle::State_Editing;
    m_delegate->paint(&painter, option, m_index);
}

ETOrderItem* ETOrderItemDelegateEditor::orderItem() const
{
    return m_line;
}
