/*
 * Carries an editor document through ordering. A subclass names the product and makes the
 * preparation job, which is kept through storeOptimizeJob; writeOrderPosition later lets that job
 * write its parts, so the job has to be made first. The document is held by a guarded pointer that
 * turns null when it is deleted elsewhere, which is why the methods test it before use.
 * Supplements chosen by the user and charges derived from the page templates are kept apart.
 */
#include "ETItemPrintFun.h"

#include "ETAPMBill.h"
#include "ETOptimizeJobAccess.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPriceClass.h"
#include "ETProductAbstract.h"
#include "ETProductContent.h"
#include "ETProductRegistry.h"
#include "ETTemplateList.h"

#include <QDebug>

ETItemPrintFun::ETItemPrintFun(const QString& visibleDescription, ETPhotoFunModel* model, int id)
    : ETOrderableItem(visibleDescription, id), myModel(model)
{
}

ETItemPrintFun::~ETItemPrintFun()
{
    // A document already deleted elsewhere reads as null here, and deleting null does nothing.
    if (myOwnsModel)
        delete myModel.data();
}

bool ETItemPrintFun::containsItem(int)
{
    return false;
}

QImage ETItemPrintFun::image()
{
    return QImage();
}

QImage ETItemPrintFun::image(const QSize&)
{
    return QImage();
}

ETProductAbstract* ETItemPrintFun::defaultProduct()
{
    return product();
}

bool ETItemPrintFun::isOrderableInKeyAccount(int keyAccount)
{
    ETProductAbstract* orderedAs = product();
    return orderedAs && orderedAs->keyAccount() == keyAccount;
}

QStringList ETItemPrintFun::orderTxtLines()
{
    if (!myOptimizeJob)
        return QStringList();
    return QStringList{ETOptimizeJobAccess::instance()->orderTxt(myOptimizeJob.get(), nullptr, nullptr, nullptr)};
}

QString ETItemPrintFun::extraChargesHtml(const QString& rowColour, int quantity)
{
    return ETPriceClass::surchargeRows(contentCharges(), rowColour, quantity);
}

ETImageList ETItemPrintFun::images()
{
    return myModel ? ETImageList(myModel->usedImages()) : ETImageList();
}

ETOptimizeJob* ETItemPrintFun::optimizeJob()
{
    return myOptimizeJob.get();
}

std::shared_ptr<ETOptimizeJob> ETItemPrintFun::sharedOptimizeJob()
{
    // The caller becomes a further holder, so the job outlives its replacement or this item's end
    // until that holder lets go.
    return myOptimizeJob;
}

void ETItemPrintFun::writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product,
                                        int pos, ETAPMBill* bill)
{
    writePosition(myOptimizeJob.get(), visibleDescription(), doc, parent, quantity, product, pos, bill,
                  optimizesPosition(), archiveFor(product));
}

bool ETItemPrintFun::optimizesPosition()
{
    return false;
}

double ETItemPrintFun::resolutionFactor(ETProductAbstract*)
{
    return 1.0;
}

ETPhotoFunModel* ETItemPrintFun::model()
{
    return myModel;
}

ETPhotoFunModel* ETItemPrintFun::releaseModel()
{
    // Only the duty to delete ends; the item still refers to the document and keeps answering from
    // it while it exists.
    myOwnsModel = false;
    return myModel;
}

bool ETItemPrintFun::isClientAssembled() const
{
    // Assembly ways of the enumeration registry: 1 "client", 2 "factory", 0 unknown.
    return myModel && myModel->productType().assemblyWay() == 1;
}

void ETItemPrintFun::addSupplement(ETProductAbstract* product)
{
    // Keeps the list free of duplicates, matching the fixed amount of 1 in supplements().
    if (!mySupplements.contains(product))
        mySupplements.append(product);
}

int ETItemPrintFun::removeSupplement(ETProductAbstract* product)
{
    return static_cast<int>(mySupplements.removeAll(product));
}

