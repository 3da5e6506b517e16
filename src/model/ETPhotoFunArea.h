#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunAreaHandle.h"
#include "ETPhotoFunPosition.h"
#include "ETShadowConfig.h"

#include <QColor>
#include <QList>
#include <QObject>

class ETAreaView;
class ETDocumentSteps;
class ETImage;
class ETMementoArea;
class ETPhotoFunPage;
class QDir;
class QGraphicsItem;

// Base of everything that lies on a page. Holds the position (always in the
// coordinates of the first page of the page's spread), the permission flag,
// border and flags, and the change notification with suspend and replay.
class ETPhotoFunArea : public QObject
{
    Q_OBJECT

public:
    ETPhotoFunArea(const ETPhotoFunPosition& position, int changeable);
    ETPhotoFunArea(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable);
    ~ETPhotoFunArea() override;

    virtual void reset();
    virtual void setRect(const QRect& rect);
    virtual void moveCenter(const QPoint& point);
    virtual ETPhotoFunPage* page() const;
    virtual ETPhotoFunPage* boundingPage() const;
    virtual void moveContent(const QPoint&) {}
    virtual void moveBy(const QPoint& offset);
    virtual void zoomIn() {}
    virtual void zoomOut() {}
    virtual bool canZoomIn() const { return false; }
    virtual bool canZoomOut() const { return false; }
    virtual bool canZoom(double) const { return false; }
    virtual void zoom(double) {}
    virtual bool hasImage() const { return false; }
    virtual void centerContent() {}
    virtual void fitContent() {}
    virtual void clearContent() {}
    virtual bool isChangeable() const { return changeable != 0; }
    virtual double resolution() const { return -0.1; }
    // The quality level of the content printed at the area's size (the
    // product's levels; -1 without a rating). Not acceptable is level 0.
    virtual int qualityLevel() const;
    virtual bool isAcceptable() const;
    virtual ETPhotoFunAreaHandle handleAt(double zoom, const QPoint& localPoint) const;
    virtual QList<ETPhotoFunAreaHandle> handles(double zoom) const;
    virtual ETPhotoFunAreaHandle handleAt(double zoom, const ETPhotoFunPosition& pagePoint) const;
    virtual bool isEmpty() const = 0;
    virtual bool hasContent() const { return !isEmpty(); }
    virtual bool isEmptyImage() const { return false; }
    virtual bool isEmptyImageBackground() const { return false; }
    virtual bool isFilledPicture() const { return false; }
    virtual bool isSpecialKind() const { return false; }
    virtual bool staysOnTop() const { return false; }
    virtual bool isBackground() const { return false; }
    virtual bool isCalendarium() const { return false; }
    // Whether the content fits the area's rectangle (calendars ask their layout).
    virtual bool contentFits() const { return true; }
    // Whether editing the content opens the calendar settings dialog.
    virtual bool opensCalendarSettings() const { return false; }
    virtual bool isClipart() const { return false; }
    virtual bool isImage() const { return false; }
    virtual bool isImageBackground() const { return false; }
    virtual bool isNullArea() const { return false; }
    virtual bool isText() const { return false; }
    virtual bool isAreaType(uint mask) const { return (areaType() & mask) > 0; }
    // A new snapshot of the area (owned by the caller). Plain kinds keep this
    // one: the shared area part with flags 0.
    virtual ETMementoArea* createMemento();
    // Puts position, changeable, flags and border back, then notifies position and content.
    virtual void setMemento(const ETMementoArea* memento);
    virtual void rotateImageCCW() {}
    virtual void rotateImageCW() {}
    virtual ETImage* image() const { return nullptr; }
    virtual bool drawsBorder() const { return isChangeable() && myBorderWidth > 0; }
    virtual uint areaType() const { return NULLAREA; }
    virtual bool relocateImage() { return true; }
    // Moves the picture file into the project's picture folder; true when there is none.
    virtual bool relocateImage(const QDir& folder) { Q_UNUSED(folder); return relocateImage(); }
    virtual void scale(const QPointF& factors, bool scaleTopLeft);
    virtual ETPhotoFunPosition position() const { return myPosition; }
    virtual ETPhotoFunPosition firstBuddyPosition() const { return position().toFirstBuddyCoordinates(); }
    virtual void setPosition(const ETPhotoFunPosition& newPosition, const QSize& oldSize = QSize(-1, -1));
    virtual void setChangeable(bool changeable);
    virtual bool isResizable() const;
    virtual bool isMovable() const { return changeable != 0; }
    virtual bool isRotatable() const { return changeable != 0; }
    virtual bool isChangeableOrFilled() const { return changeable != 0 || hasContent(); }
    virtual void refitContent() { fitContent(); }
    virtual int flags() const { return myFlags; }
    virtual void setFlags(int flags) { myFlags = flags | myFixedFlags; }
    virtual bool intersects(ETPhotoFunPage* page) const;
    // The graphics item of the area's canvas item (see view()); null where
    // the canvas makes none.
    virtual QGraphicsItem* graphicsItem() const;
    virtual bool useABK() const { return false; }
    virtual bool hasFlag4() const { return (flags() & 4) != 0; }
    virtual void setShadow(const ETShadowConfig&) {}
    virtual ETShadowConfig shadow() const { return ETShadowConfig(0, 50, 135, 96); }
    virtual bool canHaveShadow() const { return false; }
    virtual bool hasShadow() const { return canHaveShadow() && shadow().enabled() != 0; }
    virtual void applyDefaultShadow();
    virtual bool isEditable() const { return true; }
    virtual double dotsPerMM() const { return -1.0; }
    // Bring the canvas item (when made) up to date.
    virtual void positionChangedHook();
    virtual void contentChangedHook();

