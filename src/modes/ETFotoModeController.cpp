#include "ETFotoModeController.h"

#include "ETAPMBill.h"
#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETApplicationControl.h"
#include "ETAutoPhotoAssistant.h"
#include "ETConfigEditor.h"
#include "ETCurrencyConfig.h"
#include "ETFotoModeEnterDialog.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETOrderableItemList.h"
#include "ETProductGroup.h"
#include "ETProductListModel.h"
#include "ETProductRegistry.h"
#include "ETProgramModeID.h"
#include "ETRequesterAnswerSource.h"
#include "ETRequesterController.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDebug>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>

#include <algorithm>

namespace {

// The picture-selection assistant's action.
constexpr int FotoModeAssistantAction = 41;
// "Bearbeiten > Löschen" and the page's remove button.
constexpr int MenuDeleteAction = 28;
constexpr int RemoveMarkedAction = 96;

} // namespace

ETFotoModeController* ETFotoModeController::instance()
{
    static ETFotoModeController* controller = new ETFotoModeController;
    return controller;
}

ETFotoModeController::ETFotoModeController()
    : ETController(0, nullptr, "ETFotoModeController")
{
}

void ETFotoModeController::setOrder(ETOrder* order)
{
    if (!order) {
        qWarning("ETFotoModeController::setOrder(ETOrder* theOrder) ist NULL");
        return;
    }
    if (m_order) {
        ETOrder* previous = m_order.data();
        disconnect(this, &ETFotoModeController::setCopyToWebAlbum, previous, &ETOrder::setCopyToWebAlbum);
        disconnect(this, &ETFotoModeController::setPaperType, previous, &ETOrder::setPaperType);
        disconnect(this, &ETFotoModeController::setSubjectOfFotoIndex, previous, &ETOrder::setSubjectOfFotoIndex);
    }
    // The group left keeps what its new lines get.
    if (m_productGroup != 0)
        m_lineDefaults.insert(m_productGroup, {m_currentAmount, m_currentCropType});
    m_order = order;
    m_productGroup = order->productType();
    // An order without lines (never begun, ordered, or emptied) is a new
    // order: its lines start at one copy in the group's own cut, not with
    // what the last one had.
    if (order->orderItems().isEmpty())
        m_lineDefaults.remove(m_productGroup);
    connect(this, &ETFotoModeController::setCopyToWebAlbum, order, &ETOrder::setCopyToWebAlbum);
    connect(this, &ETFotoModeController::setPaperType, order, &ETOrder::setPaperType);
    connect(this, &ETFotoModeController::setSubjectOfFotoIndex, order, &ETOrder::setSubjectOfFotoIndex);
    // The totals follow the cart's order way too: its unit prices may
    // differ from way to way, and the cart must not charge another sum than
    // the one this page showed.
    connect(ETOrderGroup::instance(), &ETOrderGroup::pricesChanged, this, &ETFotoModeController::updateTotalImagesText,
            Qt::UniqueConnection);
    if (findWidget(IndexCaptionRole))
        setLineEditText(IndexCaptionRole, order->subjectOfFotoIndex());

    // The format box is refilled and announces the group's default product.
    if (m_productListModel)
        m_productListModel->setProductGroup(m_productGroup);
    if (ETOrderListModel* lines = orderListModel())
        lines->setOrder(order);
    restoreLineDefaults(m_productGroup);

    // The crop presets go through their buttons, so that the lines get them
    // as from a click of the user.
    if (m_productGroup == PRODUCT_GROUP_PREMIUMFOTO)
        clickCropButton(ETApplicationConfig::instance()->defaultCropping() == 2 ? ClassicFormatRole
                                                                                : OriginalFormatRole);
    else if (m_productGroup == PRODUCT_GROUP_POSTER)
        clickCropButton(ClassicFormatRole);

    setVisible(NotStandardPrintsRole, m_productGroup != PRODUCT_GROUP_FOTO);
    setVisible(PremiumPrintsRole, m_productGroup == PRODUCT_GROUP_PREMIUMFOTO);
    emit productGroupChanged(m_productGroup);
}

