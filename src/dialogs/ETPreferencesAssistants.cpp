/*
 * Builds an options page whose check boxes depend on the product types on offer, and exchanges
 * their states with the shared config editor. The constructor decides once which boxes exist; a
 * box that was not made stays a null pointer. readSettings() and writeSettings() rely on that and
 * pass over null boxes, so the editor's value for an option not shown is left as it is.
 */
#include "ETPreferencesAssistants.h"

#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

ETPreferencesAssistants::ETPreferencesAssistants(QWidget* parent)
    : ETPreferencesTab(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);

    const bool books = offersProductType(8);
    const bool premiumPrints = offersProductType(1);
    QWidget* content = nullptr;
    // The plain empty widget fills the grid cell in place of a group box with a title and nothing
    // in it. All three pointers stay null on this path, even if products are on offer.
    if (ETAppearanceConfig::instance()->isWhiteLabelAssistant() || (!books && !premiumPrints)) {
        content = new QWidget(this);
    } else {
        auto* group = new QGroupBox(tr("Automatische Auswahl"), this);
        auto* box = new QVBoxLayout(group);
        box->setContentsMargins(5, 5, 5, 5);
        box->setSpacing(5);
        // Both book options come and go together; the prints option is independent, so a page may
        // show one, two or three boxes.
        if (books) {
            m_startWithBook = new QCheckBox(tr("Assistent bei Fotobüchern automatisch starten"), group);
            box->addWidget(m_startWithBook);
            m_startOnHelp = new QCheckBox(tr("Assistent auf Hilfeseite starten"), group);
            box->addWidget(m_startOnHelp);
        }
        if (premiumPrints) {
            m_printsChoice = new QCheckBox(tr("Assistentenauswahl bei Bildern anzeigen"), group);
            box->addWidget(m_printsChoice);
        }
        content = group;
    }
    grid->addWidget(content, 0, 0);
    grid->setRowStretch(1, 1);
}

ETPreferencesAssistants::~ETPreferencesAssistants() = default;

void ETPreferencesAssistants::readSettings()
{
    ETConfigEditor* editor = ETConfigEditor::instance();
    // Each pointer is tested by itself, since an edition may have the book boxes without the
    // prints box or the other way round.
    if (m_startWithBook)
        m_startWithBook->setChecked(editor->enableAssistant());
    if (m_startOnHelp)
        m_startOnHelp->setChecked(editor->autoBookWizardStartOnHelp());
    if (m_printsChoice)
        m_printsChoice->setChecked(editor->showFotoModeEnterDialog());
}

void ETPreferencesAssistants::writeSettings()
{
    ETConfigEditor* editor = ETConfigEditor::instance();
    if (m_startWithBook)
        editor->setEnableAssistant(m_startWithBook->isChecked());
    if (m_startOnHelp)
        editor->setAutoBookWizardStartOnHelp(m_startOnHelp->isChecked());
    if (m_printsChoice)
        editor->setShowFotoModeEnterDialog(m_printsChoice->isChecked());
    // Also called when the page has no boxes; then nothing was set here beforehand.
    editor->save();
}
