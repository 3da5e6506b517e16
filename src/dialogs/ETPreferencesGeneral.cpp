/*
 * Fills the page for the data folder, the recovery saving and the start-up options, and moves its
 * values to and from the general group. readSettings remembers both folder texts and whether
 * recovery saving was on; checkSettings uses them to test only what the user changed, and
 * writeSettings uses the old data folder to notice a new one. A folder is tested by really
 * creating it and opening a file in it. When the switch or the interval of the recovery saving
 * changed, the running background saving is told after everything is stored.
 */
#include "ETPreferencesGeneral.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETRequesterController.h"
#include "ETSaveInBackground.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

ETPreferencesGeneral::ETPreferencesGeneral(QWidget* parent)
    : ETPreferencesTab(parent)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(5, 5, 5, 5);
    page->setSpacing(5);

    auto* dataGroup = new QGroupBox(tr("Temporäre Dateien"), this);
    auto* dataGrid = new QGridLayout(dataGroup);
    dataGrid->setContentsMargins(5, 5, 5, 5);
    dataGrid->setSpacing(5);
    dataGrid->addWidget(createRichLabel(tr("Wählen Sie das Verzeichnis, in dem dieses Programm seine temporären "
                                           "Daten, Fotobücher etc. speichern soll:"),
                                        dataGroup),
                        0, 0, 1, 2);
    m_dataFolder = new QLineEdit(dataGroup);
    dataGrid->addWidget(m_dataFolder, 1, 0);
    m_dataFolderBrowse = createBrowseButton(dataGroup);
    dataGrid->addWidget(m_dataFolderBrowse, 1, 1);
    connect(m_dataFolderBrowse, &QPushButton::clicked, this, &ETPreferencesGeneral::browse);
    // The program's temporary files stay in its own folder that only the
    // user can read, whatever is chosen here: the user is told so instead
    // of looking for them in vain.
    dataGrid->addWidget(createRichLabel(tr("Fotobücher und andere Projekte werden zum Speichern zuerst in diesem "
                                           "Verzeichnis angeboten. Temporäre Dateien legt das Programm zu Ihrem "
                                           "Schutz immer in einem eigenen, nur für Sie lesbaren Ordner ab."),
                                        dataGroup),
                        2, 0, 1, 2);
    page->addWidget(dataGroup);

    auto* recoveryGroup = new QGroupBox(tr("Speichern von AutoWiederherstellungsinfo"), this);
    auto* recoveryGrid = new QGridLayout(recoveryGroup);
    recoveryGrid->setSpacing(4);
    recoveryGrid->setContentsMargins(4, 4, 4, 4);
    recoveryGrid->setColumnStretch(4, 1);
    m_saveInBackground = new QCheckBox(tr("Aktivieren alle"), recoveryGroup);
    recoveryGrid->addWidget(m_saveInBackground, 1, 0);
    m_interval = new QSpinBox(recoveryGroup);
    // The spin box clamps to this range: a stored 0 would show as 1 and a stored 120 as 99, and OK
    // writes back what is shown.
    m_interval->setRange(1, 99);
    m_interval->setSingleStep(1);
    // Starting values that hold until the first readSettings replaces them.
    m_interval->setValue(15);
    m_interval->setEnabled(false);
    recoveryGrid->addWidget(m_interval, 1, 1);
    recoveryGrid->addWidget(new QLabel(tr("Minuten"), recoveryGroup), 1, 2);
    m_recoveryFolder = new QLineEdit(recoveryGroup);
    recoveryGrid->addWidget(m_recoveryFolder, 2, 0, 1, 4);
    m_recoveryFolderBrowse = createBrowseButton(recoveryGroup);
    recoveryGrid->addWidget(m_recoveryFolderBrowse, 2, 4);
    connect(m_recoveryFolderBrowse, &QPushButton::clicked, this, &ETPreferencesGeneral::browseSaveInBackround);
    // The signal keeps interval and folder in step with the box on a click; readSettings calls the
    // same slot directly.
    connect(m_saveInBackground, &QCheckBox::stateChanged, this, &ETPreferencesGeneral::stateChangedSaveBackround);
    page->addWidget(recoveryGroup);

    auto* startGroup = new QGroupBox(tr("Verhalten bei Programmstart"), this);
    auto* startGrid = new QGridLayout(startGroup);
    startGrid->setContentsMargins(5, 5, 5, 5);
    startGrid->setSpacing(5);
    m_updateCheck = new QCheckBox(tr("Automatische Suche nach Updates"), startGroup);
    startGrid->addWidget(m_updateCheck, 0, 0);
    m_tipOfTheDay = new QCheckBox(tr("Tipp des Tages anzeigen"), startGroup);
    // Hidden where the edition shows no tips; read and written all the same.
    if (ETApplicationConfig::instance()->showTipOfTheDay())
        startGrid->addWidget(m_tipOfTheDay, 1, 0);
    else
        m_tipOfTheDay->hide();
    page->addWidget(startGroup);
    page->addStretch();

    // Built disabled, as the unchecked box says.
    stateChangedSaveBackround(Qt::Unchecked);
}

ETPreferencesGeneral::~ETPreferencesGeneral() = default;

void ETPreferencesGeneral::browse()
{
    chooseFolderFor(m_dataFolder, tr("Verzeichnis für die Daten der Applikation"));
}

