/*
 * Holds the editor and assistant preferences in memory, filled from the store on first use.
 * instance() creates the object and runs load(), which takes defaults from constants and from the
 * application and appearance configuration. Plain setters change a member that reaches the store
 * with save(); the assistant flag setters store on their own because save() leaves those flags
 * out. The object catcher answer has no member and goes to the store on each call. These methods
 * open and close the store themselves, so none may be called in the middle of another's batch.
 */
#include "ETConfigEditor.h"

#include "ETAppearanceDefaults.h"
#include "ETApplicationConfig.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

// The spelling is part of the stored data: under a changed key load() would miss the old value and
// use the default.
const QString KeyHelplines = QStringLiteral("helplinesInEditor");
const QString KeySnapToGrid = QStringLiteral("snapToGrid");
const QString KeyGridSpacing = QStringLiteral("gridspacing");
const QString KeyAdjustFotos = QStringLiteral("adjustBoxesToFotosInEditor");
const QString KeyAdjustCalendar = QStringLiteral("adjustBoxesToCalendarInEditor");
const QString KeyAdjustGifts = QStringLiteral("adjustBoxesToGiftsInEditor");
const QString KeyWizardStartOnHelp = QStringLiteral("autoBookWizardStartOnHelp");
const QString KeyFotoModeEnterDialog = QStringLiteral("showFotoModeEnterDialog");
const QString KeyBestShowEnterDialog = QStringLiteral("showBestShowEnterDialog");
const QString KeyAutoLayoutFlags = QStringLiteral("autolayoutflags");
const QString KeyAutoBackgroundFlags = QStringLiteral("autobackgroundflags");
const QString KeyAutoFilterFlags = QStringLiteral("autofilterflags");
const QString KeyAutoClusteringFlags = QStringLiteral("autoclusteringflags");
const QString KeyAbk = QStringLiteral("ABK");
const QString KeyEnableAssistant = QStringLiteral("enableAssistant");
const QString KeySpellChecker = QStringLiteral("spellChecker");
const QString KeyPositioningAid = QStringLiteral("showPositioningAid");
const QString KeyBorderColor = QStringLiteral("defaultBorderColor");
const QString KeyBorderWidth = QStringLiteral("defaultBorderWidth");
const QString KeyShadowEnabled = QStringLiteral("shadowEnabled");
const QString KeyShadowDistance = QStringLiteral("shadowDistance");
const QString KeyShadowAngle = QStringLiteral("shadowAngle");
const QString KeyShadowIntensity = QStringLiteral("shadowIntensity");
const QString KeySwitchOfAbk = QStringLiteral("SwitchOfABKForPhotoShop");
// Written beside "SwitchOfABKForPhotoShop": its value means what the options
// page shows (1 "ABK einschalten", 2 "ABK ausschalten"). Without it the
// value is one of an earlier version, which kept the answer to the question
// "…Möchten Sie die automatische Bildkorrektur ausschalten?" (1 yes: switched
// off, 2 no: kept on).
const QString KeySwitchOfAbkVersion = QStringLiteral("SwitchOfABKForPhotoShopVersion");
// A missing mark is read as 0, which differs from 2, so load() takes the value for an earlier
// version's answer.
const int SwitchOfAbkAsLabelled = 2;
const QString KeyRemoveRedEye = QStringLiteral("RemoveRedEye");
const QString KeyObjectCatcher = QStringLiteral("objectCatcherOption");
const QString KeyMenuedActions = QStringLiteral("MenuedActions");

// "MenuedActions" before anything was stored.
const QString NothingStored = QStringLiteral("nope");

} // namespace

ETConfigEditor* ETConfigEditor::instance()
{
    // Recursive, so that code reached from load() may call instance() again on the same thread
    // without a deadlock. The pointer is set before load(), so such a call gets the object as far
    // as it is filled.
    static std::recursive_mutex mutex;
    static ETConfigEditor* config = nullptr;
    std::scoped_lock lock(mutex);
    if (!config) {
        config = new ETConfigEditor();
        // The first caller may be a worker thread. Once moved, the object has its queued slots run
        // in the application's event loop, even after the worker has ended. An object can only be
        // pushed away by the thread it lives in, hence the move in the creating call.
        if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
            config->moveToThread(app->thread());
        config->load();
    }
    return config;
}

ETConfigEditor::ETConfigEditor() = default;

