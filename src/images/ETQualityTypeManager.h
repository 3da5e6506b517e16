// The presentation of the quality levels: a traffic-light icon (20 x 20), a
// text, a tool tip and a colour per level, and the warning sign drawn on
// pictures of poor quality. Also the rule by which a picture is rated for a
// product's print size.
//
// Pixmaps belong to the GUI thread: instance(), pixmap() and
// warningPixmap() are for the GUI thread only; the texts, colours and the
// rating may be asked from any thread.
#pragma once

#include "ETQualityScale.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

class ETAPMProductDescription;
class ETProductAbstract;

class ETQualityTypeManager : public QObject
{
    Q_OBJECT

public:
    // Created on first use (GUI thread); never destroyed.
    static ETQualityTypeManager* instance();

    // The level's icon; the disabled icon for -1, null outside -1 to 2.
    QPixmap pixmap(int level) const;
    // Texts and colours: any value but 0, 1 and 2 gets those of -1.
    static QString text(int level);
    static QString toolTip(int level);
    static QColor colorForQuality(int level);
    // "icons/status/warning.png" no higher than height (never enlarged),
    // kept in the process-wide pixmap cache.
    QPixmap warningPixmap(int height) const;

    // Pixels per millimetre of a picture printed at a size: the pixel size
    // turned to landscape, each side divided by the print side as given, the
    // smaller quotient. 0 when a print side is 0 or less.
    static double pixelsPerMillimetre(const QSize& pixelSize, const QSize& printSizeMM);
    // The level of a picture of that pixel size printed as the article; -1
    // without an article.
    static ETQualityScale qualityFor(const QSize& pixelSize, const ETAPMProductDescription* article);
    static ETQualityScale qualityFor(const QSize& pixelSize, const ETProductAbstract* product);

private:
    ETQualityTypeManager();

    QMap<int, QPixmap> m_pixmaps;
};
