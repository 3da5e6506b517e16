/*
 * Fills the page for side panels, picture browser and tool bars and carries its values to and from
 * the general and editor groups. readSettings sets the controls and remembers the folder text;
 * checkSettings and writeSettings compare with that text, so a reading must come first.
 * writeSettings stores the values and leaves two flags, one for the folder and one for the
 * tool-bar groups, which applySettings acts on and clears. Browser and tool bars thus follow only
 * when the dialog has let all pages write. The reset button works outside this cycle.
 */
#include "ETPreferencesDockWidgets.h"

#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDockWidgetManager.h"
#include "ETEditorAccess.h"
#include "ETRequesterController.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The group box passed in owns the grid; one helper keeps the margins of the three boxes alike.
QGridLayout* dockPageGrid(QGroupBox* group)
{
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    return grid;
}

} // namespace

ETPreferencesDockWidgets::ETPreferencesDockWidgets(QWidget* parent)
    : ETPreferencesTab(parent)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(5, 5, 5, 5);
    page->setSpacing(5);

    auto* docksGroup = new QGroupBox(tr("Abdockbare Bereiche"), this);
    QGridLayout* docksGrid = dockPageGrid(docksGroup);
    // Worded the opposite way to the stored value: checked means the docks are not locked, so
    // reading and writing both negate it.
    m_flexibleDocks =
        new QCheckBox(tr("Flexible Anordnung der Arbeitsbereiche; Fensterteile verschieben und abdocken"), docksGroup);
    docksGrid->addWidget(m_flexibleDocks, 0, 0);
    m_verticalTabs = new QCheckBox(tr("Reiter für Bilder/Layout/Hintergrund vertikal anordnen"), docksGroup);
    docksGrid->addWidget(m_verticalTabs, 1, 0);
    m_resetLayout = new QPushButton(tr("Fensterlayout zurücksetzen"), docksGroup);
    m_resetLayout->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    docksGrid->addWidget(m_resetLayout, 2, 0);
    // Acts at once, before OK; Cancel does not undo it.
    connect(m_resetLayout, &QPushButton::clicked, ETDockWidgetManager::instance(),
            &ETDockWidgetManager::restoreFactorySettings);
    page->addWidget(docksGroup);

    auto* browserGroup = new QGroupBox(tr("Bildauswahl Verhalten"), this);
    QGridLayout* browserGrid = dockPageGrid(browserGroup);
    browserGrid->addWidget(
        createRichLabel(tr("Wählen Sie ein Verzeichnis, in dem der Dateibrowser (links) starten soll:"), browserGroup),
        0, 0, 1, 2);
    m_picturesHome = new QLineEdit(browserGroup);
    browserGrid->addWidget(m_picturesHome, 1, 0);
    m_browse = createBrowseButton(browserGroup);
    browserGrid->addWidget(m_browse, 1, 1);
    connect(m_browse, &QPushButton::clicked, this, &ETPreferencesDockWidgets::browsePicturesHome);
    m_doubleClick = new QCheckBox(tr("Doppelklick auf Thumbnail öffnet Bild in der Fotoschau"), browserGroup);
    browserGrid->addWidget(m_doubleClick, 2, 0, 1, 2);
    m_fileNames = new QCheckBox(tr("Dateinamen in Dateibrowser anzeigen"), browserGroup);
    browserGrid->addWidget(m_fileNames, 3, 0, 1, 2);
    page->addWidget(browserGroup);

    auto* toolBarGroup = new QGroupBox(tr("Werkzeugleiste"), this);
    QGridLayout* toolBarGrid = dockPageGrid(toolBarGroup);
    toolBarGrid->addWidget(createRichLabel(tr("Sie können einige Werkzeuge in der Werkzeugleiste zusammenfassen, um "
                                              "Platz zu sparen. Das macht besonders auf kleinen Bildschirmen Sinn:"),
                                           toolBarGroup),
                           0, 0);
    const QStringList groupTexts = {tr("Allgemeine Bearbeitungsfunktionen"), tr("Funktionen zur Rahmenbearbeitung"),
                                    tr("Funktionen zur Bildbearbeitung"), tr("Funktionen zur Textbearbeitung")};
    // Row 0 holds the explanation, so box i goes into row i + 1 and is filed under 28 + i: the
    // text for picture editing, i = 2, sits in row 3 under 30. The order of the texts therefore
    // fixes which number a box stands for.
    for (int i = 0; i < groupTexts.size(); ++i) {
        auto* box = new QCheckBox(groupTexts.at(i), toolBarGroup);
        toolBarGrid->addWidget(box, i + 1, 0);
        m_toolBarGroups.insert(28 + i, box);
    }
    page->addWidget(toolBarGroup);
    page->addStretch();
}