ETOrder* ETFotoModeController::order() const
{
    return m_order;
}

void ETFotoModeController::setProductGroup(int group)
{
    setOrder(ETOrderGroup::instance()->orderForProductType(group));
}

void ETFotoModeController::restoreLineDefaults(int group)
{
    const LineDefaults kept =
        m_lineDefaults.value(group, LineDefaults{1, ETApplicationConfig::instance()->defaultCropping()});
    m_currentAmount = kept.amount;
    if (auto* amount = qobject_cast<QSpinBox*>(findWidget(AmountRole))) {
        // Shown only: a changed amount box sets the lines' amounts.
        const QSignalBlocker quiet(amount);
        amount->setValue(kept.amount);
    }
    m_currentCropType = kept.cropType;
    // Checked, not clicked: a click gives the lines the cropping.
    if (auto* button = qobject_cast<QAbstractButton*>(
            findWidget(kept.cropType == 2 ? ClassicFormatRole : OriginalFormatRole)))
        button->setChecked(true);
}

void ETFotoModeController::clickCropButton(ETRole role)
{
    if (auto* button = qobject_cast<QAbstractButton*>(findWidget(role)))
        button->click();
}

void ETFotoModeController::setOrderListView(ETOrderListView* view)
{
    m_orderListView = view;
}

ETOrderListView* ETFotoModeController::orderListView() const
{
    return m_orderListView;
}

void ETFotoModeController::setProductListModel(ETProductListModel* model)
{
    m_productListModel = model;
}

ETProductListModel* ETFotoModeController::productListModel() const
{
    return m_productListModel;
}

ETOrderListModel* ETFotoModeController::orderListModel() const
{
    return m_orderListView ? qobject_cast<ETOrderListModel*>(m_orderListView->model()) : nullptr;
}

QList<ETOrderItem*> ETFotoModeController::markedOrderItems() const
{
    ETOrderListModel* lines = orderListModel();
    if (!lines)
        return {};
    const QItemSelectionModel* selection = m_orderListView->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedIndexes() : QModelIndexList();
    return selected.isEmpty() ? QList<ETOrderItem*>() : lines->orderItems(selected);
}

QList<ETOrderItem*> ETFotoModeController::selectedOrderItems() const
{
    ETOrderListModel* lines = orderListModel();
    if (!lines)
        return {};
    const QList<ETOrderItem*> marked = markedOrderItems();
    if (!marked.isEmpty())
        return marked;
    return lines->order() ? lines->order()->orderItems() : QList<ETOrderItem*>();
}

bool ETFotoModeController::isCurrentMode() const
{
    return ETApplicationControl::instance()->currentModeID() == ProgramModeFoto;
}

void ETFotoModeController::activate()
{
    if (ETConfigEditor::instance()->showFotoModeEnterDialog()
        && !ETAppearanceConfig::instance()->isWhiteLabelAssistant()) {
        // A window of the main window: it stays in front of it, where a
        // window of its own could fall behind the main window and wait there
        // unseen, holding the program.
        QStackedWidget* pages = ETApplicationControl::instance()->modeStack();
        QWidget* mainWindow = pages ? pages->window() : nullptr;
        ETFotoModeEnterDialog dialog(mainWindow);
        dialog.adjustSize();
        if (mainWindow)
            dialog.move(mainWindow->x() + qRound((mainWindow->width() - dialog.width()) / 2.0), mainWindow->y() + 50);
        ETRequesterAnswerSource::current()->execDialog(&dialog);
    }
    ETActionRegistry* actions = ETActionRegistry::instance();
    actions->setEnabled(FotoModeAssistantAction, true);
    actions->updateTexts(FotoModeAssistantAction);
    if (m_order) {
        setCurrentProduct(ETProductRegistry::instance()->defaultProductForGroup(m_productGroup));
        showSelectedLinesInBar();
        updateTotalImagesText();
    }
    updateRemoveActions();
}

