#pragma once

#include "ETPreferencesTab.h"

#include <QString>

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

    // A changed data folder, or a changed recovery folder while saving in
    // the background is on, that cannot be made or written to is refused
    // with a word: the program could keep no files there.
    bool checkSettings() override;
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
    // Whether the folder of the field is there or can be made, and takes
    // files; else tells the user, puts the cursor into the field and
    // answers false.
    bool checkFolder(QLineEdit* field, const QString& purpose);

    QLineEdit* m_dataFolder = nullptr;
    QPushButton* m_dataFolderBrowse = nullptr;
    QCheckBox* m_saveInBackground = nullptr;
    QSpinBox* m_interval = nullptr;
    QLineEdit* m_recoveryFolder = nullptr;
    QPushButton* m_recoveryFolderBrowse = nullptr;
    QCheckBox* m_updateCheck = nullptr;
    QCheckBox* m_tipOfTheDay = nullptr;
    // What the page showed when it was filled, so that only changed folders
    // are checked.
    QString m_dataFolderRead;
    QString m_recoveryFolderRead;
    bool m_saveInBackgroundRead = false;
};
