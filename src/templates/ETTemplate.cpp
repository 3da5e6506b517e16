#include "ETTemplate.h"

#include "ETImage.h"
#include "ETImageCacheLoadMode.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"

#include <QDebug>
#include <QDir>
#include <QSet>

ETTemplate::~ETTemplate()
{
    if (myNext && myNext->myPrevious == this)
        myNext->myPrevious = nullptr;
    if (myPrevious && myPrevious->myNext == this)
        myPrevious->myNext = nullptr;
}

QString ETTemplate::identifier() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(myName).arg(myFirstBackground).arg(mySecondBackground).arg(mySuffix);
}

void ETTemplate::setIdentifierParts(int firstBackground, int secondBackground, const QString& suffix)
{
    myFirstBackground = firstBackground;
    mySecondBackground = secondBackground;
    mySuffix = suffix;
}

void ETTemplate::setNextTemplate(ETTemplate* next, bool joined)
{
    if (myNext && myNext->myPrevious == this)
        myNext->myPrevious = nullptr;
    myNext = next;
    myJoined = next && joined;
    if (next)
        next->myPrevious = this;
}

ETTemplate* ETTemplate::rootTemplate() const
{
    // A chain that loops back stops at the first template met again.
    QSet<const ETTemplate*> seen;
    const ETTemplate* current = this;
    while (current->myPrevious && !seen.contains(current->myPrevious)) {
        seen.insert(current);
        current = current->myPrevious;
    }
    return const_cast<ETTemplate*>(current);
}

bool ETTemplate::joinedGroupHasLayout() const
{
    QSet<const ETTemplate*> seen;
    const ETTemplate* current = rootTemplate();
    while (current && !seen.contains(current)) {
        seen.insert(current);
        if (current->hasLayout())
            return true;
        current = current->myJoined ? current->myNext : nullptr;
    }
    return hasLayout();
}

void ETTemplate::setSize(const QSize& size)
{
    myWidth = size.width();
    myHeight = size.height();
}

QPointF ETTemplate::scaleFactorsFor(const QSize& pageSize) const
{
    // A template without a positive size keeps its definitions as they are.
    if (myWidth <= 0 || myHeight <= 0)
        return QPointF(1.0, 1.0);
    return QPointF(double(pageSize.width()) / myWidth, double(pageSize.height()) / myHeight);
}

ETPhotoFunAreaList ETTemplate::createAreasForPage(ETPhotoFunPage* page) const
{
    if (!page)
        return ETPhotoFunAreaList();
    const QPointF factors = scaleFactorsFor(page->usableSize());
    return myAreas.createAreas(page, factors.x(), factors.y());
}

QString ETTemplate::imagePath() const
{
    if (myFileName.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(myFileName) || myFolder.isEmpty())
        return QFileInfo(myFileName).absoluteFilePath();
    return QFileInfo(QDir(myFolder), myFileName).absoluteFilePath();
}

QImage ETTemplate::image(uint flags) const
{
    ETImageCacheSizeDescription sizeClass = ETImageCacheSizeMidres;
    if (flags & 0x80000)
        sizeClass = ETImageCacheSizeThumbnail;
    if (flags & 0x2000)
        sizeClass = ETImageCacheSizeFull;
    const QString path = imagePath();
    ETImage* item = path.isEmpty() ? nullptr : ETItemRegistry::instance()->imageForFile(QFileInfo(path));
    if (!item) {
        qWarning().noquote() << QStringLiteral("Konte Bild nicht laden: imageFile==") + myFileName;
        return QImage();
    }
    return item->cachedImage(sizeClass, LOAD_NOW, 0, nullptr);
}