ETPreferencesDockWidgets::~ETPreferencesDockWidgets() = default;

void ETPreferencesDockWidgets::browsePicturesHome()
{
    chooseFolderFor(m_picturesHome, tr("Verzeichnis, in dem Sie ihre Bilder speichern"));
}

void ETPreferencesDockWidgets::readSettings()
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    m_flexibleDocks->setChecked(!general->lockDockWidgets());
    m_verticalTabs->setChecked(general->dockWidgetVerticalTitleBar());
    // Shown as an absolute path, so a relative stored path appears in full.
    m_picturesHome->setText(QDir(general->picturesHome()).absolutePath());
    // Taken from the field and not from the general group, so that the conversion to an absolute
    // path does not count as a change by the user.
    m_picturesHomeRead = m_picturesHome->text();
    m_fileNames->setChecked(general->showFilenamesInBrowser());
    m_doubleClick->setChecked(general->doubleClickActionIsStartBestShow());
    // A number in the set checks its box and a missing one clears it, which also removes clicks
    // left over from a cancelled opening.
    const QSet<int> menued = ETConfigEditor::instance()->menuedActions();
    for (auto it = m_toolBarGroups.cbegin(); it != m_toolBarGroups.cend(); ++it)
        it.value()->setChecked(menued.contains(it.key()));
}

bool ETPreferencesDockWidgets::checkSettings()
{
    const QString folder = m_picturesHome->text();
    // An unchanged folder passes even if it is gone, for example on a drive that is not connected,
    // so it does not block OK for the other options. isDir is false for a plain file and for an
    // empty text.
    if (folder == m_picturesHomeRead || QFileInfo(folder).isDir())
        return true;
    ETRequesterController::instance()->warning(
        tr("Ordner nicht gefunden"),
        tr("Den Ordner „%1“ gibt es nicht. Bitte wählen Sie einen vorhandenen Ordner, in dem der Dateibrowser "
           "starten soll.")
            .arg(QDir::toNativeSeparators(folder)));
    // The dialog raises this page after the refusal, and the cursor then stands in the field to be
    // mended.
    m_picturesHome->setFocus();
    return false;
}

void ETPreferencesDockWidgets::writeSettings()
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    // Noted for applySettings, which the dialog calls after the last page has written.
    m_picturesHomeChanged = m_picturesHome->text() != m_picturesHomeRead;
    general->setPicturesHome(m_picturesHome->text());
    general->setDoubleClickActionIsStartBestShow(m_doubleClick->isChecked());
    general->setShowFilenamesInBrowser(m_fileNames->isChecked());

    // The dock manager follows every OK once per dock value, changed or not:
    // the setters announce a change themselves.
    const bool lock = !m_flexibleDocks->isChecked();
    // Compared before the value is set, since afterwards both sides would be equal. When neither
    // dock value changed, this emit and the one below make two announcements per OK.
    if (lock == general->lockDockWidgets())
        emit general->dockWidgetConfiguationChanged();
    else
        general->setLockDockWidgets(lock);
    // Handled after the lock value is done: if both change, the first announcement goes out while
    // the general group still holds the old title-bar value, and the second one covers it.
    const bool vertical = m_verticalTabs->isChecked();
    if (vertical == general->dockWidgetVerticalTitleBar())
        emit general->dockWidgetConfiguationChanged();
    else
        general->setDockWidgetVerticalTitleBar(vertical);

    // Collects the numbers of the checked boxes; with boxes 28 and 30 checked the set is {28, 30},
    // and with none checked it is empty.
    QSet<int> menued;
    for (auto it = m_toolBarGroups.cbegin(); it != m_toolBarGroups.cend(); ++it) {
        if (it.value()->isChecked())
            menued.insert(it.key());
    }
    ETConfigEditor* editor = ETConfigEditor::instance();
    // Must be worked out before setMenuedActions, which would make the sets equal. Sets compare
    // without regard to order, so only a group added or removed counts.
    m_toolBarGroupsChanged = menued != editor->menuedActions();
    if (m_toolBarGroupsChanged) {
        editor->setMenuedActions(menued);
        editor->save();
    }
    // Comes after the last setter of the general group, so one save covers all values above.
    general->save();
}

void ETPreferencesDockWidgets::applySettings()
{
    if (m_picturesHomeChanged) {
        // Cleared before the signal goes out, so one change is announced once.
        m_picturesHomeChanged = false;
        emit ETConfigGeneral::instance()->picturesHomeChanged();
    }
    if (!m_toolBarGroupsChanged)
        return;
    m_toolBarGroupsChanged = false;
    // By now the new set is in the editor group and saved, so the refill can work from it.
    ETEditorAccess::instance()->refillToolBars();
}