void ETFotoModeController::showSelectedLinesInBar()
{
    updateRemoveActions();
    const QList<ETOrderItem*> marked = markedOrderItems();
    // Of several lines the one clicked last, whose values the user sees
    // change first.
    ETOrderItem* line = nullptr;
    if (!marked.isEmpty()) {
        ETOrderListModel* lines = orderListModel();
        ETOrderItem* current = lines && m_orderListView ? lines->orderItem(m_orderListView->currentIndex()) : nullptr;
        line = marked.contains(current) ? current : marked.first();
    }
    if (auto* amount = qobject_cast<QSpinBox*>(findWidget(AmountRole))) {
        // Shown only: a changed amount box sets the lines' amounts.
        const QSignalBlocker quiet(amount);
        amount->setValue(line ? line->amount() : m_currentAmount);
    }
    ETProductAbstract* product = line ? line->product() : m_currentProduct;
    if (auto* box = qobject_cast<QComboBox*>(findWidget(FormatRole)); box && m_productListModel && product) {
        const int row = m_productListModel->indexOf(product);
        if (row >= 0) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(row);
        }
    }
    const ETCropType cropType = line ? line->cropping() : m_currentCropType;
    if (line) {
        // What the bar shows is what new prints get: a picture added now
        // takes the shown print's values, not those of the print changed
        // before.
        m_currentAmount = line->amount();
        if (product && m_productListModel && m_productListModel->indexOf(product) >= 0)
            m_currentProduct = product;
        m_currentCropType = cropType;
    }
    // Checked, not clicked: a click gives the lines the cropping.
    if (auto* button = qobject_cast<QAbstractButton*>(
            findWidget(cropType == 2 ? ClassicFormatRole : OriginalFormatRole)))
        button->setChecked(true);
    // Without a selection its click reaches every line: ticked while they
    // are all optimised.
    const QList<ETOrderItem*> reached = line ? QList<ETOrderItem*>{line} : selectedOrderItems();
    if (auto* optimisation = qobject_cast<QAbstractButton*>(findWidget(OptimisationRole)); optimisation && !reached.isEmpty())
        optimisation->setChecked(std::all_of(reached.cbegin(), reached.cend(),
                                             [](const ETOrderItem* each) { return each->isOptimizationEnabled(); }));
}

void ETFotoModeController::showCurrentProductInFormatBox()
{
    if (!m_productListModel || !m_currentProduct)
        return;
    const int row = m_productListModel->indexOf(m_currentProduct);
    if (auto* box = qobject_cast<QComboBox*>(findWidget(FormatRole)); box && row >= 0)
        box->setCurrentIndex(row);
}

void ETFotoModeController::startAssistant()
{
    ETAutoPhotoAssistant assistant(this);
    assistant.start();
}

void ETFotoModeController::removeCurrentlySelected()
{
    ETOrderListModel* lines = orderListModel();
    if (!lines || !m_orderListView->selectionModel())
        return;
    const QModelIndexList selected = m_orderListView->selectionModel()->selectedIndexes();
    const QList<ETOrderItem*> marked = markedOrderItems();
    if (marked.isEmpty())
        return;
    // Nothing brings a removed print back: asked first.
    if (!ETRequesterController::instance()->askRemoveMarkedPictures(int(marked.size()), false))
        return;
    int firstRow = lines->rowCount();
    for (const QModelIndex& index : selected)
        firstRow = qMin(firstRow, index.row());
    m_orderListView->removeSelectedOrderItems();
    if (lines->rowCount() > 0) {
        // The print that took the first removed one's place (or the last)
        // is selected: the bar shows a print of the list, not the removed
        // one's values.
        const QModelIndex next = lines->index(qMin(firstRow, lines->rowCount() - 1), 0);
        m_orderListView->selectionModel()->select(next, QItemSelectionModel::ClearAndSelect);
    } else {
        // No print left: new ones start afresh, as in a new order.
        m_lineDefaults.remove(m_productGroup);
        restoreLineDefaults(m_productGroup);
        if (m_order)
            setCurrentProduct(ETProductRegistry::instance()->defaultProductForGroup(m_productGroup));
    }
    showSelectedLinesInBar();
}

