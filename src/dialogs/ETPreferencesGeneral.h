#pragma once

#include "ETPreferencesTab.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Options page "Verzeichnisse": the program's data folder, saving recovery
// information in the background, and what happens at program start.
class ETPreferencesGeneral : public ETPreferencesTab
{
    Q_OBJECT

public:
    explicit ETPreferencesGeneral(QWidget* parent);
    ~ETPreferencesGeneral() override;

    void writeSettings() override;
    void readSettings() override;

    QLineEdit* dataFolderField() const { return m_dataFolder; }
    QPushButton* dataFolderBrowseButton() const { return m_dataFolderBrowse; }
    QCheckBox* saveInBackgroundBox() const { return m_saveInBackground; }
    QSpinBox* intervalBox() const { return m_interval; }
    QLineEdit* recoveryFolderField() const { return m_recoveryFolder; }
    QPushButton* recoveryFolderBrowseButton() const { return m_recoveryFolderBrowse; }
    QCheckBox* updateCheckBox() const { return m_updateCheck; }
    QCheckBox* tipOfTheDayBox() const { return m_tipOfTheDay; }

public slots:
    // The folder chooser of the data folder.
    virtual void browse();
    void browseSaveInBackround();
    // The interval, the recovery folder and its button are usable exactly
    // while the check box is checked.
    void stateChangedSaveBackround(int state);

private:
    QLineEdit* m_dataFolder = nullptr;
    QPushButton* m_dataFolderBrowse = nullptr;
    QCheckBox* m_saveInBackground = nullptr;
    QSpinBox* m_interval = nullptr;
    QLineEdit* m_recoveryFolder = nullptr;
    QPushButton* m_recoveryFolderBrowse = nullptr;
    QCheckBox* m_updateCheck = nullptr;
    QCheckBox* m_tipOfTheDay = nullptr;
};
