/*
 * Paints a clipart at print resolution, saves it with a mask taken from its transparency, and
 * describes both files in the two output formats. prepareHeavyStuff() has to run first: it fills
 * the file names, the transmission rectangle and the broken flag that toOrderTxt() and buildXTCI()
 * read. Those two walk the area's pages through the base class and pass on the same rectangle,
 * layer and rotation. A clipart that failed writes nothing, and the rest of the order continues.
 */
#include "ETOptimizeJobClipartArea.h"

#include "ETApplicationConfig.h"
#include "ETDecorationClipart.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOptimizeJobImageWorker.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunPage.h"
#include "ETRequesterController.h"

#include <QDebug>
#include <QFile>
#include <QPainter>

ETOptimizeJobClipartArea::ETOptimizeJobClipartArea(ETItemPrintFun* item, ETPhotoFunClipart* area)
    : myItem(item), myArea(area)
{
}

ETOptimizeJobClipartArea::~ETOptimizeJobClipartArea() = default;

QString ETOptimizeJobClipartArea::decorationName() const
{
    ETAbstractDecoration* decoration = myArea ? myArea->clipart() : nullptr;
    return decoration ? decoration->uniqueName() : QString();
}

QImage ETOptimizeJobClipartArea::cutOutImage(int factor)
{
    // Also catches a missing area, since the cast of null gives null; below this check myArea can
    // be used freely.
    auto* decoration = qobject_cast<ETDecorationClipart*>(myArea ? myArea->clipart() : nullptr);
    if (!decoration) {
        qWarning("ETOptimizeJobClipartArea::cutOutImage: Source image is broken");
        return QImage();
    }
    // The resolution of product type 0: cliparts have no minimum size.
    const int dpi = ETApplicationConfig::instance()->printResolution(0);
    // The area is measured in tenths of a millimetre, 254 to the inch. At 300 dpi a side of 1000
    // units gives about 1181 pixels, and factor 2 about half of that.
    const QSize pixels = (myArea->size() * (dpi / 254.0)) / double(factor);
    // The image is null when its memory cannot be had or a side is 0; cutOutImageScaledDown() then
    // tries a larger factor.
    QImage picture(pixels, QImage::Format_ARGB32);
    if (!picture.isNull()) {
        // A new QImage holds undefined pixels; zero makes them fully transparent, so what the
        // clipart leaves unpainted counts as transparent in the mask.
        picture.fill(0);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        decoration->paint(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)), 4);
        painter.end();
    }
    if (picture.isNull()) {
        qWarning("ETOptimizeJobClipartArea::cutOutImage: Image could not be loaded");
        return QImage();
    }
    // Kept in document units, so a picture made with a larger factor still takes up the same place
    // on the page.
    myTransmissionRect = myArea->rect();
    // Bounding the box by the picture's own size keeps a small picture from being enlarged: 200 x
    // 100 stays as it is.
    emit workingOnImage(picture.scaled(QSize(300, 300).boundedTo(picture.size()), Qt::KeepAspectRatio));
    return picture;
}

QImage ETOptimizeJobClipartArea::cutOutImageScaledDown()
{
    // Each step halves both sides and so needs a quarter of the memory of the one before.
    for (const int factor : {1, 2, 4, 8, 16}) {
        QImage picture = cutOutImage(factor);
        if (!picture.isNull())
            return picture;
    }
    qWarning("ETOptimizeJobClipartArea: Bild konnte nicht mehr weiter runterskaliert werden.");
    return QImage();
}

QFileInfo ETOptimizeJobClipartArea::imageFile()
{
    if (myImageFile.filePath().isEmpty()) {
        myImageFile = ETImageDiskHandlingPool::instance()->uniqueFileInfo(QStringLiteral("I.jpg"));
        // The name is given out before the file is written; with caching on, a later size or
        // existence query could answer from that earlier state.
        myImageFile.setCaching(false);
    }
    return myImageFile;
}

