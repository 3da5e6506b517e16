#pragma once

#include "ETAbstractDecoration.h"

#include <QFileInfo>

#include <memory>

class ETSVGImage;

// An image mask: a fading picture with a border picture over it. The kind
// exists in documents and has a chooser, but no decoration file makes one.
class ETDecorationImageMask : public ETAbstractDecoration
{
    Q_OBJECT

public:
    ETDecorationImageMask(const ETThematicCategorySet& categories, const QFileInfo& fadingFile,
                          const QFileInfo& borderFile);
    ~ETDecorationImageMask() override;

    ETDecorationType type() const override { return DECORATION_IMAGEMASK; }
    // "fading: " and the fading SVG's file name, ", border: " and the border's.
    QString toString() const override;
    // "imagemask_", the fading SVG's file name, "_" and the border's.
    QString uniqueName() const override;
    QStringList svgFilePaths() const override;

public slots:
    // Drops the cached preview and reports the change.
    void emitContentChanged(const ETSVGImage* svg);

protected:
    // The fading's mask (white around it) with the border drawn over it.
    QImage createImage(const QSize& size) override;

private:
    std::unique_ptr<ETSVGImage> myFading;
    std::unique_ptr<ETSVGImage> myBorder;
};
