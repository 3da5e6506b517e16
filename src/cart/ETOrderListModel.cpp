/*
 * Presents the lines of one order as rows and passes changes from the grid on to that order. Row
 * numbers are positions in the order's own line list, which lines() fetches afresh for each
 * lookup; the model keeps no copy. Adding and removing lines runs inside a model reset, while
 * changed values or pictures are announced with dataChanged. New pictures go through addImages,
 * edited ones through makeEditedPicture first, and both get connected to imageDataChanged so that
 * their rows redraw. Without an order the model is empty.
 */
#include "ETOrderListModel.h"

#include "ETCartPrintsAccess.h"
#include "ETCartViewerAccess.h"
#include "ETEditImageManipulator.h"
#include "ETImage.h"
#include "ETImageLoader.h"
#include "ETItemDVD.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETOrder.h"
#include "ETOrderableItem.h"
#include "ETProductAbstract.h"
#include "ETProgressDialogController.h"
#include "ETQualityTypeManager.h"
#include "ETRequesterController.h"
#include "ETSignalEmitter.h"

#include <QApplication>

ETOrderListModel::ETOrderListModel()
{
    // A print whose picture no loader reads shows so at once (its picture
    // notes it first: it was connected before).
    connect(ETSignalEmitter::instance(), &ETSignalEmitter::imageIsBroken, this, [this](const QString& path) {
        const QList<ETOrderItem*> all = lines();
        for (int row = 0; row < all.size(); ++row) {
            // The search goes on after a hit, since several lines may order the same picture.
            auto* picture = qobject_cast<ETImage*>(all.at(row)->orderableItem());
            if (picture && picture->absoluteFilePath() == path)
                emit dataChanged(index(row), index(row));
        }
    });
}

ETOrderListModel::~ETOrderListModel() = default;

QList<ETOrderItem*> ETOrderListModel::lines() const
{
    return m_order ? m_order->orderItems() : QList<ETOrderItem*>();
}

int ETOrderListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_order)
        return 0;
    return m_order->count();
}

