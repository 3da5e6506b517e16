#include "ETOrderSaver.h"

#include "ETApplicationControl.h"
#include "ETCartAccess.h"
#include "ETDVDOptions.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETItemDVD.h"
#include "ETItemPrintFun.h"
#include "ETItemRegistry.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETUniqueFileName.h"
#include "ETVersionConfig.h"
#include "ETXMLBuilder.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

namespace {

const QString kOrderSaverFormatVersion = QStringLiteral("2.0");
// The photo orders a restore empties: premium photos, posters, standard photos.
constexpr int kOrderSaverPhotoOrders = 161;
// The cart mode of the program.
constexpr int kOrderSaverCartMode = 3;
// The standard photo book: the product type of a photo product without one.
constexpr int kOrderSaverStandardPhotoBook = 6;

QString etOrderSaverProgramVersion()
{
    return QString::number(ETVersionConfig::instance()->versionAsNumber());
}

// Whether a saved project named by a cart file lies in the cart folder,
// where the cart saves them: a cart file never makes the program open a
// file elsewhere as a project.
bool etOrderSaverInCartFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString folder = QDir(ETImageDiskHandling::instance()->cartFolder().absolutePath()).canonicalPath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

} // namespace

ETOrderSaver* ETOrderSaver::instance()
{
    static ETOrderSaver* saver = new ETOrderSaver;
    return saver;
}

QFileInfo ETOrderSaver::lastOrderFile()
{
    return QFileInfo(ETImageDiskHandling::instance()->cartFolder(), QStringLiteral("lastOrder.qpt"));
}

bool ETOrderSaver::saveLastOrder()
{
    const bool saved = writeCart(ETOrderGroup::instance()->nonEmptyOrders(), lastOrderFile());
    if (saved)
        emit lastOrderSaved();
    return saved;
}

bool ETOrderSaver::saveOrder(ETOrder* order, const QFileInfo& file)
{
    return order && writeCart({order}, file);
}

bool ETOrderSaver::writeCart(const QList<ETOrder*>& orders, const QFileInfo& file)
{
    if (file.isSymLink()) {
        qWarning("ETOrderSaver::writeCart: %s ist ein symbolischer Link und wird nicht geschrieben",
                 qPrintable(file.absoluteFilePath()));
        return false;
    }
    ETXMLBuilder xml;
    QDomDocument doc;
    QDomElement root = xml.addElement(doc, doc, QStringLiteral("foto"));
    xml.setAttribute(root, QStringLiteral("version"), kOrderSaverFormatVersion);
    xml.setAttribute(root, QStringLiteral("programversion"), etOrderSaverProgramVersion());
    const QDir cartFolder = ETImageDiskHandling::instance()->cartFolder();
    for (ETOrder* order : orders) {
        // Set per order: the last order's values remain.
        if (!order->subjectOfFotoIndex().isEmpty())
            xml.setAttribute(root, QStringLiteral("index"), order->subjectOfFotoIndex());
        xml.setIntAttribute(root, QStringLiteral("count"), order->count());
        const QList<ETOrderItem*> lines = order->orderItems();
        for (ETOrderItem* line : lines) {
            ETOrderableItem* item = line->orderableItem();
            QDomElement element;
            if (auto* picture = qobject_cast<ETImage*>(item)) {
                element = doc.createElement(QStringLiteral("image"));
                xml.setAttribute(element, QStringLiteral("path"), picture->fileInfo().absoluteFilePath());
                xml.setIntAttribute(element, QStringLiteral("croptype"), line->cropping());
                xml.setAttribute(element, QStringLiteral("optimize"),
                                 line->isOptimizationEnabled() ? QStringLiteral("true") : QStringLiteral("false"));
            } else if (auto* photoProduct = qobject_cast<ETItemPrintFun*>(item)) {
                ETPhotoFunModel* model = photoProduct->model();
                if (!model)
                    continue;
                const QFileInfo project =
                    ETUniqueFileName::instance()->uniqueFileInfo(QFileInfo(cartFolder, QStringLiteral("temp.qpt")));
                if (!model->save(project, true)) {
                    qWarning("ETOrderSaver::writeCart: %s konnte nicht gespeichert werden",
                             qPrintable(project.absoluteFilePath()));
                    return false;
                }
                element = doc.createElement(QStringLiteral("printfun"));
                xml.setAttribute(element, QStringLiteral("savefile"), project.absoluteFilePath());
                xml.setAttribute(element, QStringLiteral("productname"), model->productType().articleCode());
            } else if (auto* slideshow = qobject_cast<ETItemDVD*>(item)) {
                element = doc.createElement(QStringLiteral("dvd"));
                const ETDVDOptions* options = slideshow->options();
                xml.setAttribute(element, QStringLiteral("title"), options->title());
                xml.setAttribute(element, QStringLiteral("theme"), options->theme());
                xml.setIntAttribute(element, QStringLiteral("duration"), options->imageDuration());
                const ETImageList pictures = slideshow->images();
                for (ETImage* picture : pictures) {
                    QDomElement child = xml.addElement(doc, element, QStringLiteral("image"));
                    xml.setIntAttribute(child, QStringLiteral("rotation"), slideshow->rotationOf(picture));
                    xml.setAttribute(child, QStringLiteral("path"), picture->fileInfo().absoluteFilePath());
                }
            } else {
                continue;
            }
            root.appendChild(element);
            xml.setAttribute(element, QStringLiteral("count"), QString::number(uint(line->amount())));
            xml.setIntAttribute(element, QStringLiteral("article"), line->product()->id());
            xml.setAttribute(element, QStringLiteral("product"), line->product()->orderTxtJoined());
        }
    }
    return xml.saveDocument(doc, file);
}

