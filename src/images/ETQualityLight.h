// The quality traffic light: a label that shows the icon and the tool tip
// of a quality level (no rating at first).
#pragma once

#include <QLabel>

class ETQualityLight : public QLabel
{
    Q_OBJECT

public:
    explicit ETQualityLight(QWidget* parent = nullptr);

    int quality() const { return m_quality; }

public slots:
    // Shows a level; the level shown already changes nothing.
    void displayQuality(int level);

private:
    int m_quality = 0;
};
