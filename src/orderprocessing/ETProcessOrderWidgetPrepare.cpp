#include "ETProcessOrderWidgetPrepare.h"

#include "ETImageLoader.h"

#include <QFileInfo>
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