void ETOrderSaver::restoreAll()
{
    const QFileInfo file = lastOrderFile();
    if (file.isSymLink()) {
        qWarning("ETOrderSaver::restoreAll: %s ist ein symbolischer Link und wird nicht gelesen",
                 qPrintable(file.absoluteFilePath()));
        return;
    }
    if (!file.exists())
        return;
    // A file this program cannot restore is not offered; it is kept aside.
    const QDomElement root = readXmlFile(file);
    const QString version = root.attribute(QStringLiteral("version"));
    const QString programVersion = root.attribute(QStringLiteral("programversion"));
    if (root.isNull() || version != kOrderSaverFormatVersion || programVersion != etOrderSaverProgramVersion()) {
        if (root.isNull())
            qWarning("Could not open config file: %s/%s", qPrintable(QDir::currentPath()),
                     qPrintable(file.absoluteFilePath()));
        const QString kept = QFileInfo(file.dir(), QStringLiteral("lastOrder_unrestored.qpt")).absoluteFilePath();
        qWarning("ETOrderSaver::restoreAll: der Warenkorb (Format %s, Programm %s) passt nicht zu Format %s, "
                 "Programm %s; er bleibt als %s erhalten",
                 qPrintable(version), qPrintable(programVersion), qPrintable(kOrderSaverFormatVersion),
                 qPrintable(etOrderSaverProgramVersion()), qPrintable(kept));
        QFile::remove(kept);
        QFile::rename(file.absoluteFilePath(), kept);
        return;
    }
    if (!ETRequesterController::instance()->askRestoreCart())
        return;
    int productType = 1;
    readCart(root, &productType);
    QFile::remove(file.absoluteFilePath());
    ETApplicationControl::instance()->changeTo(kOrderSaverCartMode);
}

