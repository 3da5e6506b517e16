#pragma once

#include "ETPreferencesTab.h"

#include <QMap>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Options page "Fenster": whether the side panels may be moved, where their
// tabs sit, the picture browser's start folder and behaviour, and which
// tool-bar groups of the editor are folded into menus. Stores the general
// group and, with the tool-bar groups, the editor group; the editor's tool
// bars are rebuilt only after that, and the picture browser goes to a
// changed start folder. Resetting the window layout acts at once.
class ETPreferencesDockWidgets : public ETPreferencesTab
{
    Q_OBJECT

public:
    explicit ETPreferencesDockWidgets(QWidget* parent);
    ~ETPreferencesDockWidgets() override;

    // Refuses a picture-browser folder that was changed to one that does not
    // exist, and says so; an unchanged one passes (the browser starts in the
    // home folder while it is missing).
    bool checkSettings() override;
    void writeSettings() override;
    // Rebuilds the editor's tool bars when the last writing changed the
    // tool-bar groups; sends the picture browser to its new start folder
    // when the last writing changed it.
    void applySettings() override;
    void readSettings() override;

    QCheckBox* flexibleDocksBox() const { return m_flexibleDocks; }
    QCheckBox* verticalTabsBox() const { return m_verticalTabs; }
    QPushButton* resetLayoutButton() const { return m_resetLayout; }
    QLineEdit* picturesHomeField() const { return m_picturesHome; }
    QPushButton* picturesHomeBrowseButton() const { return m_browse; }
    QCheckBox* doubleClickBox() const { return m_doubleClick; }
    QCheckBox* fileNamesBox() const { return m_fileNames; }
    // The check box of an editor tool-bar group (28 to 31).
    QCheckBox* toolBarGroupBox(int group) const { return m_toolBarGroups.value(group); }

public slots:
    void browsePicturesHome();

private:
    QCheckBox* m_flexibleDocks = nullptr;
    QCheckBox* m_verticalTabs = nullptr;
    QPushButton* m_resetLayout = nullptr;
    QLineEdit* m_picturesHome = nullptr;
    QPushButton* m_browse = nullptr;
    QCheckBox* m_doubleClick = nullptr;
    QCheckBox* m_fileNames = nullptr;
    QMap<int, QCheckBox*> m_toolBarGroups;
    bool m_toolBarGroupsChanged = false;
    // The folder field's text as the last reading filled it.
    QString m_picturesHomeRead;
    bool m_picturesHomeChanged = false;
};
