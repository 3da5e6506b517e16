// The orderable form of a product made in the editor (photo book, calendar or
// gift): it holds the document, the preparation job the order processing
// asks it to make, and the supplements the user added in the cart. It shares
// its preparation job with the order run that prepares it (the job goes with
// the last of them), and owns the document once it was told to (a cart
// line's own document): a line must not lose its product when the editor
// lets go of the document it shows.
#pragma once

#include "ETOrderableItem.h"
#include "ETPhotoFunPagePropertiesPage.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <memory>

class ETPhotoFunModel;
class ETProductAbstract;

class ETItemPrintFun : public ETOrderableItem
{
    Q_OBJECT

public:
    ETItemPrintFun(const QString& visibleDescription, ETPhotoFunModel* model, int id);
    // Deletes the preparation job, and the document when the item owns it.
    ~ETItemPrintFun() override;

    bool containsItem(int id) override;
    QImage image() override;
    QImage image(const QSize& size) override;
    // product().
    ETProductAbstract* defaultProduct() override;
    // The product exists and belongs to the key account.
    bool isOrderableInKeyAccount(int keyAccount) override;
    // The preparation job's order-description text; empty without a job.
    QStringList orderTxtLines() override;
    // The "zzgl." rows of contentCharges(), each count times quantity.
    QString extraChargesHtml(const QString& rowColour, int quantity) override;
    // The document's pictures.
    ETImageList images() override;
    ETOptimizeJob* optimizeJob() override;
    std::shared_ptr<ETOptimizeJob> sharedOptimizeJob() override;
    // "orderposition" with the order attributes, "optimize" from
    // optimizesPosition(), and the preparation job's parts.
    void writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product, int pos,
                            ETAPMBill* bill) override;
    // The "optimize" of the item's order position: false here (photo books
    // and calendars).
    virtual bool optimizesPosition();
    // Appends "orderposition" with the order attributes and lets the job
    // write its parts; the description names a position without a job in
    // the warning.
    static void writePosition(ETOptimizeJob* job, const QString& description, QDomDocument& doc, QDomNode& parent,
                              int quantity, ETProductAbstract* product, int pos, ETAPMBill* bill, bool optimize,
                              int archive);
    double resolutionFactor(ETProductAbstract* product) override;

    // The catalogue product the document is ordered as; null when none.
    virtual ETProductAbstract* product() = 0;
    // The document; null once it was deleted.
    virtual ETPhotoFunModel* model();
    // From now on the item deletes its document with itself.
    void ownModel() { myOwnsModel = true; }
    bool ownsModel() const { return myOwnsModel; }
    // Hands the document over (the editor takes it): the item no longer
    // deletes it. The document, or null.
    ETPhotoFunModel* releaseModel();

    // The product type is assembled at the client ("assemblyWay" "client").
    bool isClientAssembled() const;
    // Appends the product unless it is listed already.
    void addSupplement(ETProductAbstract* product);
    // Removes every occurrence; how many there were.
    int removeSupplement(ETProductAbstract* product);
    // Every listed supplement with the amount 1.
    QMap<ETProductAbstract*, int> supplements() const;
    // The supplement products the catalogue offers for the product type.
    QList<ETProductAbstract*> supplementOffers() const;
    QList<ETPhotoFunPagePropertiesPage> pageProperties() const;
    // The product's picture as the cart shows it (a small PNG made when it
    // was put into the cart); empty when it has none.
    QString pictureFile() const { return myPictureFile; }
    void setPictureFile(const QString& file) { myPictureFile = file; }
    // The content products charged for the templates the pages use, with their counts.
    QMap<ETProductAbstract*, int> contentCharges() const;
    QList<ETProductAbstract*> contentChargeProducts() const;

protected:
    // Stores a new preparation job; the one it replaces is deleted unless an
    // order run still holds it.
    ETOptimizeJob* storeOptimizeJob(ETOptimizeJob* job);
    // A combined job for a client-assembled product, else a separate one;
    // stored as the item's job.
    ETOptimizeJob* storeJobForAssemblyWay();

private:
    QPointer<ETPhotoFunModel> myModel;
    bool myOwnsModel = false;
    std::shared_ptr<ETOptimizeJob> myOptimizeJob;
    QList<ETProductAbstract*> mySupplements;
    QString myPictureFile;
};
