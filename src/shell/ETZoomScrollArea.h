#pragma once

#include <QScrollArea>

// A scroll area that shows its content at a zoom factor of its own size:
// the content widget is resized to the area's size times the factor, and the
// scroll bars keep their relative position.
class ETZoomScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    ETZoomScrollArea(QWidget* parent, double zoomFactor);
    ~ETZoomScrollArea() override;

    double zoomFactor() const { return m_zoomFactor; }

public slots:
    void setZoomFactor(double theZoomFactor);
    void setZoomFactor(int theZoomFactor);
    // The factor in percent (150 gives 1.5).
    void setZoomFactorAsPercent(int theZoomFactor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent(const QSize& size);

    double m_zoomFactor;
    // A layout is running: the resize events it causes skip theirs.
    bool m_layingOut = false;
};
