#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETThematicCategorySet.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class ETSVGImage;
class QMimeData;
class QPainter;

// A ready-made ornament the user puts on pages: a clipart (an area of its
// own), a fading (a soft-edge mask over a photo) or an image mask. It carries
// the thematic categories the choosers filter by and is known in documents,
// project files and drags by its unique name. The decoration registry owns
// every decoration for the whole run; everybody else keeps plain pointers.
class ETAbstractDecoration : public QObject
{
    Q_OBJECT

public:
    explicit ETAbstractDecoration(const ETThematicCategorySet& categories);
    ~ETAbstractDecoration() override;

    virtual ETDecorationType type() const = 0;
    // A short text for logs; empty here.
    virtual QString toString() const;
    // The kind's prefix and the SVG's file name: decorations of equal SVG
    // file names share it, whatever their folders.
    virtual QString uniqueName() const = 0;
    // The absolute paths of the SVG files the decoration draws; the registry
    // tells a decoration it already holds by kind, unique name and these.
    virtual QStringList svgFilePaths() const;

    ETThematicCategorySet categories() const { return myCategories; }

    // A detached copy of the preview picture of the size. Only the size asked
    // last is kept, so asking again for it makes nothing new.
    QImage image(const QSize& size);
    void clearImageCache();

    // The first decoration of the list whose unique name equals the name
    // (case matters); null when none does.
    static ETAbstractDecoration* findByUniqueName(const QList<ETAbstractDecoration*>& decorations,
                                                  const QString& name);
    static QList<ETAbstractDecoration*> filterByType(const QList<ETAbstractDecoration*>& decorations,
                                                     ETDecorationType type);
    // The decorations sharing at least one category with the set, in list
    // order; an empty set selects none.
    static QList<ETAbstractDecoration*> filterByCategories(const QList<ETAbstractDecoration*>& decorations,
                                                           const ETThematicCategorySet& categories);

    // The drag format of decorations: the unique names of the dragged
    // decorations as data-stream strings (Qt 4.5 streams), one after the
    // other, without a count.
    static QString mimeType();
    // Drag data naming the decorations, in order.
    static QMimeData* createMimeData(const QStringList& uniqueNames);
    // The first decoration of the list whose unique name the drag data names,
    // trying the names in the data's order; null when the data has no such
    // payload or no name matches.
    static ETAbstractDecoration* decodeClipartOrFading(const QList<ETAbstractDecoration*>& decorations,
                                                       const QMimeData* data);

signals:
    // The decoration's pictures changed (its SVG finished loading).
    void contentChanged(ETAbstractDecoration* decoration);

protected:
    // The preview picture of the size, made anew.
    virtual QImage createImage(const QSize& size) = 0;
    // A picture of the size filled with the colour, the SVG drawn into it
    // keeping its aspect ratio and centred, as previews show it (the SVG may
    // still be loading: then its placeholder is drawn).
    static QImage drawCentred(ETSVGImage* svg, const QSize& size, const QColor& fill);
    // Draws the SVG stretched over the rectangle at the quality level (see
    // ETDecorationClipart::paint).
    static void drawStretched(ETSVGImage* svg, QPainter* painter, const QRectF& rect, int level);

private:
    const ETThematicCategorySet myCategories;
    std::unique_ptr<QImage> myImage;
    QSize myImageSize;
    std::recursive_mutex myImageMutex;
};
