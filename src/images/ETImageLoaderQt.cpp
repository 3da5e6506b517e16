#include "ETImageLoaderQt.h"

#include "ETLogInfo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

ETImageLoaderQt* ETImageLoaderQt::processWideInstance()
{
    static ETImageLoaderQt* const loader = new ETImageLoaderQt();
    return loader;
}

QStringList ETImageLoaderQt::registeredSuffixes()
{
    return {QStringLiteral("bmp"), QStringLiteral("xpm"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("png"), QStringLiteral("xbm"), QStringLiteral("mng"), QStringLiteral("pbm"),
            QStringLiteral("pgm"), QStringLiteral("ppm")};
}

ETImageLoaderQt::ETImageLoaderQt()
    : ETImageLoader(105)
{
}

QString ETImageLoaderQt::name() const
{
    return QStringLiteral("ETImageLoaderQt");
}

bool ETImageLoaderQt::save(const QImage& image, const QString& path, int quality, SaveFormat format)
{
    return writeImage(image, path, quality, format);
}

bool ETImageLoaderQt::writeImage(const QImage& image, const QString& path, int quality, SaveFormat format)
{
    const QByteArray formatName = saveFormatText(format).toLocal8Bit();
    // Asked first, so that an unknown format leaves no temporary file behind.
    if (!QImageWriter::supportedImageFormats().contains(formatName))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, formatName);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::unique_ptr<QImage> ETImageLoaderQt::load(const QString& path, ETMetaData* metaData)
{
    Q_UNUSED(metaData);
    auto image = std::make_unique<QImage>();
    // First by the name's suffix alone: Qt's content detection asks every
    // installed image plugin (loading each with its libraries) even for the
    // formats it reads itself. A file whose suffix lies is read again with
    // detection.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (!suffix.isEmpty()) {
        QImageReader bySuffix(path, suffix);
        bySuffix.setAutoDetectImageFormat(false);
        if (bySuffix.read(image.get()))
            return image;
    }
    QImageReader reader(path);
    if (reader.read(image.get()))
        return image;

    qWarning().noquote() << QStringLiteral("ETImageLoaderQt::load(%1) fails to load. error=%2")
                                .arg(path, reader.errorString());
    // The formats this program reads through the toolkit: its suffixes that
    // the toolkit has a reader for (not every format the toolkit knows: a
    // suffix named here is one whose files the picture lists show).
    QStringList formats;
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    for (const QString& suffix : registeredSuffixes()) {
        if (supported.contains(suffix.toLatin1()))
            formats.append(suffix);
    }
    formats.sort();
    logInfo(QStringLiteral("ETImageLoaderQt::load() supported formats %1").arg(formats.join(QLatin1Char(','))));
    return nullptr;
}
