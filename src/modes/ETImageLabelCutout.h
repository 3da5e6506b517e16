// The photo viewer's picture display: one picture scaled to fit and centred,
// on which the user marks a rectangular cut-out for cropping. The cut-out is
// drawn with the left mouse button (in the chosen ratio while it is
// locked), or preset to the largest centred 3:2 or 4:3 rectangle;
// afterwards eight handles resize it (only the four edge handles while the
// ratio is locked) and a drag inside moves it. The widget
// reports the cut-out in picture pixels so that the full-resolution picture
// can be cropped, and marks a picture used in a photo book with a symbol.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QCursor;

class ETImageLabelCutout : public QWidget
{
    Q_OBJECT

public:
    // Aspect modes: 1 free, 2 landscape 3:2, 3 landscape 4:3 (turned to the
    // picture's orientation).
    enum AspectMode { AspectFree = 1, Aspect3by2 = 2, Aspect4by3 = 3 };

    // A resize handle: its kind (1 top-left, 2 top, 4 top-right, 8 left,
    // 16 right, 32 bottom-left, 64 bottom, 128 bottom-right; 0 none) and
    // its 11 x 11 rectangle in widget coordinates.
    struct Handle
    {
        int kind = 0;
        QRect rect;
    };

    // With drawing mode the user draws the cut-out and the size is the
    // minimum size; without it the size is fixed and the cut-out is only
    // set by the program.
    ETImageLabelCutout(QWidget* parent, const QSize& size, int tag, bool drawingMode);
    ~ETImageLabelCutout() override;

    // Hovering a handle arms resizing.
    bool handlesEnabled = true;
    // Resizing keeps the ratio of the aspect mode; corner handles are not
    // offered.
    bool aspectLocked = false;

    int tag() const { return m_tag; }
    QImage image() const { return m_image; }
    // The picture becomes null; no repaint.
    void clearImage() { m_image = QImage(); }
    bool inBook() const { return m_inBook; }
    int aspectRatioMode() const { return m_aspectMode; }
    bool overlayHidden() const { return m_overlayHidden; }
    int dragMode() const { return m_dragMode; }

    // The cut-out in widget coordinates (possibly not normalised after a
    // drawing up or to the left).
    QRect cutout() const { return m_cutout; }
    // Stores the mode; 2 and 3 propose the largest centred rectangle of the
    // ratio, any other mode clears the cut-out.
    void setAspectRatioMode(int mode);
    // No cut-out, overlay hidden, ready for a new drawing.
    void resetCutout();
    // Announces a changed cut-out (in picture pixels) and repaints.
    void setCutout(const QRect& rect);
    // The cut-out in picture pixels; a null rectangle without picture or
    // cut-out.
    QRect imageCutout() const;
    // Where the scaled picture lies in the widget; null without picture.
    QRect imageRect() const;
    // The picture's size scaled into the widget; (-1, -1) without picture.
    QSize scaledImageSize() const;

    // The handles of the cut-out (the edge handles only while the ratio is
    // locked); none without a cut-out.
    QList<Handle> handles() const;
    // The first handle whose rectangle holds the point; kind 0 when none.
    Handle handleAt(const QPoint& point) const;

public slots:
    void setImage(const QImage& newImage, bool bShowFotoBookSymbol);
    void setImage(const QImage& newImage);
    void setInBook(bool bShowFotoBookSymbol);

signals:
    // The cut-out in picture pixels and the picture's size.
    void cutoutChanged(const QRect& imageCutout, const QSize& imageSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void resizeCutout(const QPoint& point, int kind);
    void moveCutout(const QPoint& point, const QPoint& pressPoint);
    // The drawn rectangle while the ratio is locked: from the draw start
    // (moved onto the picture) toward the point, in the ratio of the aspect
    // mode, landscape or upright as the mouse went, inside the picture.
    QRect lockedDrawing(const QPoint& point);
    // At most one override cursor of the widget is active.
    void setOverrideCursor(const QCursor& cursor);
    void restoreOverrideCursors();

    QImage m_image;
    int m_tag = 0;
    QRect m_cutout;
    int m_overrideCursors = 0;
    int m_dragMode = 0;
    QPoint m_pressPoint;
    QRect m_pressCutout;
    Handle m_armedHandle;
    bool m_drawingMode = true;
    bool m_overlayHidden = false;
    bool m_mayDraw = true;
    QPoint m_drawStart;
    bool m_inBook = false;
    QImage m_inBookMarker;
    int m_aspectMode = AspectFree;
};