    void emitChanged();
    void emitPositionChanged();
    void emitContentChanged();
    void emitPositionAndContentChanged();
    void setSignalsEnabled(bool enabled);
    bool signalsEnabled() const { return mySignalsEnabled; }

    void setZPosition(int z, bool notify);
    int zPosition() const { return myPosition.zPosition(); }
    void addRotation(int degrees);
    void rotateRight();
    void rotateLeft();

    int borderWidth() const { return myBorderWidth; }
    void setBorderWidth(int width) { myBorderWidth = width; }
    QColor borderColor() const { return myBorderColor; }
    void setBorderColor(const QColor& colour);
    // The border of "Rahmen ändern": an invalid colour leaves the colour, a
    // negative width the width (a new width is reported as a content change).
    void changeBorder(int width, const QColor& colour);
    // "Bild setzen", decided here and made through the parts of the steps:
    // the picture with the editor's default border, shadow, fitting and
    // correction. Answers 1.
    int stepSetETImage(ETDocumentSteps& steps, ETImage* image);
    void resetBorder();
    void applyDefaultBorder();
    // Whether the area still uses the editor's default border: setting a
    // picture then gives it the preference border instead of none.
    bool hasDefaultBorder() const { return myDefaultBorder; }
    void setDefaultBorder(bool on) { myDefaultBorder = on; }

    QRect rect() const { return myPosition.rect(); }
    QSize size() const { return myPosition.size(); }
    int rotation() const { return myPosition.rotation(); }
    bool containsPoint(const QPoint& point) const { return myPosition.rect().contains(point); }
    bool hasArea() const { return myPosition.width() > 0 && myPosition.height() > 0; }
    QRegion region() const;
    bool cornerNear(const QPoint& point, QPoint* corner, QPoint* opposite) const;
    static QPointF centeredTopLeft(const QRect& frame, const QSize& size);
    bool allows(int operation) const;
    int numberInBook() const;
    int alignment() const;

    int handleDistance() const { return myHandleDistance; }
    int handleSize() const { return myHandleSize; }

signals:
    void changed(ETPhotoFunArea* theArea);
    void positionChanged(ETPhotoFunArea* theArea);
    void contentChanged(ETPhotoFunArea* theArea);

protected:
    // The canvas item the area owns, made through createView() when first
    // asked for: with the area, or for an area read from a file when
    // something needs it (a scene shows the area, a render, the editor).
    // Each kind deletes it first in its destructor.
    ETAreaView* view() const;
    // The kind's new canvas item from the installed canvas maker.
    virtual ETAreaView* createView() { return nullptr; }
    mutable ETAreaView* myItem = nullptr;
    // Border values of a fresh memento, which its constructor leaves unset.
    void fillMemento(ETMementoArea* memento) const;

    // Stored position, for kinds that compute position() from it.
    ETPhotoFunPosition myPosition;

private:
    // Called with the area's canvas item just made (none when the canvas
    // makes none): the item takes the area's content and place and goes into
    // its spread's scene at once (made now if the spread had none), as every
    // item of a shown spread is.
    void setUpNewItem(ETAreaView* item) const;
    void init(ETPhotoFunPage* page);

    int myHandleDistance = 8;
    int myHandleSize = 8;
    int myEdgeStripWidth = 8;
    int changeable = 0;
    bool mySignalsEnabled = true;
    bool myChangedPending = false;
    bool myPositionChangedPending = false;
    bool myContentChangedPending = false;
    int myBorderWidth = 0;
    QColor myBorderColor{QStringLiteral("#808080")};
    bool myDefaultBorder = false;
    int myFixedFlags = 0;
    int myFlags = 0;
};
