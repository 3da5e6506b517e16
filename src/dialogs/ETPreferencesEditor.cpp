/*
 * Fills the page for picture insertion, help grid and further aids and moves its values to and
 * from the editor group. The constructor decides which controls exist: insertion choices depend on
 * the product kinds offered, the spell-check box on the application config. readSettings and
 * writeSettings mirror each other and test the optional controls for null, so a control that was
 * not built leaves its stored value untouched. enableGridControls ties the grid details to the
 * grid box, both on a click and after a reading.
 */
#include "ETPreferencesEditor.h"

#include "ETApplicationConfig.h"
#include "ETConfigEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

ETPreferencesEditor::ETPreferencesEditor(QWidget* parent)
    : ETPreferencesTab(parent)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(5, 5, 5, 5);
    page->setSpacing(5);

    auto* insertionGroup = new QGroupBox(tr("Verhalten beim Einfügen von Bildern"), this);
    auto* insertionGrid = new QGridLayout(insertionGroup);
    insertionGrid->setContentsMargins(5, 5, 5, 5);
    insertionGrid->setSpacing(5);
    // The flag is the question put to offersProductType and also the key in m_insertion;
    // readSettings and writeSettings look the choices up by the same 8, 4 and 2.
    const struct
    {
        int flag;
        QString label;
        int row;
    } kinds[] = {{8, tr("Fotobücher"), 2}, {4, tr("Kalender"), 3}, {2, tr("Andere"), 4}};
    // Rows are fixed per kind, so the others keep their places when one is skipped: without
    // calendars, rows 2 and 4 are filled.
    for (const auto& kind : kinds) {
        if (!offersProductType(kind.flag))
            continue;
        insertionGrid->addWidget(new QLabel(kind.label + QStringLiteral(" :"), insertionGroup), kind.row, 0);
        auto* choice = new QComboBox(insertionGroup);
        // The order carries meaning: index 0 keeps the frame and index 1 changes it, and reading
        // and writing turn the index into a bool and back.
        choice->addItems({tr("Rahmengröße beibehalten und die Mitte des Bildes ausschneiden"),
                          tr("Layoutrahmen verändern, so dass das Bild den Rahmen optimal füllt")});
        insertionGrid->addWidget(choice, kind.row, 1);
        m_insertion.insert(kind.flag, choice);
    }
    insertionGrid->setRowStretch(5, 1);
    page->addWidget(insertionGroup);

    auto* gridGroup = new QGroupBox(tr("Hilfsraster"), this);
    auto* gridGrid = new QGridLayout(gridGroup);
    gridGrid->setContentsMargins(5, 5, 5, 5);
    gridGrid->setSpacing(5);
    // Column 0 is an indent: the main box starts in it, the controls that depend on it start in
    // column 1.
    gridGrid->setColumnMinimumWidth(0, 20);
    gridGrid->setColumnStretch(6, 1);
    m_grid = new QCheckBox(tr("Hilfsraster einschalten"), gridGroup);
    gridGrid->addWidget(m_grid, 0, 0, 1, 4);
    m_snap = new QCheckBox(tr("Objekte am Raster fangen"), gridGroup);
    gridGrid->addWidget(m_snap, 1, 1, 1, 3);
    m_spacingLabel = new QLabel(tr("Abstand:"), gridGroup);
    gridGrid->addWidget(m_spacingLabel, 2, 1);
    m_spacing = new QSpinBox(gridGroup);
    // The range also limits what gets stored: a stored 0 would show as 1, and the next OK would
    // write 1.
    m_spacing->setRange(1, 50);
    m_spacing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    gridGrid->addWidget(m_spacing, 2, 2);
    m_unitLabel = new QLabel(tr("mm"), gridGroup);
    gridGrid->addWidget(m_unitLabel, 2, 3);
    connect(m_grid, &QCheckBox::toggled, this, &ETPreferencesEditor::enableGridControls);
    page->addWidget(gridGroup);

    auto* aidsGroup = new QGroupBox(tr("Weitere Hilfen"), this);
    auto* aidsBox = new QVBoxLayout(aidsGroup);
    aidsBox->setContentsMargins(5, 5, 5, 5);
    aidsBox->setSpacing(5);
    // When this is off, m_spellCheck stays null.
    if (ETApplicationConfig::instance()->hunspellEnabled()) {
        m_spellCheck = new QCheckBox(tr("Rechtschreibung während der Eingabe prüfen"), aidsGroup);
        aidsBox->addWidget(m_spellCheck);
    }
    m_positioningAid =
        new QCheckBox(tr("Erweiterte Positionsangaben beim Verschieben von Rahmen anzeigen"), aidsGroup);
    aidsBox->addWidget(m_positioningAid);
    aidsBox->addSpacing(10);
    auto* catcherLabel =
        new QLabel(tr("Bilder automatisch positionieren, wenn sie zu nah am Rand stehen?"), aidsGroup);
    catcherLabel->setWordWrap(true);
    aidsBox->addWidget(catcherLabel);
    m_objectCatcher = new QComboBox(aidsGroup);
    // The positions are tied to choiceToComboIndex and comboIndexToChoice, which translate between
    // index and stored option; reordering the texts alone would change the meaning of stored
    // answers.
    m_objectCatcher->addItems(
        {tr("Jedesmal nachfragen"), tr("Ja, Bilder am Rand einfangen"), tr("Nein, keine Aktion vornehmen")});
    aidsBox->addWidget(m_objectCatcher);
    page->addWidget(aidsGroup);

    page->addStretch();
}

