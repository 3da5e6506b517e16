#pragma once

#include "ETConfig.h"
#include "ETProductKind.h"
#include "ETShadowConfig.h"

#include <QColor>
#include <QList>
#include <QSet>

// The preferences of the editor and of the assistants: help lines and grid,
// fitting image areas to pictures, defaults of new areas, the automatic
// optimisation, the spell checker, the assistant options, the remembered
// answers of three recurring questions and the action groups offered as
// menus. Defaults come partly from "default.xml" and "appearance.xml".
class ETConfigEditor : public ETConfig
{
    Q_OBJECT

public:
    // Remembered answers: ask every time, always yes, always no.
    enum RememberedAnswer { AskEveryTime = 0, AlwaysYes = 1, AlwaysNo = 2 };
    // The remembered choice for pictures changed in an image editor, as the
    // options page shows it: ask for each picture, "ABK einschalten" (the
    // lab corrects them), "ABK ausschalten" (it leaves them as they are).
    enum EditedPictureChoice { EditedPicturesCorrected = 1, EditedPicturesUncorrected = 2 };

    // The one object; the first call creates it and reads the store.
    static ETConfigEditor* instance();

    void load();
    // Writes every member except the four assistant option values.
    void save();

    bool helplinesInEditor() const { return m_helplinesInEditor; }
    bool snapToGrid() const { return m_snapToGrid; }
    void setSnapToGrid(bool on) { m_snapToGrid = on; }
    // Grid distance in millimetres.
    int gridSpacing() const { return m_gridSpacing; }
    void setGridSpacing(int millimetres) { m_gridSpacing = millimetres; }

    // Whether image areas are fitted to the pictures placed into them, for
    // photo books, calendars and every other product kind.
    bool adjustBoxesToFotosInEditor() const { return m_adjustBoxesToFotos; }
    void setAdjustBoxesToFotosInEditor(bool on) { m_adjustBoxesToFotos = on; }
    bool adjustBoxesToCalendarInEditor() const { return m_adjustBoxesToCalendar; }
    void setAdjustBoxesToCalendarInEditor(bool on) { m_adjustBoxesToCalendar = on; }
    bool adjustBoxesToGiftsInEditor() const { return m_adjustBoxesToGifts; }
    // Whether frames take a new picture's proportions in a product of the
    // kind (1 photo book, 2 calendar, any other a gift).
    bool adjustBoxesToPhotosIn(int productKind) const
    {
        return productKind == ProductKindPhotoBook  ? adjustBoxesToFotosInEditor()
               : productKind == ProductKindCalendar ? adjustBoxesToCalendarInEditor()
                                                   : adjustBoxesToGiftsInEditor();
    }
    void setAdjustBoxesToGiftsInEditor(bool on) { m_adjustBoxesToGifts = on; }

    bool autoBookWizardStartOnHelp() const { return m_autoBookWizardStartOnHelp; }
    void setAutoBookWizardStartOnHelp(bool on) { m_autoBookWizardStartOnHelp = on; }
    bool showFotoModeEnterDialog() const { return m_showFotoModeEnterDialog; }
    void setShowFotoModeEnterDialog(bool show) { m_showFotoModeEnterDialog = show; }
    bool showBestShowEnterDialog() const { return m_showBestShowEnterDialog; }
    void setShowBestShowEnterDialog(bool show) { m_showBestShowEnterDialog = show; }

    // The assistant's option values; the setters store at once (see there).
    int autoLayoutFlags() const { return m_autoLayoutFlags; }
    int autoBackgroundFlags() const { return m_autoBackgroundFlags; }
    int autoFilterFlags() const { return m_autoFilterFlags; }
    int autoClusteringFlags() const { return m_autoClusteringFlags; }
    // Member; the value is stored at once unless it is 256.
    void setAutoLayoutFlags(int value);
    void setAutoBackgroundFlags(int value);
    void setAutoFilterFlags(int value);
    // Member; the value is stored at once unless it is 1.
    void setAutoClusteringFlags(int value);

    // The automatic optimisation of new pictures and image areas ("ABK").
    bool defaultOptimization() const { return m_defaultOptimization; }
    // When the flag differs: member, then defaultOptimizationChanged; not saved.
    void setDefaultOptimization(bool on);

    bool enableAssistant() const { return m_enableAssistant; }
    void setEnableAssistant(bool on) { m_enableAssistant = on; }
    bool spellChecker() const { return m_spellChecker; }
    void setSpellChecker(bool on) { m_spellChecker = on; }
    bool showPositioningAid() const { return m_showPositioningAid; }
    void setShowPositioningAid(bool show) { m_showPositioningAid = show; }

    QColor defaultBorderColor() const { return m_defaultBorderColor; }
    void setDefaultBorderColor(const QColor& colour) { m_defaultBorderColor = colour; }
    int defaultBorderWidth() const { return m_defaultBorderWidth; }
    void setDefaultBorderWidth(int width) { m_defaultBorderWidth = width; }
    ETShadowConfig defaultShadow() const { return m_defaultShadow; }
    void setDefaultShadow(const ETShadowConfig& shadow) { m_defaultShadow = shadow; }

    // Remembered answers: the edited-picture choice (AskEveryTime or an
    // EditedPictureChoice; stored with a mark that tells it from the
    // answers an earlier version stored), then RememberedAnswer values.
    int switchOfABKForPhotoShop() const { return m_switchOfABKForPhotoShop; }
    void setSwitchOfABKForPhotoShop(int answer) { m_switchOfABKForPhotoShop = answer; }
    int removeRedEye() const { return m_removeRedEye; }
    void setRemoveRedEye(int answer) { m_removeRedEye = answer; }
    // Read from and written to the store at once.
    int objectCatcherOption();
    void setObjectCatcherOption(int answer);

    // The action groups whose actions are offered as menus.
    QSet<int> menuedActions() const { return m_menuedActions; }
    void setMenuedActions(const QSet<int>& groups) { m_menuedActions = groups; }
    bool isMenued(int group) const { return m_menuedActions.contains(group); }
    // The set for a stored "MenuedActions" text ("nope": nothing stored yet)
    // and the appearance configuration's list.
    static QSet<int> menuedActionsFrom(const QString& stored, const QStringList& appearanceList);

public slots:
    // Member, then helpLinesChanged; not saved.
    void setHelplinesInEditor(bool on);

signals:
    void helpLinesChanged(bool on);
    void defaultOptimizationChanged(bool on);

private:
    ETConfigEditor();
    void storeFlagsUnless(const QString& key, int value, int notStored);

    bool m_helplinesInEditor = false;
    bool m_snapToGrid = true;
    int m_gridSpacing = 5;
    bool m_adjustBoxesToFotos = false;
    bool m_adjustBoxesToCalendar = false;
    bool m_adjustBoxesToGifts = false;
    bool m_autoBookWizardStartOnHelp = true;
    bool m_showFotoModeEnterDialog = true;
    bool m_showBestShowEnterDialog = true;
    int m_autoLayoutFlags = 7;
    int m_autoBackgroundFlags = 33;
    int m_autoFilterFlags = 7;
    int m_autoClusteringFlags = 0;
    bool m_defaultOptimization = true;
    bool m_enableAssistant = true;
    bool m_spellChecker = true;
    bool m_showPositioningAid = false;
    QColor m_defaultBorderColor;
    int m_defaultBorderWidth = 0;
    ETShadowConfig m_defaultShadow {0, 30, 135, 96};
    int m_switchOfABKForPhotoShop = 0;
    int m_removeRedEye = 0;
    QSet<int> m_menuedActions;
};
