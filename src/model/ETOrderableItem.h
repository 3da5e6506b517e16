// An item that can be ordered as a product of the catalogue: it answers
// which products it accepts, how well its pictures suit a product, writes
// its part of the order XML and of the order description, and lists its
// pictures. Orderable items have no parent; whoever creates one owns it.
#pragma once

#include "ETAbstractItem.h"
#include "ETImageCacheSizeDescription.h"
#include "ETImageList.h"
#include "ETLocrServiceData.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QStringList>

#include <functional>
#include <memory>

class ETAPMBill;
class ETOptimizeJob;
class ETProductAbstract;

class ETOrderableItem : public ETAbstractItem
{
    Q_OBJECT

public:
    // The "archive" value of the cart order that serves a product (1 when
    // it copies the pictures to the online album); the cart installs it
    // when it is created. Without a cart the archive is 0.
    using ArchiveLookup = std::function<int(const ETProductAbstract* product)>;
    static void setArchiveLookup(ArchiveLookup lookup);
    static int archiveFor(const ETProductAbstract* product);

    ETOrderableItem(const QString& visibleDescription, int id);
    ~ETOrderableItem() override;

    // 4 when the resolution factor is at least 1.0, 3 above 0.5, 2 above
    // 0.25, 1 above 0.125, else 0.
    virtual int resolutionLevel(ETProductAbstract* product);
    virtual bool acceptsProduct(ETProductAbstract* product) = 0;
    virtual ETProductAbstract* defaultProduct();
    virtual bool isOrderableInKeyAccount(int keyAccount) = 0;
    virtual void writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product,
                                    int pos, ETAPMBill* bill) = 0;
    // "quantity", "archive", "art_id", "pos", "ignore_image_size" 1, the
    // bill's price attributes when a bill is given, "optimize" (1 only when
    // the flag is given and true).
    virtual void writeOrderAttributes(QDomDocument& doc, QDomElement& position, int quantity,
                                      ETProductAbstract* product, int pos, ETAPMBill* bill, bool* optimize);
    // The same attributes with the "archive" value given: the order run
    // takes it with its value, so writing the declaration asks no cart.
    static void writePositionAttributes(QDomElement& position, int quantity, ETProductAbstract* product, int pos,
                                        ETAPMBill* bill, bool* optimize, int archive);
    virtual QStringList orderTxtLines();
    virtual QStringList htmlPreview();
    virtual QString extraChargesHtml(const QString& rowColour, int quantity);
    // -1: no quality known.
    virtual int quality(ETProductAbstract* product);
    virtual ETImageList images();
    virtual ETOptimizeJob* optimizeJob();
    virtual ETOptimizeJob* createOptimizeJob();
    // The item's job as a shared handle: whoever holds it keeps the job
    // alive after the item made another one or was deleted (the order run
    // holds the jobs it prepares). Null here: an item without a handle
    // keeps its job itself.
    virtual std::shared_ptr<ETOptimizeJob> sharedOptimizeJob();
    virtual bool canOptimizeLayout();
    virtual bool canOptimizeImage();
    // The share of the pixels the product needs that the item provides.
    virtual double resolutionFactor(ETProductAbstract* product) = 0;

    // The colour of quality(product).
    QColor qualityColor(ETProductAbstract* product);

    ETLocrServiceData locrServiceData() const { return m_locrServiceData; }
    void setLocrServiceData(const ETLocrServiceData& data) { m_locrServiceData = data; }

signals:
    void changed();
    void imageDataChanged(ETOrderableItem* item, ETImageCacheSizeDescription sizeClass);

private:
    QFileInfo m_fileInfo;
    ETLocrServiceData m_locrServiceData;
};
