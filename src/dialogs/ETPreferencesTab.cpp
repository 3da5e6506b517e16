/*
 * Supplies defaults that do nothing, so that an options page overrides only the steps it needs,
 * and helpers the pages share for building and filling their controls. The helpers keep no state
 * of their own.
 */
#include "ETPreferencesTab.h"

#include "ETFactory.h"
#include "ETKeyAccountManager.h"
#include "ETRequesterController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ETPreferencesTab::ETPreferencesTab(QWidget* parent)
    : QWidget(parent)
{
}

ETPreferencesTab::~ETPreferencesTab() = default;

bool ETPreferencesTab::checkSettings()
{
    return true;
}

void ETPreferencesTab::writeSettings() {}

void ETPreferencesTab::applySettings()
{
}

void ETPreferencesTab::readSettings() {}

void ETPreferencesTab::setContent(QWidget* content)
{
    // A widget accepts no second layout while it has one, so the old one goes first; deleting null
    // is harmless on the first call. Widgets in the old layout are not deleted with it.
    delete layout();
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 10);
    box->addWidget(content);
}

bool ETPreferencesTab::offersProductType(int productTypeFlag)
{
    return ETKeyAccountManager::instance()->keyAccountForProductType(productTypeFlag) != 0;
}

// The -1 of a combo box without a selection also becomes 0.
int ETPreferencesTab::comboIndexToChoice(int index)
{
    return index == 1 || index == 2 ? index : 0;
}

int ETPreferencesTab::choiceToComboIndex(int choice)
{
    return choice == 1 || choice == 2 ? choice : 0;
}

QLabel* ETPreferencesTab::createRichLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<qt>") + text + QStringLiteral("</qt>"), parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* ETPreferencesTab::createBrowseButton(QWidget* parent)
{
    ETFactory factory(nullptr);
    return factory.createPushButton(tr("Durchsuchen"), parent);
}

void ETPreferencesTab::chooseFolderFor(QLineEdit* field, const QString& caption)
{
    const QString folder = ETRequesterController::getExistingDirectory(field->text(), true, caption, this);
    // An empty answer counts as cancelled, so this never clears the field.
    if (!folder.isEmpty())
        field->setText(folder);
}