QFileInfo ETOptimizeJobClipartArea::maskFile(const QImage* mask)
{
    if (myMaskFile.filePath().isEmpty()) {
        // The mask's format counts on the first call alone, as the name is kept afterwards. The
        // ending matters later: the base class writes a PNG as "stencilmask" and a JPG as
        // "alphamask".
        const bool mono = mask && mask->format() == QImage::Format_Mono;
        myMaskFile = ETImageDiskHandlingPool::instance()->uniqueFileInfo(mono ? QStringLiteral("I_S.PNG")
                                                                               : QStringLiteral("I_A.JPG"));
        myMaskFile.setCaching(false);
    }
    return myMaskFile;
}

void ETOptimizeJobClipartArea::tellUser()
{
    // The message box belongs to the GUI thread; the order goes on.
    const QString name = decorationName();
    ETRequesterController* requester = ETRequesterController::instance();
    // The lambda holds a copy of the name and not the job, which may be gone by the time the GUI
    // thread runs it.
    QMetaObject::invokeMethod(
        requester, [requester, name] { requester->imageFileUnreadable(name); }, Qt::QueuedConnection);
}

bool ETOptimizeJobClipartArea::prepareHeavyStuff()
{
    using Worker = ETOptimizeJobImageWorker;
    const QImage picture = cutOutImageScaledDown();
    bool ok = !picture.isNull()
        && Worker::saveFile(Worker::PictureFile, picture, imageFile().absoluteFilePath(), nullptr);
    // A clipart whose picture failed needs no mask.
    if (ok && picture.hasAlphaChannel()) {
        const QImage mask = Worker::alphaMask(picture);
        // A mask that cannot be saved fails the whole clipart, so the picture already written is
        // removed below as well.
        ok = Worker::saveFile(Worker::MaskFile, mask, maskFile(&mask).absoluteFilePath(), nullptr);
    }
    // After any failed save the clipart is broken and keeps no file: a
    // declared picture must exist. The user hears of it once.
    myBroken = !ok;
    if (myBroken) {
        tellUser();
        // The members keep their paths after the removal; it is myBroken that stops both writers
        // from naming these files.
        for (const QFileInfo& file : {myImageFile, myMaskFile}) {
            if (!file.filePath().isEmpty())
                QFile::remove(file.absoluteFilePath());
        }
    }
    return ok;
}

QRect ETOptimizeJobClipartArea::rectForTransmission(ETPhotoFunPage* page) const
{
    return ETOptimizeJobArea::rectForTransmission(myTransmissionRect, myArea, page);
}

void ETOptimizeJobClipartArea::pageToXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter,
                                          ETPhotoFunPage* page)
{
    pictureToXTCI(doc, parent, partCounter, rectForTransmission(page), page, layerOf(myArea, layerBase(), false),
                  rotationOf(myArea), 0, myImageFile, myMaskFile);
}

QString ETOptimizeJobClipartArea::toOrderTxt(int* counterA, int*, int*)
{
    // Returns before the counter is touched, so the next picture takes the number and no gap
    // arises.
    if (myBroken) {
        qWarning("ETOptimizeJobClipartArea::toOrderTxt: skipping broken Image");
        return QString();
    }
    // The same test on disk as in pictureToXTCI(), so both formats agree on whether there is a
    // mask.
    const bool mask = !myMaskFile.filePath().isEmpty() && QFileInfo::exists(myMaskFile.absoluteFilePath());
    return pagesToOrderTxt(myArea, counterA, "ETOptimizeJobClipartArea::toOrderTxt strange: image is on no page!",
                           [this, mask](ETPhotoFunPage* page, int n) {
                               return pictureToOrderTxt(n, rectForTransmission(page), page, myArea->position().page(),
                                                        rotationOf(myArea), layerOf(myArea, layerBase(), false), 0,
                                                        myImageFile.fileName(),
                                                        mask ? myMaskFile.fileName() : QString());
                           });
}

void ETOptimizeJobClipartArea::buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill&)
{
    if (myBroken) {
        qWarning("ETOptimizeJobClipartArea::buildXTCI: skipping broken Image");
        return;
    }
    // A clipart reaching over two content pages is declared once for each, with the same files but
    // a rectangle of its own per page.
    for (ETPhotoFunPage* page :
         pagesToWrite(myArea, "ETOptimizeJobClipartArea::buildXTCI strange: image is on no page!"))
        pageToXTCI(doc, parent, partCounter, page);
}
