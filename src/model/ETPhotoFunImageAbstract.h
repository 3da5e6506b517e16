#pragma once

#include "ETImageCacheSizeDescription.h"
#include "ETPhotoFunArea.h"
#include "ETShadowConfig.h"

#include <QFileInfo>
#include <QPointF>
#include <QRectF>
#include <QSize>

class ETAbstractDecoration;
class ETAreaView;
class ETGraphicsItemImage;
class ETImage;

// A picture area: one photo scaled and shifted so that it always covers the
// whole area (the crop: the photo's top-left corner relative to the area's,
// and page units per photo pixel), with an optional fading laid over it, a
// shadow and the alpha-preservation switch. The photo is not owned: each
// held photo counts one book reference, given back when it is replaced,
// dropped or the area goes.
//
// A frame whose picture file was missing or unreadable when the document
// was read (or turned out broken later) stays without a photo but keeps the
// file's path as its missing picture: a save writes the name again, so the
// picture comes back once the file is in its place; the canvas marks the
// frame, and an order refuses the product until the frame is filled or
// emptied.
class ETPhotoFunImageAbstract : public ETPhotoFunArea
{
    Q_OBJECT

public:
    ETPhotoFunImageAbstract(const ETPhotoFunPosition& position, int useABK, int changeable);
    ETPhotoFunImageAbstract(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable);
    ~ETPhotoFunImageAbstract() override;

    void reset() override;
    void moveContent(const QPoint& offset) override;
    void zoomIn() override;
    void zoomOut() override;
    bool canZoomIn() const override;
    bool canZoomOut() const override;
    bool canZoom(double factor) const override;
    void zoom(double factor) override;
    bool hasImage() const override { return myImage != nullptr; }
    void centerContent() override;
    void fitContent() override;
    // Empties the frame, its missing picture too.
    void clearContent() override;
    double resolution() const override;
    bool isEmpty() const override { return myImage == nullptr; }
    bool isFilledPicture() const override { return myImage != nullptr; }
    // A frame or background standing for a picture it cannot show (missing,
    // too large) may be emptied or deleted even where its layout fixes it:
    // otherwise its mark would stay and keep the product from the order.
    bool isChangeableOrFilled() const override;
    void rotateImageCCW() override;
    void rotateImageCW() override;
    ETImage* image() const override { return myImage; }
    // Whether the frame shows its border when it has a width: it holds a
    // photo, may be changed, and no mask (a passepartout) hides the border.
    // The page and the order for the lab follow this one rule.
    bool mayShowBorder() const;
    // mayShowBorder() with a width above 0.
    bool drawsBorder() const override;
    bool relocateImage(const QDir& folder) override;
    void setPosition(const ETPhotoFunPosition& newPosition, const QSize& oldSize = QSize(-1, -1)) override;
    // The frame scaled to another product's size: the photo then fills it
    // as a freshly placed one does, zoomed in as far as the user had zoomed
    // beyond that fit and around the middle of the user's crop, as far as
    // the photo still covers the frame. (Resizing alone would keep the part
    // the old frame showed: a frame of other proportions would show a
    // zoomed-in piece of it.)
    void scale(const QPointF& factors, bool scaleTopLeft) override;
    bool useABK() const override { return myUseABK != 0; }
    void setShadow(const ETShadowConfig& shadow) override;
    ETShadowConfig shadow() const override { return myShadow; }
    bool isEditable() const override;
    double dotsPerMM() const override;
    // A damaged photo (one that decodes only in part) is never good enough.
    int qualityLevel() const override;

