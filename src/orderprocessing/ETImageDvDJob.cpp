/*
 * Describes one DVD slideshow in two forms, the text lines of toOrderTxt and the XML of buildXTCI,
 * from its copied show data and the file names of other jobs. The picture jobs, title job and
 * product must be set before either is called, and the jobs must still exist then. Both forms take
 * the title from titleJob() and follow the order of myPictureJobs. Both write nothing when the
 * catalogue product, the show or the pictures are missing.
 */
#include "ETImageDvDJob.h"

#include "ETAPMBill.h"
#include "ETImage.h"
#include "ETItemDVD.h"
#include "ETOptimizeJobImages.h"
#include "ETOrderableItem.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"

#include <QDebug>
#include <QStringList>

ETImageDvDJob::ETImageDvDJob(const ETOrderValue::Show& show) : myShow(show), myHasShow(true)
{
}

ETImageDvDJob::ETImageDvDJob(ETItemDVD* item)
    : myShow(item ? ETOrderValue::Show::of(*item) : ETOrderValue::Show()), myHasShow(item != nullptr)
{
}

void ETImageDvDJob::setProduct(ETProductAbstract* product, int archive)
{
    // This product goes only into the XML position; the text lines come from the catalogue's
    // picture DVD.
    myProduct = product;
    myArchive = archive;
}

ETImageDvDJob::~ETImageDvDJob() = default;

void ETImageDvDJob::addPictureJob(ETOptimizeJobImages* job)
{
    // The order of calls becomes the order of the pictures. A job added twice keeps its first
    // place and is described once.
    if (job && !myPictureJobs.contains(job))
        myPictureJobs.append(job);
}

ETOptimizeJobImages* ETImageDvDJob::titleJob() const
{
    // The title job may be set before the pictures are added, because membership is checked only
    // here. A title job outside the list is passed over.
    if (myTitleJob && myPictureJobs.contains(myTitleJob))
        return myTitleJob;
    if (myPictureJobs.isEmpty())
        return nullptr;
    // Four pictures give index 2 and so the third picture; five give index 2 as well; a single one
    // gives index 0.
    return myPictureJobs.at(myPictureJobs.size() / 2);
}

QString ETImageDvDJob::musicPath() const
{
    // The theme name is lowercased for the file name: "Summer" gives
    // "$CONTENT/01/KTRM4/summer.mp3".
    return QStringLiteral("$CONTENT/01/KTRM4/%1.mp3").arg(myHasShow ? myShow.themeName.toLower() : QString());
}

bool ETImageDvDJob::prepareHeavyStuff()
{
    // Both checks run before the description is asked for, so a show that cannot be described
    // fails as a job instead of leaving an empty text.
    if (!ETProductRegistry::instance()->imageDVDProduct()) {
        qWarning().noquote() << QStringLiteral("ETImageDvDJob::prepareHeavyStuff keine Bild-DVD im Katalog");
        return false;
    }
    if (myPictureJobs.isEmpty()) {
        qWarning().noquote() << QStringLiteral("ETImageDvDJob::prepareHeavyStuff DVD ohne Bilder");
        return false;
    }
    return true;
}

QString ETImageDvDJob::toOrderTxt(int*, int*, int*)
{
    ETProductAbstract* dvd = ETProductRegistry::instance()->imageDVDProduct();
    ETOptimizeJobImages* title = titleJob();
    // A failed job is never declared; without a product or a picture there
    // is nothing to describe.
    if (!dvd || !title || !myHasShow)
        return QString();
    QStringList lines = dvd->orderTxtLines();
    lines << QStringLiteral("ALCONTENTID=ImageDVD") << QStringLiteral("OPTIMIZE=1") << QStringLiteral("QTY=1");
    // Entries that occur once per DVD pass index 0; the pictures below count from 1.
    lines << orderTxtLine(QStringLiteral("FILE"), 0, title->preparedFileName());
    lines << orderTxtLine(QStringLiteral("DVDSTYLE"), 0, myShow.themeNumber);
    lines << orderTxtLine(QStringLiteral("MFILE1"), 0, musicPath());
    lines << orderTxtLine(QStringLiteral("DVDTITLE"), 0, myShow.title);
    int i = 1;
    // Each picture gives a pair of lines with the same index, so the second picture has IFILE and
    // DVDIMAGEDURATION with index 2. The duration is the same for the whole show.
    for (ETOptimizeJobImages* job : std::as_const(myPictureJobs)) {
        lines << orderTxtLine(QStringLiteral("IFILE"), i, job->preparedFileName());
        lines << orderTxtLine(QStringLiteral("DVDIMAGEDURATION"), i, myShow.imageDuration);
        ++i;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ETImageDvDJob::buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill)
{
    ETOptimizeJobImages* title = titleJob();
    // As in the lines: nothing to describe without the product or a picture.
    if (!title || !myHasShow || !ETProductRegistry::instance()->imageDVDProduct())
        return;
    QDomElement position = doc.createElement(QStringLiteral("orderposition"));
    parent.appendChild(position);
    // The position takes the counter's value before it is raised: a counter of 5 is passed as 5
    // and left at 6 for the next position. Without a counter, 0 is passed.
    ETOrderableItem::writePositionAttributes(position, 1, myProduct, partCounter ? *partCounter : 0, &bill, nullptr,
                                             myArchive);
    if (partCounter)
        ++*partCounter;
    QDomElement parts = doc.createElement(QStringLiteral("parts"));
    position.appendChild(parts);
    // The parts have a counter of their own, shared by the title file, the pictures and the track,
    // so they do not use up position numbers.
    int ownCounter = 0;
    QDomElement file = createPartElement(doc, parts, &ownCounter, QStringLiteral("file"), -1, -1);
    // On a CD order the bare file name is given, otherwise the full path. The pictures below
    // follow the same rule.
    file.setAttribute(QStringLiteral("filename"), onCD() ? title->preparedFileName() : title->preparedFilePath());
    file.setAttribute(QStringLiteral("filesize"), QString::number(title->preparedFileSize()));
    // The title picture appears here again as a "cdfile", since it is also one of the show's
    // pictures.
    for (ETOptimizeJobImages* job : std::as_const(myPictureJobs)) {
        QDomElement picture = createPartElement(doc, parts, &ownCounter, QStringLiteral("cdfile"), -1, -1);
        picture.setAttribute(QStringLiteral("filename"), onCD() ? job->preparedFileName() : job->preparedFilePath());
        picture.setAttribute(QStringLiteral("filesize"), QString::number(job->preparedFileSize()));
        picture.setAttribute(QStringLiteral("duration"), myShow.imageDuration);
    }
    QDomElement track = createPartElement(doc, parts, &ownCounter, QStringLiteral("track"), -1, -1);
    track.setAttribute(QStringLiteral("filename"), musicPath());
    QDomElement printfun = doc.createElement(QStringLiteral("printfun"));
    position.appendChild(printfun);
    printfun.setAttribute(QStringLiteral("title"), myShow.title);
    printfun.setAttribute(QStringLiteral("style"), myShow.themeNumber);
    printfun.setAttribute(QStringLiteral("content_id"), QStringLiteral("ImageDVD"));
}
