#include "ETDecorationSelectionController.h"

#include <QStandardItemModel>

ETDecorationSelectionController::ETDecorationSelectionController(QObject* parent)
    : QObject(parent)
    , m_model(new QStandardItemModel(this))
{
}

ETDecorationSelectionController::~ETDecorationSelectionController() = default;

void ETDecorationSelectionController::setAvailableCategories(const ETThematicCategorySet& categories,
                                                             const ETThematicCategory& current)
{
    m_available = categories;
    emit availableCategoriesChanged(categories, current);
}

void ETDecorationSelectionController::setDownloadMoreEnabled(bool enabled)
{
    emit enableDownloadMore(enabled);
}

void ETDecorationSelectionController::setSelectedCategories(const ETThematicCategorySet& categories)
{
    m_selected = categories;
}

void ETDecorationSelectionController::downloadMore()
{
    ++m_downloadRequests;
}

void ETDecorationSelectionController::setTheme(const ETTheme& theme)
{
    m_theme = theme;
}
