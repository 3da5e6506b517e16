#pragma once

#include "ETPreferencesTab.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// Options page "Editor": how pictures are put into image areas per product
// kind, the help grid and further aids. Stores the whole editor group; the
// remembered answer about pictures near the edge is stored at once.
class ETPreferencesEditor : public ETPreferencesTab
{
    Q_OBJECT

public:
    explicit ETPreferencesEditor(QWidget* parent);
    ~ETPreferencesEditor() override;

    void writeSettings() override;
    void readSettings() override;

    // The insertion choice of a product-type flag (8 photo books, 4
    // calendars, 2 other products); null when the edition does not sell it.
    QComboBox* insertionChoice(int productTypeFlag) const { return m_insertion.value(productTypeFlag); }
    QCheckBox* gridBox() const { return m_grid; }
    QCheckBox* snapBox() const { return m_snap; }
    QSpinBox* gridSpacingBox() const { return m_spacing; }
    // Null when no spell checker is available.
    QCheckBox* spellCheckBox() const { return m_spellCheck; }
    QCheckBox* positioningAidBox() const { return m_positioningAid; }
    QComboBox* objectCatcherChoice() const { return m_objectCatcher; }

private:
    void enableGridControls(bool on);

    QMap<int, QComboBox*> m_insertion;
    QCheckBox* m_grid = nullptr;
    QCheckBox* m_snap = nullptr;
    QLabel* m_spacingLabel = nullptr;
    QSpinBox* m_spacing = nullptr;
    QLabel* m_unitLabel = nullptr;
    QCheckBox* m_spellCheck = nullptr;
    QCheckBox* m_positioningAid = nullptr;
    QComboBox* m_objectCatcher = nullptr;
};
