#include "ETProcessOrderWidgetPrepare.h"

#include "ETImageLoader.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

ETProcessOrderWidgetPrepare::ETProcessOrderWidgetPrepare(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("picture"));
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setMinimumSize(400, 300);
}

ETProcessOrderWidgetPrepare::~ETProcessOrderWidgetPrepare() = default;

void ETProcessOrderWidgetPrepare::showImage(const QString& filename)
{
    if (filename.endsWith(QStringLiteral("pdf"), Qt::CaseInsensitive))
        return;
    // The upload names every file of the order, the project copy and the
    // log too: a file that is no picture is not handed to the loaders, which
    // would take it for a broken photo.
    const QByteArray suffix = QFileInfo(filename).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageReader::supportedImageFormats().contains(suffix))
        return;
    const QImage thumb = ETImageLoader::loadThumbImage(QFileInfo(filename), QSize(PictureSize, PictureSize), nullptr);
    if (thumb.isNull())
        return;
    // The loaders answer about the size asked for; never more is shown.
    showImage(thumb);
}

void ETProcessOrderWidgetPrepare::showImage(const QImage& image)
{
    if (image.isNull())
        return;
    setPixmap(QPixmap::fromImage(
        image.scaled(PictureSize, PictureSize, Qt::KeepAspectRatio, Qt::FastTransformation)));
}
