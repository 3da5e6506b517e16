/*
 * Links the category box to the filter of the contents list. A choice in the box runs through
 * changeThemeContentCategory() and the themeContentCategoryChanged() signal to the list model, so
 * both setters have to be called before a choice has an effect.
 */
#include "ETAutoBookDialogController.h"

#include "ETTemplateListModel.h"
#include "ETTemplateRegistry.h"

#include <QComboBox>

namespace {
// Theme contents are pages of the normal page type.
constexpr uint ETDialogControllerContentPageType = 16;
} // namespace

ETAutoBookDialogController::ETAutoBookDialogController(QObject* parent)
    : QObject(parent)
{
}

QStringList ETAutoBookDialogController::categories()
{
    const QSet<QString> found = ETTemplateRegistry::instance()->themeContentSubcategories(ETDialogControllerContentPageType);
    QStringList sorted(found.cbegin(), found.cend());
    sorted.sort();
    return sorted;
}

void ETAutoBookDialogController::setTemplateListModel(ETTemplateListModel* model)
{
    m_model = model;
    connect(this, &ETAutoBookDialogController::themeContentCategoryChanged, model,
            &ETTemplateListModel::setSubCategoryFilter);
}

void ETAutoBookDialogController::setComboBox(QComboBox* box)
{
    m_comboBox = box;
    fillThemeCategoryComboBox();
    connect(box, &QComboBox::currentTextChanged, this, &ETAutoBookDialogController::changeThemeContentCategory);
}

void ETAutoBookDialogController::changeThemeContentCategory(QString text)
{
    // The entry for showing everything is passed on as an empty category; the comparison relies on
    // the same translation as in the filling.
    emit themeContentCategoryChanged(text == tr("Alles anzeigen...") ? QString() : text);
}

void ETAutoBookDialogController::fillThemeCategoryComboBox()
{
    if (!m_comboBox)
        return;
    // Refilling would otherwise count as a choice and change the filter.
    const QSignalBlocker quiet(m_comboBox);
    m_comboBox->clear();
    m_comboBox->addItem(tr("Alles anzeigen..."));
    const QStringList found = categories();
    if (found.size() < 2)
        return;
    m_comboBox->addItems(found);
}
