#pragma once

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPosition.h"

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

class ETFotoBookPageBundle;
class ETGraphicsAdornerHandle;
class ETGraphicsAdornerMoveRect;
class ETGraphicsScene;
class ETPhotoFunArea;

// The selection adorner of a scene: frames the selected areas (turned with a
// single area), owns nine handles and two move rectangles, and turns their
// mouse gestures into moving, resizing and rotating the areas. Move and
// rotate preview on the canvas items and hand the result to the editor
// controller on release; every resize step is recorded at once. A wheel turn
// over the adorner zooms the pictures of the selected areas.
class ETGraphicsAdorner : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    // Interaction modes.
    enum Mode { Idle = 1, Move = 2, Rotate = 3, Resize = 4 };
    // Handle kinds: corners, edges, the rotation handle and the move rectangles.
    enum Kind {
        TopLeft = 1,
        TopRight = 2,
        BottomLeft = 4,
        BottomRight = 8,
        Top = 16,
        Bottom = 32,
        Left = 64,
        Right = 128,
        Rotation = 256,
        MoveRect = 512
    };

    ETGraphicsAdorner(QGraphicsItem* parent, int handleDiameter);
    ~ETGraphicsAdorner() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The scene the adorner lies in; the scene always adds its adorner.
    ETGraphicsScene* etScene() const;

    double handleDiameter() const { return myHandleDiameter; }
    // The selected areas as the scene announced them, and the unturned rectangle the frame surrounds.
    ETPhotoFunAreaList areas() const { return myAreas; }
    QRectF areasRect() const { return mySelectionRect; }
    double rotationAngle() const { return myRotationAngle; }
    QPointF rotationCentre() const { return myRotationCentre; }
    int interactionMode() const { return myMode; }
    // The handles and move rectangles are made on first need (a selection or
    // these accessors): a document makes a scene per spread, most never edited.
    ETGraphicsAdornerHandle* handle(int kind);
    // The thin visible frame and the wide invisible grab band.
    ETGraphicsAdornerMoveRect* frameRect();
    ETGraphicsAdornerMoveRect* grabRect();
    // The look of handles and frame, as the appearance was when the adorner was
    // made or its handle diameter last set; handles made later take it from here.
    struct Look
    {
        QColor handleFill;
        QColor handleOutline;
        QColor frame;
        int roundHandles = 1;
        bool animatedHandles = false;
    };
    const Look& look() const { return myLook; }
    // The text of the tooltip shown last, and how many were shown so far.
    QString lastToolTip() const { return myLastToolTip; }
    int toolTipCount() const { return myToolTipCount; }

    // Stores the angle and centre and turns the frame: translate(centre), rotate(angle).
    void setRotation(double angle, const QPointF& centre);

    // The gestures of the handles and move rectangles: one begin, any number
    // of steps, one end. Positions are scene positions; screenPos is where the
    // tooltip appears. The button-down positions are not used: the adorner
    // works from the position of the begin.
    void beginInteraction(int mode, const QPointF& scenePos, int handleKind, const QPoint& screenPos);
    void handleMove(const QPointF& scenePos, const QPointF& buttonDownScenePos, const QPoint& screenPos);
    void handleResize(const QPointF& scenePos, const QPointF& buttonDownScenePos, int handleKind,
                      const QPoint& screenPos, const QPointF& lastScenePos);
    void handleRotate(const QPointF& scenePos, const QPointF& buttonDownScenePos, double snapAngle,
                      const QPoint& screenPos);
    void endInteraction();

public slots:
    void selectedAreasChanged(ETPhotoFunAreaList theAreas, QRectF theSelectionRect);
    void areaPositionChanged(ETPhotoFunArea* theArea);
    void areaContentChanged(ETPhotoFunArea* theArea);
    void setAdornerHandleDiameter(double theAdornerHandlerDiameter);

protected:
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void createChildren();
    void deleteChildren();
    // Makes the handles and move rectangles unless they exist.
    void ensureChildren();
    void takeLook();
    // The selection rectangle grown by 1.25 diameters on every side.
    QRectF boundingRectOf(const QRectF& selection) const;
    // The selection rectangle with its centre at the origin.
    QRectF localSelectionRect() const;
    void updateHandles();
    void updateMoveRects();
    // Follows the scene's current selection.
    void followScene();
    QPoint snapMoveToGrid(const QPoint& offset);
    // Replaces the offset along the edge's axis by a grid step; false when the step has no effect.
    bool snapResizeToGrid(int kind, double* offset, const QPointF& scenePos, const QPointF& lastScenePos);
    // The position rotated by the rotation delta about the rotation centre.
    ETPhotoFunPosition rotatedStartPosition(const ETPhotoFunPosition& start) const;
    // Where each area lies after the current resize step.
    QList<ETPhotoFunPosition> resizedPositions(const QPointF& fixed, double sx, double sy) const;
    void showToolTip(const QPoint& screenPos, const QString& text);
    bool snapsToGrid() const;

    QRectF myBoundingRect;
    QRectF mySelectionRect;
    double myRotationAngle = 0.0;
    QPointF myRotationCentre;
    double myQuarterDiameter = 0.0;
    double myHalfDiameter = 0.0;
    double myThreeQuarterDiameter = 0.0;
    double myHandleDiameter = 0.0;
    QMap<int, ETGraphicsAdornerHandle*> myHandles;
    ETPhotoFunAreaList myAreas;
    // Ordered by area pointer value; the keys are the areas an interaction works on.
    QMap<ETPhotoFunArea*, ETPhotoFunPosition> myStartPositions;
    QPointF myPressPosition;
    QPoint myPreviousMoveOffset;
    QPoint myLastRawOffset;
    int myResizeSnapVertical = 0;
    int myResizeSnapHorizontal = 0;
    QPointF myStartCentre;
    QPointF myStartCorner;
    double myStartAngle = 0.0;
    ETFotoBookPageBundle* myPageBundle = nullptr;
    QRectF myStartSelectionRect;
    QRectF myStartBoundingRect;
    QPoint myMoveOffset;
    double myRotationDelta = 0.0;
    int myUnsnappedVertical = 0;
    int myUnsnappedHorizontal = 0;
    int myHandleKind = 0;
    ETGraphicsAdornerMoveRect* myThinRect = nullptr;
    ETGraphicsAdornerMoveRect* myWideRect = nullptr;
    Look myLook;
    int myMode = Idle;

    // The areas whose change signals reach the adorner.
    QList<QPointer<ETPhotoFunArea>> myConnectedAreas;
    QString myLastToolTip;
    int myToolTipCount = 0;
};