// "28,31" gives {28, 31}; repeated numbers count once and an entry that is no number becomes 0.
// Empty text gives an empty set: save() writes it when no group is chosen, and it must not bring
// back the appearance defaults.
QSet<int> ETConfigEditor::menuedActionsFrom(const QString& stored, const QStringList& appearanceList)
{
    QSet<int> groups;
    const QStringList entries = stored.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (entries.isEmpty())
        return groups;
    // load() passes this mark as the default for a missing key. An appearance list of "edit" and
    // "text" then gives {28, 31}; names other than the four are ignored.
    if (entries.first() == NothingStored) {
        for (const QString& name : appearanceList) {
            if (name == QLatin1String("edit"))
                groups.insert(28);
            else if (name == QLatin1String("frame"))
                groups.insert(29);
            else if (name == QLatin1String("image"))
                groups.insert(30);
            else if (name == QLatin1String("text"))
                groups.insert(31);
        }
        return groups;
    }
    for (const QString& entry : entries)
        groups.insert(textToInt(entry));
    return groups;
}

void ETConfigEditor::load()
{
    ETApplicationConfig* application = ETApplicationConfig::instance();
    const ETAppearanceDefaults appearance = ETAppearanceDefaults::current();

    openSettings();
    m_helplinesInEditor = boolValue(KeyHelplines, application->helpLinesDefault());
    m_snapToGrid = boolValue(KeySnapToGrid, true);
    m_gridSpacing = intValue(KeyGridSpacing, 5);
    // Stored as "1"/"0"; only 1 counts as true.
    m_adjustBoxesToFotos = intValue(KeyAdjustFotos, 0) == 1;
    // Unlike boolValue(), this reads a stored "true" as false, because textToInt() makes 0 of it.
    m_adjustBoxesToCalendar = intValue(KeyAdjustCalendar, 0) == 1;
    m_adjustBoxesToGifts = intValue(KeyAdjustGifts, 0) == 1;
    m_autoBookWizardStartOnHelp = intValue(KeyWizardStartOnHelp, appearance.canStartOnHelp ? 1 : 0) == 1;
    m_showFotoModeEnterDialog = boolValue(KeyFotoModeEnterDialog, application->showFotoModeEnterDialog());
    m_showBestShowEnterDialog = boolValue(KeyBestShowEnterDialog, true);
    m_autoLayoutFlags = intValue(KeyAutoLayoutFlags, 7);
    m_autoBackgroundFlags = intValue(KeyAutoBackgroundFlags, 33);
    m_autoFilterFlags = intValue(KeyAutoFilterFlags, 7);
    m_autoClusteringFlags = intValue(KeyAutoClusteringFlags, 0);
    m_defaultOptimization = boolValue(KeyAbk, application->abkDefault());
    m_enableAssistant = boolValue(KeyEnableAssistant, true);
    m_spellChecker = boolValue(KeySpellChecker, true);
    m_showPositioningAid = boolValue(KeyPositioningAid, false);
    // A name that is not a colour gives an invalid colour.
    m_defaultBorderColor = QColor::fromString(stringValue(KeyBorderColor, QStringLiteral("#bbbbbb")));
    m_defaultBorderWidth = intValue(KeyBorderWidth, 0);
    m_defaultShadow = ETShadowConfig(boolValue(KeyShadowEnabled, false) ? 1 : 0, intValue(KeyShadowDistance, 30),
                                     intValue(KeyShadowAngle, 135), intValue(KeyShadowIntensity, 96));
    m_switchOfABKForPhotoShop = intValue(KeySwitchOfAbk, appearance.useAbkIfPhotoShop);
    // intValue() stores no default, so contains() still tells a stored answer from the appearance
    // default, which is not converted. Without the mark a stored 1 becomes 2, a 2 becomes 1 and
    // anything else 0. Only the member changes here; the store follows with the next save().
    if (contains(KeySwitchOfAbk) && intValue(KeySwitchOfAbkVersion, 0) != SwitchOfAbkAsLabelled) {
        // An earlier version's answer, read as it was meant.
        m_switchOfABKForPhotoShop = m_switchOfABKForPhotoShop == 1 ? EditedPicturesUncorrected
            : m_switchOfABKForPhotoShop == 2                        ? EditedPicturesCorrected
                                                                    : int(AskEveryTime);
    }
    m_removeRedEye = intValue(KeyRemoveRedEye, appearance.correctRedEyesIfFlash);
    m_menuedActions = menuedActionsFrom(stringValue(KeyMenuedActions, NothingStored), appearance.menuedActions);
    closeSettings();
}

