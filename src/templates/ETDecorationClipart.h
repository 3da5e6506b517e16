#pragma once

#include "ETAbstractDecoration.h"

#include <QFileInfo>
#include <QRectF>

#include <memory>

class ETSVGImage;
class QPainter;

// A clipart: an SVG picture placed on a page as an area of its own.
class ETDecorationClipart : public ETAbstractDecoration
{
    Q_OBJECT

public:
    // The SVG file is not opened here; a missing one leaves the pictures empty.
    ETDecorationClipart(const ETThematicCategorySet& categories, const QFileInfo& svgFile);
    ~ETDecorationClipart() override;

    ETDecorationType type() const override { return DECORATION_CLIPART; }
    // The SVG's file name.
    QString toString() const override;
    // "clipart_" and the SVG's file name.
    QString uniqueName() const override;
    QStringList svgFilePaths() const override;

    // Draws the SVG stretched over the whole rectangle. At level 4 a drawing
    // that is not loaded yet is read at once; at other levels a placeholder
    // is drawn and the drawing loads in the background.
    virtual void paint(QPainter* painter, const QRectF& rect, int level);
    // Height / width of the SVG's natural size.
    virtual double ratio();

public slots:
    // Drops the cached preview and reports the change.
    void emitContentChanged(const ETSVGImage* svg);

protected:
    // A transparent picture with the SVG kept in proportion and centred.
    QImage createImage(const QSize& size) override;

private:
    std::unique_ptr<ETSVGImage> mySvg;
};