QMap<ETProductAbstract*, int> ETItemPrintFun::supplements() const
{
    QMap<ETProductAbstract*, int> amounts;
    for (ETProductAbstract* supplement : mySupplements)
        amounts.insert(supplement, 1);
    return amounts;
}

QList<ETProductAbstract*> ETItemPrintFun::supplementOffers() const
{
    QList<ETProductAbstract*> offers;
    if (!myModel)
        return offers;
    for (ETProductContent* content : ETProductRegistry::instance()->contentProductsOfClass(myModel->productType()))
        offers.append(content);
    return offers;
}

QList<ETPhotoFunPagePropertiesPage> ETItemPrintFun::pageProperties() const
{
    return myModel ? myModel->pageProperties() : QList<ETPhotoFunPagePropertiesPage>();
}

QMap<ETProductAbstract*, int> ETItemPrintFun::contentCharges() const
{
    if (!myModel)
        return QMap<ETProductAbstract*, int>();
    // Templates of all pages are gathered first and billed in one call, so the counts cover the
    // whole document rather than single pages.
    ETTemplateList used;
    for (const ETPhotoFunPagePropertiesPage& properties : pageProperties()) {
        // Entries without a page have no templates to charge.
        if (properties.page())
            used.append(properties.page()->backgroundTemplates());
    }
    return used.contentBill(myModel->productType());
}

QList<ETProductAbstract*> ETItemPrintFun::contentChargeProducts() const
{
    // The map sorts by pointer value, so the order of the products carries no meaning and may
    // differ between runs.
    return contentCharges().keys();
}

void ETItemPrintFun::writePosition(ETOptimizeJob* job, const QString& description, QDomDocument& doc,
                                   QDomNode& parent, int quantity, ETProductAbstract* product, int pos, ETAPMBill* bill,
                                   bool optimize, int archive)
{
    QDomElement position = doc.createElement(QStringLiteral("orderposition"));
    // Attached before the job is tested, so a position without a job still appears in the order
    // with its attributes.
    parent.appendChild(position);
    writePositionAttributes(position, quantity, product, pos, bill, &optimize, archive);
    if (!job) {
        // The order processing makes the job before it writes the order; a
        // position without one has no parts.
        qWarning().noquote() << QStringLiteral("ETItemPrintFun::writeOrderPosition ohne Optimierungsjob: %1")
                                    .arg(description);
        return;
    }
    // Starts at 0 for every position, so the count of parts does not run on from one position to
    // the next.
    int partCounter = 0;
    // Stands in when the caller passes no bill; it ends with this call.
    ETAPMBill noBill;
    ETOptimizeJobAccess::instance()->buildXTCI(job, doc, position, &partCounter, bill ? *bill : noBill);
}

ETOptimizeJob* ETItemPrintFun::storeOptimizeJob(ETOptimizeJob* job)
{
    // Storing the job already held must change nothing: the reset below could delete it, and a
    // second shared pointer made from the raw pointer would delete it twice.
    if (job != myOptimizeJob.get()) {
        // The access that made the job deletes it, when its last holder
        // lets go (an order run may still prepare it).
        ETOptimizeJobAccess* access = ETOptimizeJobAccess::instance();
        // Gives up only this item's share. A null job stops here and leaves the item without one.
        myOptimizeJob.reset();
        if (job)
            myOptimizeJob =
                std::shared_ptr<ETOptimizeJob>(job, [access](ETOptimizeJob* made) { access->deleteJob(made); });
    }
    return myOptimizeJob.get();
}

ETOptimizeJob* ETItemPrintFun::storeJobForAssemblyWay()
{
    // An unknown assembly way or a missing document leads to the separate job. In both branches
    // the new job is made before storeOptimizeJob releases the earlier one.
    if (isClientAssembled())
        return storeOptimizeJob(ETOptimizeJobAccess::instance()->makeCombinedJob(this));
    return storeOptimizeJob(ETOptimizeJobAccess::instance()->makeSeparateJob(this));
}
