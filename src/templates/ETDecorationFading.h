#pragma once

#include "ETAbstractDecoration.h"

#include <QFileInfo>
#include <QRectF>

#include <memory>

class ETSVGImage;
class QPainter;

// A fading: an SVG mask laid over a photo, which fades out where the mask
// is dark (white keeps the photo, black makes it transparent).
class ETDecorationFading : public ETAbstractDecoration
{
    Q_OBJECT

public:
    // The SVG file is not opened here; a missing one leaves the pictures empty.
    ETDecorationFading(const ETThematicCategorySet& categories, const QFileInfo& svgFile);
    ~ETDecorationFading() override;

    ETDecorationType type() const override { return DECORATION_FADING; }
    // "fading: " and the SVG's file name.
    QString toString() const override;
    // "fading_" and the SVG's file name.
    QString uniqueName() const override;
    QStringList svgFilePaths() const override;

    // Draws the SVG stretched over the whole rectangle. At level 4 a drawing
    // that is not loaded yet is read at once; at other levels a placeholder
    // is drawn and the drawing loads in the background.
    virtual void paint(QPainter* painter, const QRectF& rect, int level);
    // Height / width of the SVG's natural size.
    virtual double ratio();
    // Lays the fading, stretched over the whole photo, into the photo's alpha
    // channel. The photo must be a 32-bit ARGB picture (callers convert).
    virtual void applyToImage(QImage* photo, int level);

public slots:
    // Drops the cached preview and reports the change.
    void emitContentChanged(const ETSVGImage* svg);

protected:
    // The canvas's sample picture, faded where the SVG (kept in proportion,
    // centred, white around it) is dark.
    QImage createImage(const QSize& size) override;

private:
    // Scales the picture's alpha by the mask's brightness: white keeps,
    // black clears (the mask is changed).
    static void fadeByMask(QImage* mask, QImage* picture);

    std::unique_ptr<ETSVGImage> mySvg;
};
