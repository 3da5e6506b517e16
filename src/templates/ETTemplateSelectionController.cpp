/*
 * Holds the state the template choosers share: setters and slots record what panels and views
 * send, and getters read it back. Among the setters only setAvailableCategories() also sends its
 * values on, as a signal. The current index has two sources, a selection model's change and an
 * activation, and the later one wins. View and box sit in QPointers, so they read as null once
 * deleted elsewhere.
 */
#include "ETTemplateSelectionController.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QStandardItemModel>

ETTemplateSelectionController::ETTemplateSelectionController(QObject* parent)
    : QObject(parent)
    , m_model(new QStandardItemModel(this))
{
}

ETTemplateSelectionController::~ETTemplateSelectionController() = default;

void ETTemplateSelectionController::setListView(QAbstractItemView* view)
{
    m_view = view;
    // Null only clears the kept pointer; a view set earlier goes on showing the model.
    if (view)
        view->setModel(m_model);
}

void ETTemplateSelectionController::setSelectionModel(QItemSelectionModel* selection)
{
    // Call this after setListView(): setModel() gives a view a new selection model, so one fetched
    // earlier would no longer report its changes.
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { m_current = current; });
}

void ETTemplateSelectionController::setComboBox(QComboBox* box)
{
    // Null signal and slot drop every connection from the old box to this controller, a subclass's
    // included; otherwise that box could still change the sub-category.
    if (m_comboBox)
        disconnect(m_comboBox, nullptr, this, nullptr);
    m_comboBox = box;
    // textActivated comes from a user's choice, not from setCurrentIndex(), so the sub-category
    // keeps its value when code moves the box.
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETTemplateSelectionController::activeSubCategoryChanged);
}

void ETTemplateSelectionController::setAvailableCategories(const ETThematicCategorySet& categories,
                                                           const ETThematicCategory& current)
{
    // Stored before the signal, so a slot calling availableCategories() sees the new set; current
    // is passed on but not kept.
    m_available = categories;
    emit availableCategoriesChanged(categories, current);
}

void ETTemplateSelectionController::setTemplateOnLeftPage() {}
void ETTemplateSelectionController::setTemplateOnRightPage() {}
void ETTemplateSelectionController::setTemplateOnTopPage() {}
void ETTemplateSelectionController::setTemplateOnBottomPage() {}
void ETTemplateSelectionController::setTemplateOnBothPages() {}
void ETTemplateSelectionController::setTemplateOnAllPages() {}

void ETTemplateSelectionController::activated(const QModelIndex& index)
{
    m_current = index;
    ++m_activations;
}

void ETTemplateSelectionController::setProductType(const ETProductType& type)
{
    m_productType = type;
}

void ETTemplateSelectionController::setTheme(const ETTheme& theme)
{
    m_theme = theme;
}

void ETTemplateSelectionController::setSelectedCategories(const ETThematicCategorySet& categories)
{
    m_selected = categories;
}

void ETTemplateSelectionController::downloadMore()
{
    ++m_downloadRequests;
}

void ETTemplateSelectionController::activeSubCategoryChanged(const QString& subCategory)
{
    m_subCategory = subCategory;
}