ETPreferencesEditor::~ETPreferencesEditor() = default;

// Only greys the controls out. Their values stay, and writeSettings stores snapping and spacing
// even while the grid is off.
void ETPreferencesEditor::enableGridControls(bool on)
{
    m_snap->setEnabled(on);
    m_spacingLabel->setEnabled(on);
    m_spacing->setEnabled(on);
    m_unitLabel->setEnabled(on);
}

void ETPreferencesEditor::readSettings()
{
    ETConfigEditor* editor = ETConfigEditor::instance();
    m_grid->setChecked(editor->helplinesInEditor());
    // toggled comes only when the box changes. On a first opening with the grid off, the box is
    // already unchecked, no signal arrives, and without this call the dependent controls would
    // stay enabled.
    enableGridControls(m_grid->isChecked());
    m_snap->setChecked(editor->snapToGrid());
    m_spacing->setValue(editor->gridSpacing());
    m_positioningAid->setChecked(editor->showPositioningAid());
    if (m_spellCheck)
        m_spellCheck->setChecked(editor->spellChecker());
    // value returns null for a kind that got no choice, so its setting is passed over.
    if (QComboBox* books = m_insertion.value(8))
        books->setCurrentIndex(editor->adjustBoxesToFotosInEditor() ? 1 : 0);
    if (QComboBox* calendars = m_insertion.value(4))
        calendars->setCurrentIndex(editor->adjustBoxesToCalendarInEditor() ? 1 : 0);
    if (QComboBox* others = m_insertion.value(2))
        others->setCurrentIndex(editor->adjustBoxesToGiftsInEditor() ? 1 : 0);
    m_objectCatcher->setCurrentIndex(choiceToComboIndex(editor->objectCatcherOption()));
}

void ETPreferencesEditor::writeSettings()
{
    ETConfigEditor* editor = ETConfigEditor::instance();
    editor->setHelplinesInEditor(m_grid->isChecked());
    editor->setSnapToGrid(m_snap->isChecked());
    editor->setGridSpacing(m_spacing->value());
    editor->setShowPositioningAid(m_positioningAid->isChecked());
    // Without the box the stored spell-check value is kept as it was.
    if (m_spellCheck)
        editor->setSpellChecker(m_spellCheck->isChecked());
    // Index 1 stores true; index 0 stores false.
    if (QComboBox* books = m_insertion.value(8))
        editor->setAdjustBoxesToFotosInEditor(books->currentIndex() == 1);
    if (QComboBox* calendars = m_insertion.value(4))
        editor->setAdjustBoxesToCalendarInEditor(calendars->currentIndex() == 1);
    if (QComboBox* others = m_insertion.value(2))
        editor->setAdjustBoxesToGiftsInEditor(others->currentIndex() == 1);
    editor->setObjectCatcherOption(comboIndexToChoice(m_objectCatcher->currentIndex()));
    // One save after the last setter. The editor group is shared, so this also stores what pages
    // with a lower tab id have set in it before.
    editor->save();
}
