/*
 * Turns a quality level into what the user sees, and a pixel size into a level. The constructor
 * loads and scales the icons once, and pixmap() then only looks them up, while texts, tool tips
 * and colours come from switches that need no instance. A rating runs from the product to its
 * article, through pixelsPerMillimetre(), and ends in the article's own qualityLevel(), so the
 * thresholds are not kept here.
 */
#include "ETQualityTypeManager.h"

#include "ETAPMProductDescription.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"

#include <QPixmapCache>

#include <algorithm>

namespace {

QPixmap etQualityResourcePixmap(const QString& relativePath)
{
    return QPixmap(ETPlatformIndependent::instance()->resourcePath(relativePath));
}

} // namespace

ETQualityTypeManager* ETQualityTypeManager::instance()
{
    static ETQualityTypeManager* const manager = new ETQualityTypeManager();
    return manager;
}

ETQualityTypeManager::ETQualityTypeManager()
    : QObject(nullptr)
{
    const QString pattern = QStringLiteral("icons/quality/%1.png");
    const QMap<int, QString> icons {
        {ETQualityNoRating, QStringLiteral("icons/quality/disabled.png")},
        {ETQualityBad, pattern.arg(QLatin1String("icon_quali_bad"))},
        {ETQualityAcceptable, pattern.arg(QLatin1String("icon_quali_middle"))},
        {ETQualityGood, pattern.arg(QLatin1String("icon_quali_good"))},
    };
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) {
        // An icon that cannot be loaded is stored as a null pixmap without scaling, because
        // QPixmap warns when a null pixmap is scaled. The aspect ratio is kept, so a 40 x 20 icon
        // becomes 20 x 10.
        const QPixmap icon = etQualityResourcePixmap(it.value());
        m_pixmaps.insert(it.key(), icon.isNull() ? icon
                                                 : icon.scaled(QSize(20, 20), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation));
    }
}

QPixmap ETQualityTypeManager::pixmap(int level) const
{
    // A level without an entry yields a default-constructed, null pixmap.
    return m_pixmaps.value(level);
}

QString ETQualityTypeManager::text(int level)
{
    switch (level) {
    case ETQualityBad:
        return tr("Nicht ausreichend");
    case ETQualityAcceptable:
        return tr("Akzeptabel");
    case ETQualityGood:
        return tr("Sehr gut");
    default:
        return tr("Diese Anzeige zeigt die Qualität des aktuellen Bildes");
    }
}

QString ETQualityTypeManager::toolTip(int level)
{
    switch (level) {
    case ETQualityBad:
        return tr("Die Auflösung des Bildes ist zu niedrig, um eine gute Qualität zu erreichen!");
    case ETQualityAcceptable:
        return tr("Die Auflösung des Bildes ist nicht optimal, um eine gute Qualität zu erreichen.");
    case ETQualityGood:
        return tr("Die Auflösung des Bildes ist hoch genug, um eine gute Qualität zu erreichen.");
    default:
        return QString();
    }
}

QColor ETQualityTypeManager::colorForQuality(int level)
{
    switch (level) {
    case ETQualityBad:
        // Pure red already has full brightness, so lighter(120) lowers its saturation instead and
        // gives a softer red.
        return QColor(Qt::red).lighter(120);
    case ETQualityAcceptable:
        return QColor(Qt::yellow);
    case ETQualityGood:
        return QColor(Qt::green);
    default:
        return QColor(Qt::white);
    }
}

QPixmap ETQualityTypeManager::warningPixmap(int height) const
{
    if (height <= 0)
        return QPixmap();
    // The height is part of the key, so signs of different heights do not replace each other in
    // the cache.
    const QString key = QStringLiteral("ETQualityPixmap_%1").arg(height);
    QPixmap warning;
    if (QPixmapCache::find(key, &warning))
        return warning;
    warning = etQualityResourcePixmap(QStringLiteral("icons/status/warning.png"));
    // A sign that failed to load has height 0 and therefore skips the scaling.
    if (warning.height() > height)
        warning = warning.scaledToHeight(height, Qt::SmoothTransformation);
    QPixmapCache::insert(key, warning);
    return warning;
}

double ETQualityTypeManager::pixelsPerMillimetre(const QSize& pixelSize, const QSize& printSizeMM)
{
    if (printSizeMM.width() <= 0 || printSizeMM.height() <= 0)
        return 0.0;
    // Only the picture is turned, never the print size. A 3000 x 4000 picture becomes 4000 x 3000;
    // on a 300 x 200 mm print that gives 4000 / 300 = 13.3 across and 3000 / 200 = 15 down, so the
    // result is 13.3.
    const QSize landscape = pixelSize.height() > pixelSize.width() ? pixelSize.transposed() : pixelSize;
    const double across = double(landscape.width()) / double(printSizeMM.width());
    const double down = double(landscape.height()) / double(printSizeMM.height());
    // The side with fewer pixels per millimetre limits the print.
    return std::min(across, down);
}

ETQualityScale ETQualityTypeManager::qualityFor(const QSize& pixelSize, const ETAPMProductDescription* article)
{
    if (!article)
        return ETQualityNoRating;
    const double perMillimetre = pixelsPerMillimetre(pixelSize, QSize(article->width(), article->height()));
    return static_cast<ETQualityScale>(article->qualityLevel(perMillimetre));
}

ETQualityScale ETQualityTypeManager::qualityFor(const QSize& pixelSize, const ETProductAbstract* product)
{
    // A null product is passed on as a null article, which ends as no rating.
    return qualityFor(pixelSize, product ? product->article() : nullptr);
}
