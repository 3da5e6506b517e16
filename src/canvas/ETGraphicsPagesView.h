#pragma once

#include "ETPhotoFunAreaList.h"

#include <QGraphicsView>

class ETFotoBookPageBundle;

// The widget that shows the scene of one page bundle: it fits the bundle
// into its viewport, applies the zoom factor, turns the canvas by the display
// rotation and carries the render flags every item is painted with.
class ETGraphicsPagesView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ETGraphicsPagesView(QWidget* parent = nullptr);

    ETFotoBookPageBundle* pageBundle() const { return myBundle; }
    double zoomFactor() const { return myZoomFactor; }
    int renderFlags() const { return myRenderFlags; }
    int displayRotation() const { return myDisplayRotation; }
    // Replaces the render flags and repaints.
    void setRenderFlags(int flags);

signals:
    void selectedAreasChanged(ETPhotoFunAreaList theAreas, QRectF theSelectionRect);

public slots:
    void setPageBundle(ETFotoBookPageBundle* bundle);
    void setZoomFactor(double factor);
    void setZoomFactor() { setZoomFactor(1.0); }
    void setViewCenter(QPointF centre);
    void setGrid(bool on);
    void updateSceneRect(const QRectF& rect);
    void setDisplayRotation(int degrees);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Pages whose product draws no surrounding (a stapled booklet) show as
    // white paper with a thin outline beneath their content: an empty one
    // would not show on the canvas at all.
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    // Turns, then scales so the scene fits the viewport, times the zoom factor.
    void applyTransform(const QSizeF& viewport, const QSizeF& scene);
    void refit() { applyTransform(QSizeF(maximumViewportSize()), sceneRect().size()); }
    // The view's hints carry the render flags above the toolkit's own.
    void applyRenderFlags();

    ETFotoBookPageBundle* myBundle = nullptr;
    double myZoomFactor = 1.0;
    int myRenderFlags = 0;
    int myDisplayRotation = 0;
};