QVariant ETOrderListModel::data(const QModelIndex& index, int role) const
{
    ETOrderItem* line = orderItem(index);
    // A DVD line still counts in rowCount, so that the rows after it keep matching the order's
    // positions.
    if (!line || qobject_cast<ETItemDVD*>(line->orderableItem()))
        return QVariant();
    switch (role) {
    case Qt::DecorationRole: {
        ETOrderableItem* item = line->orderableItem();
        if (!item)
            return QImage();
        // The image may come in another size than asked for, so it is fitted below: 400x200 with
        // an icon size of 100x100 becomes 100x50. A null image returns before that, as Qt warns
        // about scaling one.
        const QImage thumbnail = item->image(iconSize());
        if (thumbnail.isNull())
            return thumbnail;
        return thumbnail.scaled(iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    case Qt::ToolTipRole:
        if (auto* picture = qobject_cast<ETImage*>(line->orderableItem()); picture && picture->isUnusable())
            return tr("%1:\nDie Datei konnte nicht vollständig gelesen werden. Wahrscheinlich ist die "
                      "Bildinformation defekt.")
                .arg(picture->fileInfo().fileName());
        return ETQualityTypeManager::text(line->quality());
    case Qt::SizeHintRole:
        return iconSize();
    case AmountRole:
        return uint(line->amount());
    case ProductNameRole:
        return line->product() ? line->product()->name() : QString();
    case OrderItemRole:
        return QVariant::fromValue(line);
    default:
        return QVariant();
    }
}

Qt::ItemFlags ETOrderListModel::flags(const QModelIndex& index) const
{
    if (!orderItem(index))
        return QAbstractListModel::flags(index);
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void ETOrderListModel::setOrder(ETOrder* order)
{
    beginResetModel();
    // The old order must be let go before m_order changes, or its orderItemChanged would go on
    // announcing rows of the new one.
    if (m_order)
        disconnect(m_order, &ETOrder::orderItemChanged, this, &ETOrderListModel::orderItemChanged);
    m_order = order;
    if (m_order)
        connect(m_order, &ETOrder::orderItemChanged, this, &ETOrderListModel::orderItemChanged);
    endResetModel();
}

void ETOrderListModel::addImages(const ETImageList& given)
{
    if (!m_order || given.isEmpty())
        return;
    // A picture of more pixels than the program decodes could be neither
    // shown nor prepared for the lab: it is left out, and named.
    ETImageList pictures;
    QStringList tooLarge;
    for (ETImage* picture : given) {
        if (!picture || !ETImageLoader::isTooLarge(picture->absoluteFilePath())) {
            pictures.append(picture);
            continue;
        }
        if (const QString name = picture->fileInfo().fileName(); !tooLarge.contains(name))
            tooLarge << name;
    }
    // The limit is passed on in whole millions of pixels: 100000000 becomes 100. A file name is
    // listed once, however many pictures share it.
    if (!tooLarge.isEmpty())
        ETRequesterController::instance()->imageFilesTooLarge(tooLarge, ETImageLoader::largestPicturePixels() / 1000000);
    if (pictures.isEmpty())
        return;
    ETCartPrintsAccess* prints = ETCartPrintsAccess::instance();
    ETProductAbstract* product = prints->printsProduct();
    if (!product)
        return;
    const int amount = prints->printsAmount();
    const ETCropType cropping = prints->printsCropType();

    ETProgressDialogController progress;
    progress.start(tr("Bilder untersuchen und hinzufügen"), int(pictures.size()), 0, QApplication::focusWidget());
    const QList<ETImage*> checked = ETEditImageManipulator::switchOffABKForEditedImages(pictures, &progress);
    // A picture cut short (or claiming more pixels than its file holds)
    // would print grey where its data end: the user learns it as it comes.
    QStringList damaged;
    // Must run before the loop below, which asks each picture for its state. Damaged pictures are
    // still added; their names are only collected for the message at the end.
    ETImage::checkDamage(checked);
    for (ETImage* picture : checked) {
        const QString name = picture ? picture->fileInfo().fileName() : QString();
        if (picture && (picture->isBroken() || picture->isDamaged()) && !damaged.contains(name))
            damaged << name;
    }

    // The order may refuse a line: the rows are counted anew afterwards.
    beginResetModel();
    for (ETImage* picture : checked) {
        ETOrderItem* line = m_order->addItem(picture, product, amount, -1);
        if (!line)
            continue;
        // UniqueConnection keeps a picture that is ordered twice from announcing each change
        // twice. The queued call reaches imageDataChanged from the event loop, not in the middle
        // of this reset.
        connect(picture, &ETImage::imageDataChanged, this, &ETOrderListModel::imageDataChanged,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        line->setCropping(cropping);
    }
    endResetModel();
    progress.finish();
    if (!damaged.isEmpty())
        ETRequesterController::instance()->imageFilesDamaged(damaged);
}

void ETOrderListModel::announceAllRows()
{
    // With no rows there is no last index to name; 12 rows are announced as 0 to 11.
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0), index(rows - 1));
}

void ETOrderListModel::setProduct(const QList<ETOrderItem*>& changed, ETProductAbstract* product)
{
    if (!m_order)
        return;
    // The lines are taken as given, so the caller passes lines of this order, such as orderItems()
    // returns. Their rows are not looked up here, hence the announcement over all of them.
    for (ETOrderItem* line : changed)
        line->setProduct(product);
    if (!changed.isEmpty())
        announceAllRows();
}

void ETOrderListModel::setCropping(const QList<ETOrderItem*>& changed, ETCropType cropping)
{
    if (!m_order)
        return;
    for (ETOrderItem* line : changed)
        line->setCropping(cropping);
    if (!changed.isEmpty())
        announceAllRows();
}

void ETOrderListModel::setAmount(const QList<ETOrderItem*>& changed, int amount)
{
    if (!m_order)
        return;
    // The amount must not be negative: the cast would turn -1 into 4294967295.
    for (ETOrderItem* line : changed)
        line->setAmount(uint(amount));
    if (!changed.isEmpty())
        announceAllRows();
}

void ETOrderListModel::removeOrderItems(const QList<ETOrderItem*>& removed)
{
    if (!m_order || removed.isEmpty())
        return;
    beginResetModel();
    for (ETOrderItem* line : removed) {
        // The picture is asked for while the line still exists, because remove() deletes the line.
        if (auto* picture = qobject_cast<ETImage*>(line->orderableItem()))
            disconnect(picture, &ETImage::imageDataChanged, this, &ETOrderListModel::imageDataChanged);
        m_order->remove(line, true);
    }
    endResetModel();
}

void ETOrderListModel::removeLinesOfPicture(ETImage* picture)
{
    QList<ETOrderItem*> found;
    // The lines are collected first and then removed in one reset. Testing picture keeps a null
    // argument from matching lines that have no item.
    for (ETOrderItem* line : lines()) {
        if (picture && line->orderableItem() == picture)
            found.append(line);
    }
    removeOrderItems(found);
}

QList<ETOrderItem*> ETOrderListModel::orderItems(const QModelIndexList& indexes) const
{
    QList<ETOrderItem*> found;
    if (!m_order)
        return found;
    for (const QModelIndex& index : indexes) {
        if (ETOrderItem* line = orderItem(index))
            found.append(line);
    }
    return found;
}

ETOrderItem* ETOrderListModel::orderItem(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || !m_order)
        return nullptr;
    const QList<ETOrderItem*> all = lines();
    // An index kept from a longer order may point past the end, which gives null instead of a
    // line.
    return index.row() < all.size() ? all.at(index.row()) : nullptr;
}

void ETOrderListModel::editPicture(const QModelIndex& index)
{
    ETOrderItem* line = orderItem(index);
    if (!line)
        return;
    auto* picture = qobject_cast<ETImage*>(line->orderableItem());
    if (!picture)
        return;
    const QImage edited = ETCartViewerAccess::instance()->editPicture(picture);
    if (edited.isNull())
        return;
    ETImage* replacement =
        makeEditedPicture(picture, edited, ETCartViewerAccess::instance()->editedPictureEffect());
    if (!replacement)
        return;
    // Nobody else keeps the new picture: it lives as long as its line.
    replacement->setParent(line);
    connect(replacement, &ETImage::imageDataChanged, this, &ETOrderListModel::imageDataChanged,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    m_order->replaceLineItem(line, replacement);
}

void ETOrderListModel::addEditedPicture(ETImage* original, const QImage& edited, int colourEffect)
{
    if (!m_order || !original)
        return;
    ETImage* created = makeEditedPicture(original, edited, colourEffect);
    if (!created)
        return;
    // Kept by the model until its line takes it over.
    created->setParent(this);
    // Takes the same way as other pictures, so the current product, amount and cropping apply, and
    // it may end up without a line. In that case the loop below finds nothing and the model stays
    // its parent.
    addImages(ETImageList{created});
    for (ETOrderItem* line : lines()) {
        if (line->orderableItem() == created) {
            // Nobody else keeps the new picture: it lives as long as its line.
            created->setParent(line);
            break;
        }
    }
}

ETImage* ETOrderListModel::makeEditedPicture(ETImage* original, const QImage& edited, int colourEffect)
{
    // Each of the two callers gives the result a parent, which then decides how long it lives.
    ETImage* created = ETItemRegistry::instance()->createImage(edited, original, original->metaData(), nullptr);
    if (!created)
        return nullptr;
    // Shown again, it shows the effect it was made with.
    created->setColourEffect(colourEffect);
    // The new picture is made with the original's metadata, which describes the old pixels.
    // Orientation 1 means "no turn" in Exif, so the edited image asks for no further turning. The
    // size becomes that of the edit: 4000x3000 cut to 2000x2000 is noted as 2000x2000.
    if (ETMetaData* metaData = created->metaData()) {
        metaData->setValue(ETMetaData::Orientation, 1);
        metaData->setSize(edited.size());
    }
    return created;
}

void ETOrderListModel::resizeIcons(int newSize)
{
    // The size hint of the rows changes, so the whole model is reset. Views drop their selection
    // and open editors with it.
    beginResetModel();
    m_iconWidth = newSize;
    m_iconHeight = newSize;
    endResetModel();
}

void ETOrderListModel::imageDataChanged(ETImage* picture, ETImageCacheSizeDescription)
{
    // Runs queued, so the picture may have left the order by then; its pointer is only compared,
    // and no match means no signal.
    const QList<ETOrderItem*> all = lines();
    for (int row = 0; row < all.size(); ++row) {
        if (all.at(row)->orderableItem() == picture)
            emit dataChanged(index(row), index(row));
    }
}

void ETOrderListModel::orderItemChanged(ETOrderItem*)
{
    // The signal names a line but not its row, so all rows are announced.
    announceAllRows();
}
