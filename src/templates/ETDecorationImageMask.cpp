/*
 * Joins two SVGs, a fading and a border, into one decoration. Both load separately, and either one
 * finishing drops the shared preview and sends contentChanged, so listeners may hear of two
 * changes. The preview is built in layers, fading first.
 */
#include "ETDecorationImageMask.h"

#include "ETSVGImage.h"

#include <QColor>
#include <QPainter>

ETDecorationImageMask::ETDecorationImageMask(const ETThematicCategorySet& categories, const QFileInfo& fadingFile,
                                             const QFileInfo& borderFile)
    : ETAbstractDecoration(categories)
    , myFading(std::make_unique<ETSVGImage>(fadingFile))
    , myBorder(std::make_unique<ETSVGImage>(borderFile))
{
    connect(myFading.get(), &ETSVGImage::loaded, this, &ETDecorationImageMask::emitContentChanged);
    connect(myBorder.get(), &ETSVGImage::loaded, this, &ETDecorationImageMask::emitContentChanged);
}

ETDecorationImageMask::~ETDecorationImageMask() = default;

QString ETDecorationImageMask::toString() const
{
    return QStringLiteral("fading: %1, border: %2").arg(myFading->fileName(), myBorder->fileName());
}

QString ETDecorationImageMask::uniqueName() const
{
    // Both names go in with one arg call, so a "%2" inside the first file name is not taken for a
    // placeholder.
    return QStringLiteral("imagemask_%1_%2").arg(myFading->fileName(), myBorder->fileName());
}

QStringList ETDecorationImageMask::svgFilePaths() const
{
    return {myFading->absoluteFilePath(), myBorder->absoluteFilePath()};
}

void ETDecorationImageMask::emitContentChanged(const ETSVGImage*)
{
    clearImageCache();
    emit contentChanged(this);
}

QImage ETDecorationImageMask::createImage(const QSize& size)
{
    QImage picture = drawCentred(myFading.get(), size, Qt::white);
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    // The border's transparent ground lets the fading show through wherever the border draws
    // nothing.
    painter.drawImage(0, 0, drawCentred(myBorder.get(), size, Qt::transparent));
    return picture;
}