void ETOrderSaver::readCart(const QDomElement& root, int* productType)
{
    int lastType = 1;
    if (productType)
        *productType = lastType;
    ETXMLBuilder xml;
    ETProgressDialogController progress;
    progress.start(tr("Warenkorb wiederherstellen"), xml.getIntAttribute(root, QStringLiteral("count"), 0));
    if (root.attribute(QStringLiteral("version")) != kOrderSaverFormatVersion
        || root.attribute(QStringLiteral("programversion")) != etOrderSaverProgramVersion()) {
        progress.finish(0);
        return;
    }
    ETOrderGroup* cart = ETOrderGroup::instance();
    const QString index = root.attribute(QStringLiteral("index"));
    if (!index.isEmpty()) {
        if (ETOrder* premium = cart->findOrderForProductType(1))
            premium->setSubjectOfFotoIndex(index);
    }
    const QList<ETOrder*> photoOrders = cart->ordersOfProductTypes(kOrderSaverPhotoOrders);
    for (ETOrder* order : photoOrders)
        order->removeAll();

    ETProductRegistry* catalogue = ETProductRegistry::instance();
    ETItemRegistry* registry = ETItemRegistry::instance();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        progress.increaseProgress();
        const int amount = xml.getIntAttribute(child, QStringLiteral("count"), 1);
        ETProductAbstract* product = catalogue->productById(xml.getIntAttribute(child, QStringLiteral("article"), 0));
        if (!product)
            continue;
        lastType = product->keyAccountProductType();
        ETOrder* order = cart->findOrderForProductType(lastType);
        if (!order)
            continue;
        const QString kind = child.tagName();
        if (kind == QLatin1String("image")) {
            ETImage* picture = registry->imageForFile(QFileInfo(child.attribute(QStringLiteral("path"))));
            if (!picture)
                continue;
            if (ETOrderItem* line = order->addItem(picture, product, amount)) {
                line->setEnableOptimization(child.attribute(QStringLiteral("optimize")) == QLatin1String("true"));
                line->setCropping(xml.getIntAttribute(child, QStringLiteral("croptype"), 1));
            }
        } else if (kind == QLatin1String("dvd")) {
            ETProductAbstract* dvdProduct = catalogue->imageDVDProduct();
            ETOrder* dvdOrder = dvdProduct ? cart->orderForKeyAccount(dvdProduct->keyAccount()) : nullptr;
            ETItemDVD* slideshow = ETCartAccess::instance()->currentSlideshow();
            if (!dvdOrder || !slideshow)
                continue;
            ETDVDOptions* options = slideshow->options();
            options->setTitle(child.attribute(QStringLiteral("title")));
            options->setImageDuration(xml.getIntAttribute(child, QStringLiteral("duration"), options->imageDuration()));
            options->setTheme(child.attribute(QStringLiteral("theme")));
            for (QDomElement entry = child.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
                ETImage* picture = registry->imageForFile(QFileInfo(entry.attribute(QStringLiteral("path"))));
                if (picture)
                    slideshow->addImage(picture, entry.attribute(QStringLiteral("rotation")).toInt());
            }
            dvdOrder->addItem(slideshow, product, 1);
        } else if (kind == QLatin1String("printfun")) {
            const QString saveFile = child.attribute(QStringLiteral("savefile"));
            if (!etOrderSaverInCartFolder(saveFile)) {
                qWarning("ETOrderSaver::readCart: %s liegt nicht im Warenkorb-Ordner", qPrintable(saveFile));
                continue;
            }
            const QString name = child.attribute(QStringLiteral("productname"),
                                                 ETProductType::articleCode(kOrderSaverStandardPhotoBook));
            ETProductType type(name);
            if (type.productKind() == 32)
                type = ETProductType(name, 200);
            ETPhotoFunModel* model = ETPhotoFunModelFactory::instance()->createModel(type, QFileInfo(saveFile));
            ETOrderableItem* item = model ? model->createItem() : nullptr;
            if (!item || !order->addItem(item, product, amount)) {
                delete item;
                delete model;
            } else {
                ETOrder::adoptItem(item);
            }
        }
    }
    if (productType)
        *productType = lastType;
    progress.finish(0);
}
