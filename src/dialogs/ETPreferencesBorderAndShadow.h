#pragma once

#include "ETPreferencesTab.h"

class ETColorEdit;
class ETShadowPreview;
class ETSunDial;
class QCheckBox;
class QSpinBox;

// Options page "Rahmen und Schatten": the border and the drop shadow that
// new areas get. The shadow preview follows the controls and is the source
// of the stored shadow. Stores the whole editor group.
class ETPreferencesBorderAndShadow : public ETPreferencesTab
{
    Q_OBJECT

public:
    explicit ETPreferencesBorderAndShadow(QWidget* parent);
    ~ETPreferencesBorderAndShadow() override;

    void writeSettings() override;
    void readSettings() override;

    QCheckBox* borderBox() const { return m_border; }
    QSpinBox* borderWidthBox() const { return m_borderWidth; }
    ETColorEdit* borderColorButton() const { return m_borderColor; }
    QCheckBox* shadowBox() const { return m_shadow; }
    QSpinBox* distanceBox() const { return m_distance; }
    QSpinBox* intensityBox() const { return m_intensity; }
    ETSunDial* angleDial() const { return m_dial; }
    ETShadowPreview* preview() const { return m_preview; }

public slots:
    // The colour button is usable for a width above 0.
    void enableBorderColor(int width);

private:
    // Shows the preview's shadow in the shadow controls.
    void showPreviewShadow();
    void enableShadowControls(bool on);

    QCheckBox* m_border = nullptr;
    QSpinBox* m_borderWidth = nullptr;
    ETColorEdit* m_borderColor = nullptr;
    QCheckBox* m_shadow = nullptr;
    QSpinBox* m_distance = nullptr;
    QSpinBox* m_intensity = nullptr;
    ETSunDial* m_dial = nullptr;
    ETShadowPreview* m_preview = nullptr;
};
