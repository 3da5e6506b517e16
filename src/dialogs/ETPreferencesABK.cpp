/*
 * Builds an options page with red-eye handling above the automatic picture correction, and carries
 * three values between its controls and the shared config editor. readSettings() fills the
 * controls from the editor; writeSettings() takes the opposite way and then has the editor save.
 * The two combo boxes exchange their values through a pair of conversion helpers, so the position
 * of an entry, not its text, decides what is stored.
 */
#include "ETPreferencesABK.h"

#include "ETConfigEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

ETPreferencesABK::ETPreferencesABK(QWidget* parent)
    : ETPreferencesTab(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);

    auto* redEyeGroup = new QGroupBox(tr("Rote Augen Korrektur bei Bildern mit Blitzlicht"), this);
    auto* redEyeBox = new QVBoxLayout(redEyeGroup);
    redEyeBox->setContentsMargins(5, 5, 5, 5);
    redEyeBox->setSpacing(5);
    redEyeBox->addWidget(new QLabel(tr("Was soll geschehen:"), redEyeGroup));
    m_redEye = new QComboBox(redEyeGroup);
    // The order matters, because only the index is converted and stored: ask, always, never.
    // Moving an entry would change the meaning of stored answers.
    m_redEye->addItems({tr("Nachfragen bei jedem Bild"), tr("Rote Augen immer automatisch korrigieren"),
                        tr("Rote Augen nie automatisch korrigieren")});
    redEyeBox->addWidget(m_redEye);
    redEyeBox->addStretch();

    auto* correctionGroup = new QGroupBox(tr("Automatische Bildkorrektur (ABK)"), this);
    auto* correctionGrid = new QGridLayout(correctionGroup);
    correctionGrid->setContentsMargins(5, 5, 5, 5);
    correctionGrid->setSpacing(5);
    // The empty third column takes the spare width, which keeps the label and the combo box in row
    // 2 together on the left; the check box and the explanation span all three columns.
    correctionGrid->setColumnStretch(2, 1);
    m_correction = new QCheckBox(tr("Automatische Bildoptimierung des Labors anwenden."), correctionGroup);
    correctionGrid->addWidget(m_correction, 0, 0, 1, 3);
    auto* explanation = new QLabel(tr("Dieser Vorgang verbessert die Qualität Ihrer Bilder. Sie sollten sie "
                                      "ausschalten, wenn Sie Ihre Bilder selbst bearbeitet haben."),
                                   correctionGroup);
    explanation->setWordWrap(true);
    correctionGrid->addWidget(explanation, 1, 0, 1, 3);
    correctionGrid->addWidget(
        new QLabel(tr("Falls ein Bild mit einem Bildbearbeitungsprogramm bearbeitet wurde:"), correctionGroup), 2, 0);
    m_editedPicture = new QComboBox(correctionGroup);
    // Same order as the red-eye choice (ask, on, off), since both combo boxes use the same
    // conversion.
    m_editedPicture->addItems({tr("Nachfragen bei jedem Bild"), tr("ABK einschalten"), tr("ABK ausschalten")});
    correctionGrid->addWidget(m_editedPicture, 2, 1);

    grid->addWidget(redEyeGroup, 0, 0);
    grid->addWidget(correctionGroup, 1, 0);
    // The row below both groups takes the spare height, so they stay at the top.
    grid->setRowStretch(2, 1);
}

ETPreferencesABK::~ETPreferencesABK() = default;

// Must use the inverse of the conversion in writeSettings(); otherwise opening and storing the
// page unchanged would alter the answers.
void ETPreferencesABK::readSettings()
{
    ETConfigEditor* editor = ETConfigEditor::instance();
    m_correction->setChecked(editor->defaultOptimization());
    m_editedPicture->setCurrentIndex(choiceToComboIndex(editor->switchOfABKForPhotoShop()));
    m_redEye->setCurrentIndex(choiceToComboIndex(editor->removeRedEye()));
}

// All three values are handed over before save(), so one call covers them.
void ETPreferencesABK::writeSettings()
{
    ETConfigEditor* editor = ETConfigEditor::instance();
    editor->setDefaultOptimization(m_correction->isChecked());
    editor->setSwitchOfABKForPhotoShop(comboIndexToChoice(m_editedPicture->currentIndex()));
    editor->setRemoveRedEye(comboIndexToChoice(m_redEye->currentIndex()));
    // Stored here, whichever page comes next.
    editor->save();
}