    // Sets the photo (crop and scale stay); false when it is the current one.
    // A photo ends the frame's missing picture.
    virtual bool setImage(ETImage* image);
    // The absolute path of the picture file the frame stands for but does
    // not show; empty when it shows a photo or never named one.
    QString missingPicture() const { return myImage ? QString() : myMissingPicture; }
    // Marks the empty frame as standing for the file (an empty path: no
    // longer); the crop read with it stays for the picture's return.
    void setMissingPicture(const QString& absoluteFilePath);
    // The missing picture's file is back and shows: the frame takes it with
    // the crop it kept (a scale of 0 fits it) and its mark goes. False when
    // the frame misses nothing or the file is still not there or unreadable.
    bool takeBackMissingPicture();
    // Whether a take-back refused the missing picture's file as it is now
    // (file: a file info of missingPicture(), its size and modification
    // time as just read): a file too large or unreadable is not tried again
    // until it changes.
    bool missingPictureRefused(const QFileInfo& file) const;
    // Moves the photo inside the frame as far as it keeps covering the frame.
    virtual void movePhoto(const QPointF& delta);
    virtual bool alphaPreservation() const { return myAlphaPreservation; }
    // Photo and crop together, as a saved project or an undo step gives them.
    virtual void setImageState(ETImage* image, const QPointF& topLeft, double scale, int useABK,
                               ETAbstractDecoration* fading);

    // Sets the photo and fits the crop to it; the automatic correction follows
    // the editor preference and the photo's own flag.
    void setAndFitImage(ETImage* image);
    void setFading(ETAbstractDecoration* fading);
    ETAbstractDecoration* fading() const { return myFading; }
    // The fading's unique name; empty without one.
    QString fadingName() const;
    void setUseABK(int useABK) { myUseABK = useABK; }
    QPointF photoTopLeft() const { return myPhotoTopLeft; }
    double photoScale() const { return myScale; }
    // The part of the photo inside the area, in photo pixels.
    QRectF visibleImageRect() const;
    // The photo's pixel size as displayed; (-1, -1) without a photo.
    QSize imageSize() const;
    // The photo's displayed size in page units; (-1, -1) without a photo.
    QSize scaledImageSize() const;
    // The smallest scale at which the photo covers the area; 1.0 without a photo.
    double minimumScale() const;
    // Fits the frame's proportions to the photo's, keeping its centre.
    void resizeToImage();
    // One more book reference for the photo (pages that come back).
    void addImageUse();
    // The canvas item that shows the picture; null without a canvas.
    ETGraphicsItemImage* imageItem() const;

    // The photo turned upright by quarter turns clockwise (1), counter-
    // clockwise (-1) or twice (2), made from its full picture as a new picture
    // of the item registry (orientation 1, the written size); null when the
    // picture cannot be read or written.
    static ETImage* turnedImage(ETImage* image, int quarterTurns);

public slots:
    virtual void imageDataChanged(ETImage* image, ETImageCacheSizeDescription sizeClass);
    virtual void fadingDataChanged(ETAbstractDecoration* fading);
    virtual void setAlphaPreservation(bool on);
    virtual void handleBrokenImage(const QString& absoluteFilePath);

protected:
    // The crop that follows a change of the frame's size from oldSize to the
    // size of newPosition, which the area takes.
    void resizeFrame(const ETPhotoFunPosition& newPosition, const QSize& oldSize);
    // The photo fills the frame zoomed in by zoomBeyondFit (never below the
    // fit) and centred on centre (photo pixels), as far as it still covers
    // the frame.
    void refitCrop(const QPointF& centre, double zoomBeyondFit);
    // Writes photo, crop and correction flag back without notification (undo).
    void restoreCrop(const QPointF& topLeft, double scale, int useABK);

private:
    void init();
    // Moves the photo inside its frame; false where the crop would leave it.
    bool movePhotoBy(const QPointF& delta);
    QRectF visibleImageRect(const QSize& areaSize) const;
    void turnImage(int quarterTurns);

    ETImage* myImage = nullptr;
    QPointF myPhotoTopLeft{0.0, 0.0};
    double myScale = 1.0;
    int myUseABK = 1;
    ETAreaView* createView() override;
    ETAbstractDecoration* myFading = nullptr;
    // A picture or fading is shared by many frames: each frame lets go of
    // its own connections instead of searching the shared sender's list.
    QMetaObject::Connection myImageDataConnection;
    QMetaObject::Connection myBrokenImageConnection;
    QMetaObject::Connection myFadingConnection;
    ETShadowConfig myShadow{1, 50, 135, 96};
    bool myAlphaPreservation = false;
    QString myMissingPicture;
    // The missing picture's file as a take-back last refused it: its path,
    // size and modification time (ms); an empty path for none.
    QString myRefusedPath;
    qint64 myRefusedSize = -1;
    qint64 myRefusedTime = 0;
};