void ETFotoModeController::updateRemoveActions()
{
    if (!isCurrentMode())
        return;
    // The menu's "Löschen" (with its key) and the remove button act on the
    // marked prints: available exactly while some are marked.
    const bool marked = !markedOrderItems().isEmpty();
    ETActionRegistry* actions = ETActionRegistry::instance();
    actions->setEnabled(MenuDeleteAction, marked);
    actions->setEnabled(RemoveMarkedAction, marked);
}

void ETFotoModeController::addList(const ETOrderableItemList& items)
{
    ETOrderListModel* lines = orderListModel();
    if (!lines)
        return;
    ETImageList pictures;
    for (ETOrderableItem* item : items) {
        if (auto* picture = qobject_cast<ETImage*>(item))
            pictures.append(picture);
    }
    lines->addImages(pictures);
}

void ETFotoModeController::userChangedCurrentAmount(int amount)
{
    m_currentAmount = amount;
    if (ETOrderListModel* lines = orderListModel())
        lines->setAmount(selectedOrderItems(), amount);
}

void ETFotoModeController::userChangedCropping(int cropping)
{
    ETOrderListModel* lines = orderListModel();
    if (!lines)
        return;
    m_currentCropType = cropping;
    lines->setCropping(selectedOrderItems(), cropping);
}

void ETFotoModeController::userChangedCurrentProduct(const QString& productName)
{
    if (!m_order)
        return;
    ETProductAbstract* product = ETProductRegistry::instance()->productByName(productName, m_productGroup);
    if (!product) {
        // Such a line could not be priced: everything stays as it was.
        qWarning().noquote() << QStringLiteral("ETFotoModeController::userChangedCurrentProduct: Produkt %1 nicht "
                                               "gefunden")
                                    .arg(productName);
        showCurrentProductInFormatBox();
        return;
    }
    m_currentProduct = product;
    if (ETOrderListModel* lines = orderListModel())
        lines->setProduct(selectedOrderItems(), product);
}

void ETFotoModeController::setCurrentProduct(ETProductAbstract* product)
{
    m_currentProduct = product;
}

void ETFotoModeController::changeOptimisationInSelectedItems(bool on)
{
    if (!orderListModel())
        return;
    for (ETOrderItem* line : selectedOrderItems())
        line->setEnableOptimization(on);
}

void ETFotoModeController::updateTotalImagesText()
{
    if (!m_order)
        return;
    setEnabled(IndexCaptionRole, m_order->hasSmallFormat());
    const ETAPMBill bill(m_order.data());
    const int prints = bill.totalQuantity();
    QString text;
    if (prints == 0)
        text = tr("Gesamt: -");
    else if (ETOrderGroup::instance()->showPrices())
        text = (prints == 1 ? tr("<qt><b>Gesamt: %1 Abzug, %2</b></qt>") : tr("<qt><b>Gesamt: %1 Abzüge, %2</b></qt>"))
                   .arg(QString::number(prints),
                        ETCurrencyConfig::instance()->formatPrice(bill.positionsTotal(), true));
    else
        text = (prints == 1 ? tr("<qt><b>Gesamt: %1 Abzug</b></qt>") : tr("<qt><b>Gesamt: %1 Abzüge</b></qt>"))
                   .arg(prints);
    m_totalImagesText = text;
    emit totalImagesTextChanged(text);
}

void ETFotoModeController::forgetPage()
{
    for (ETRole role : {OptimisationRole, OriginalFormatRole, ClassicFormatRole, FormatRole, AmountRole,
                        IndexCaptionRole, NotStandardPrintsRole, PremiumPrintsRole})
        group(role).clear();
}
