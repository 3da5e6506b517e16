#pragma once

#include "ETPreferencesTab.h"

class QCheckBox;
class QLabel;
class QSlider;

// Options page "Geschwindigkeit": the size of the picture cache, display
// quality and whether the folder tree looks for sub-folders. OK resizes the
// picture cache at once.
class ETPreferencesMemory : public ETPreferencesTab
{
    Q_OBJECT

public:
    explicit ETPreferencesMemory(QWidget* parent);
    ~ETPreferencesMemory() override;

    void writeSettings() override;
    void readSettings() override;

    QSlider* cacheSizeSlider() const { return m_cacheSize; }
    QLabel* cacheSizeLabel() const { return m_cacheSizeLabel; }
    QCheckBox* highResolutionBox() const { return m_highResolution; }
    QCheckBox* antiAliasingBox() const { return m_antiAliasing; }
    QCheckBox* thumbnailResolutionBox() const { return m_thumbnailResolution; }
    QCheckBox* exifThumbnailBox() const { return m_exifThumbnail; }
    QCheckBox* lazyChildCountBox() const { return m_lazyChildCount; }

public slots:
    // The label shows the slider's value as "<n> MB".
    void updateShowMemoryLabel();

private:
    QSlider* m_cacheSize = nullptr;
    QLabel* m_cacheSizeLabel = nullptr;
    QCheckBox* m_highResolution = nullptr;
    QCheckBox* m_antiAliasing = nullptr;
    QCheckBox* m_thumbnailResolution = nullptr;
    QCheckBox* m_exifThumbnail = nullptr;
    QCheckBox* m_lazyChildCount = nullptr;
};
