/*
 * Each state getter hands its cached picture, its file and a saturation factor to picture(), which
 * tries the cache, then the file, then a picture derived from the normal one. Results are kept in
 * the members, so a size or reader set later affects only pictures not yet loaded.
 */
#include "ETButtonImageSet.h"

#include "ETImageLoader.h"

#include "ETEditImageManipulator.h"

#include <QImageReader>

ETButtonImageSet::ETButtonImageSet()
    : m_size(-1, -1)
{
}

// One side below 1 discards both: 80 x 0 becomes -1 x -1, which picture() takes as no scaling.
void ETButtonImageSet::setSize(const QSize& size)
{
    m_size = (size.width() < 1 || size.height() < 1) ? QSize(-1, -1) : size;
}

QImage ETButtonImageSet::readPicture(const QFileInfo& file) const
{
    return m_reader ? m_reader(file) : ETImageLoader::loadQImage(file);
}

QImage ETButtonImageSet::picture(QImage& image, QFileInfo& file, double derivedSaturation)
{
    if (!image.isNull())
        return image;
    if (!file.filePath().isEmpty() && file.exists()) {
        image = readPicture(file);
        if (!image.isNull() && m_size.width() >= 0 && m_size.height() >= 0)
            image = image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The path is dropped even when reading failed, so a bad file is tried once; a file that
        // does not exist keeps its path and is looked for again while the picture is null.
        file = QFileInfo();
    }
    // A state picture that is missing or unreadable is derived from the
    // normal one; the normal picture has no such fallback.
    if (image.isNull() && derivedSaturation > 0.0) {
        const QImage normal = normalImage();
        if (!normal.isNull())
            image = ETEditImageManipulator::changeSaturation(normal, derivedSaturation);
    }
    return image;
}

// The factor 0.0 rules out deriving, which would otherwise call this method again without end.
QImage ETButtonImageSet::normalImage()
{
    return picture(m_normalImage, m_normalFile, 0.0);
}

QImage ETButtonImageSet::downImage()
{
    return picture(m_downImage, m_downFile, DownSaturation);
}

QImage ETButtonImageSet::disabledImage()
{
    return picture(m_disabledImage, m_disabledFile, DisabledSaturation);
}

QImage ETButtonImageSet::overImage()
{
    return picture(m_overImage, m_overFile, OverSaturation);
}
