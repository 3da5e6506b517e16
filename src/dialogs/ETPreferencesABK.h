#pragma once

#include "ETPreferencesTab.h"

class QCheckBox;
class QComboBox;

// Options page "Bilder": the lab's automatic picture correction and the
// remembered answers about edited pictures and red eyes. Sets the editor
// group without storing it; the editor pages written after it store it.
class ETPreferencesABK : public ETPreferencesTab
{
    Q_OBJECT

public:
    explicit ETPreferencesABK(QWidget* parent);
    ~ETPreferencesABK() override;

    void writeSettings() override;
    void readSettings() override;

    QCheckBox* correctionBox() const { return m_correction; }
    QComboBox* editedPictureChoice() const { return m_editedPicture; }
    QComboBox* redEyeChoice() const { return m_redEye; }

private:
    QCheckBox* m_correction = nullptr;
    QComboBox* m_editedPicture = nullptr;
    QComboBox* m_redEye = nullptr;
};