void ETConfigEditor::save()
{
    // Untouched options do not overwrite another copy's changes: if snapToGrid was read as "1" and
    // the other copy has stored "0" since, writing "1" here is dropped.
    openSettings();
    setValue(KeyHelplines, m_helplinesInEditor);
    setValue(KeySnapToGrid, m_snapToGrid);
    setValue(KeyAdjustFotos, m_adjustBoxesToFotos);
    setValue(KeyAdjustCalendar, m_adjustBoxesToCalendar);
    setValue(KeyAdjustGifts, m_adjustBoxesToGifts);
    setValue(KeyWizardStartOnHelp, m_autoBookWizardStartOnHelp);
    setValue(KeyEnableAssistant, m_enableAssistant);
    setValue(KeyAbk, m_defaultOptimization);
    setValue(KeyGridSpacing, m_gridSpacing);
    setValue(KeySpellChecker, m_spellChecker);
    setValue(KeyPositioningAid, m_showPositioningAid);
    setValue(KeyBorderWidth, m_defaultBorderWidth);
    // An invalid colour stays invalid instead of turning black.
    setValue(KeyBorderColor, m_defaultBorderColor.isValid() ? m_defaultBorderColor.name() : QString());
    setValue(KeyShadowEnabled, m_defaultShadow.enabled() != 0);
    setValue(KeyShadowDistance, m_defaultShadow.distance());
    setValue(KeyShadowAngle, m_defaultShadow.angle());
    setValue(KeyShadowIntensity, m_defaultShadow.intensity());
    setValue(KeyFotoModeEnterDialog, m_showFotoModeEnterDialog);
    setValue(KeyBestShowEnterDialog, m_showBestShowEnterDialog);
    setValue(KeySwitchOfAbk, m_switchOfABKForPhotoShop);
    // Has to accompany the value: without the mark the next load() would swap 1 and 2 again.
    setValue(KeySwitchOfAbkVersion, SwitchOfAbkAsLabelled);
    setValue(KeyRemoveRedEye, m_removeRedEye);
    // The order of the numbers has no meaning; sorted so the text is stable.
    QList<int> groups(m_menuedActions.cbegin(), m_menuedActions.cend());
    // setValue() compares texts, and a QSet yields its numbers in no fixed order. Unsorted, the
    // groups 28 and 31 could become "31,28" and pass for a change.
    std::sort(groups.begin(), groups.end());
    QStringList numbers;
    for (int group : groups)
        numbers << QStringLiteral("%1").arg(group);
    setValue(KeyMenuedActions, numbers.join(QLatin1Char(',')));
    closeSettings();
}

// Emits even when the value stays the same, unlike setDefaultOptimization(). The member is set
// first, so a slot that asks for it gets the new value.
void ETConfigEditor::setHelplinesInEditor(bool on)
{
    m_helplinesInEditor = on;
    emit helpLinesChanged(on);
}

void ETConfigEditor::setDefaultOptimization(bool on)
{
    if (on == m_defaultOptimization)
        return;
    m_defaultOptimization = on;
    emit defaultOptimizationChanged(on);
}

// Reads the store each time, so an answer saved by another copy is seen. The store is closed on
// return even if the caller had opened it.
int ETConfigEditor::objectCatcherOption()
{
    openSettings();
    const int answer = intValue(KeyObjectCatcher, 0);
    closeSettings();
    return answer;
}

void ETConfigEditor::setObjectCatcherOption(int answer)
{
    openSettings();
    setValue(KeyObjectCatcher, answer);
    closeSettings();
}

// The calling setter has already changed its member; only the store is spared. With 7 stored,
// setAutoLayoutFlags(256) makes the member 256 while the store keeps 7 for the next load(). The
// test is for equality, not for a bit: 264 is stored.
void ETConfigEditor::storeFlagsUnless(const QString& key, int value, int notStored)
{
    openSettings();
    if (value != notStored)
        setValue(key, value);
    closeSettings();
}

void ETConfigEditor::setAutoLayoutFlags(int value)
{
    m_autoLayoutFlags = value;
    storeFlagsUnless(KeyAutoLayoutFlags, value, 256);
}

void ETConfigEditor::setAutoBackgroundFlags(int value)
{
    m_autoBackgroundFlags = value;
    storeFlagsUnless(KeyAutoBackgroundFlags, value, 256);
}

void ETConfigEditor::setAutoFilterFlags(int value)
{
    m_autoFilterFlags = value;
    storeFlagsUnless(KeyAutoFilterFlags, value, 256);
}

// Here 1 is the value kept out of the store; 0 and 2 are stored.
void ETConfigEditor::setAutoClusteringFlags(int value)
{
    m_autoClusteringFlags = value;
    storeFlagsUnless(KeyAutoClusteringFlags, value, 1);
}