void ETPreferencesGeneral::browseSaveInBackround()
{
    chooseFolderFor(m_recoveryFolder, tr("Verzeichnis, in dem Ihre Daten zwischengespeichert werden"));
}

void ETPreferencesGeneral::stateChangedSaveBackround(int state)
{
    // Disabling leaves the values in place, and writeSettings stores interval and folder even
    // while the saving is off.
    const bool on = state == Qt::Checked;
    m_interval->setEnabled(on);
    m_recoveryFolder->setEnabled(on);
    m_recoveryFolderBrowse->setEnabled(on);
}

// Answers whether the program can use the folder by trying it out, and warns if not. mkpath also
// creates missing parents and succeeds for a folder that already exists. A folder made here stays,
// even if a later check refuses or the user then cancels.
bool ETPreferencesGeneral::checkFolder(QLineEdit* field, const QString& purpose)
{
    const QString folder = field->text();
    bool usable = false;
    // Empty text is refused first, because QDir takes an empty path as the working directory and
    // the probe would test that one.
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        // Made or found: it must also take a file of the program.
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("zelk-probe-XXXXXX")));
        // open replaces the X characters by a unique ending, so no existing file is touched. The
        // probe file is deleted when the object goes out of scope at the end of this block.
        usable = probe.open();
    }
    if (usable)
        return true;
    // Both arguments go into one arg call, so a "%2" within a folder name is not mistaken for the
    // second placeholder.
    ETRequesterController::instance()->warning(
        tr("Ordner nicht verwendbar"),
        tr("Der Ordner „%1“ für %2 lässt sich nicht anlegen oder nicht beschreiben. Bitte wählen Sie einen "
           "Ordner, in dem Sie Dateien speichern dürfen.")
            .arg(QDir::toNativeSeparators(folder), purpose));
    // Focus and selection let the user type another path at once when the dialog raises this page.
    field->setFocus();
    field->selectAll();
    return false;
}

bool ETPreferencesGeneral::checkSettings()
{
    // Only what the user changed: a folder kept as it was does not stand
    // in the way of the other options.
    if (m_dataFolder->text() != m_dataFolderRead && !checkFolder(m_dataFolder, tr("die temporären Dateien")))
        return false;
    // Switching the saving on counts as a change, even with the same folder, because that folder
    // was not in use before. Off at reading and now on: it is tested. On before and the text
    // unchanged: it is not.
    const bool recoveryChanged = m_recoveryFolder->text() != m_recoveryFolderRead || !m_saveInBackgroundRead;
    // Evaluated from left to right: with the box off nothing is tested, and checkFolder with its
    // warning is reached only for a changed folder in use.
    return !m_saveInBackground->isChecked() || !recoveryChanged
        || checkFolder(m_recoveryFolder, tr("die AutoWiederherstellungsinfo"));
}

void ETPreferencesGeneral::readSettings()
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    // The data folder is shown as an absolute path, while the recovery folder below appears as it
    // is stored.
    m_dataFolder->setText(QDir(general->directorySave()).absolutePath());
    // Copied from the field after it was filled, so checkSettings sees a difference only when the
    // user edited the text.
    m_dataFolderRead = m_dataFolder->text();
    m_saveInBackground->setChecked(general->saveInBackground());
    // Later clicks change the box but not this copy, which lets checkSettings recognise a saving
    // that has just been switched on.
    m_saveInBackgroundRead = general->saveInBackground();
    m_interval->setValue(general->saveInBackgroundValue());
    m_recoveryFolder->setText(general->saveInBackgroundFolder());
    m_recoveryFolderRead = m_recoveryFolder->text();
    // Called directly because setChecked emits nothing when the box already has the stored state.
    stateChangedSaveBackround(m_saveInBackground->checkState());
    m_updateCheck->setChecked(general->showWarningLastUpdate());
    m_tipOfTheDay->setChecked(general->showTipOfTheDay());
}

void ETPreferencesGeneral::writeSettings()
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    // m_dataFolderRead still holds the folder from the last reading; the comparison for the
    // project choosers further down depends on that.
    general->setDirectorySave(m_dataFolder->text());
    general->setShowWarningLastUpdate(m_updateCheck->isChecked());
    general->save();
    // Another folder chosen for the books: the file choosers for projects
    // start there from now on (until a file is chosen elsewhere), also after
    // a restart.
    if (const QFileInfo chosen(m_dataFolder->text());
        chosen.absoluteFilePath() != QFileInfo(m_dataFolderRead).absoluteFilePath() && chosen.isDir())
        general->setLastDataDirectory(chosen.absoluteFilePath());
    // Announces a change itself.
    general->setShowTipOfTheDay(m_tipOfTheDay->isChecked());
    // Has to be worked out before the setters below overwrite the stored values. Stored as on with
    // 15 minutes and now 10 in the field gives true; a change to the tip option alone gives false.
    const bool backgroundSaveChanged = general->saveInBackground() != m_saveInBackground->isChecked()
        || general->saveInBackgroundValue() != m_interval->value();
    general->setSaveInBackground(m_saveInBackground->isChecked());
    general->setSaveInBackgroundValue(m_interval->value());
    general->setSaveInBackgroundFolder(m_recoveryFolder->text());
    // The second save covers the values set since the first one and comes before settingsChanged,
    // so the new switch and interval are in place when the background saving is told.
    general->save();
    // Switched on, off or to another interval: at once, not only after the
    // running interval.
    if (backgroundSaveChanged)
        ETSaveInBackground::instance()->settingsChanged();
}
