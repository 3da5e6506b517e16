#pragma once

#include "ETShadowConfig.h"

#include <QGraphicsView>
#include <QImage>
#include <QRectF>

class ETImage;
class QGraphicsEllipseItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsScene;

// A small view of a picture with the drop shadow that a shadow setting
// gives. The options page of frames and shadows and the editor's border
// dialog embed it and drive it through its slots; they read the current
// setting back when they store the user's choice.
//
// Scene units are those of the shadow distance: the 600 x 400 picture sits
// centred on the origin, so a distance of 50 shifts the shadow by 50 units.
class ETShadowPreview : public QGraphicsView
{
    Q_OBJECT

public:
    // image may be null: a plain picture stands in for it.
    ETShadowPreview(QWidget* parent, ETImage* image);
    ~ETShadowPreview() override;

    ETShadowConfig shadowConfig() const { return m_shadow; }

    QSize sizeHint() const override;

public slots:
    // Takes all four values unless they equal the current ones.
    void setShadowConfig(const ETShadowConfig& shadow);
    // Tenths of a millimetre.
    void setDistance(int distance);
    void setDistanceInMM(int millimetres);
    void setAngle(int angle);
    // Alpha 0 to 255.
    void setIntensity(int intensity);
    // ceil(percent x 2.55): 100 gives 255, 37 gives 95, 1 gives 3. Not the
    // inverse of the percent the options page shows (trunc(i x 100 / 255)).
    void setIntensityInPercent(int percent);
    void setShadowEnabled(bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateShadow();
    static QImage pictureOf(ETImage* image);

    QGraphicsPixmapItem* m_picture = nullptr;
    QGraphicsRectItem* m_shadowItem = nullptr;
    QGraphicsEllipseItem* m_marker = nullptr;
    QRectF m_viewRect;
    QGraphicsScene* m_scene = nullptr;
    ETShadowConfig m_shadow;
};
