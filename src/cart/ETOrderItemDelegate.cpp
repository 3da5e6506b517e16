/*
 * Draws cart lines as picture cards and connects them with their in-cell editor. For each cell,
 * paint fetches the line from the model, has printedImage mark, turn and pad the picture, scales
 * the result and lays warning, label strip and frame over it. Nothing is cached here, so the
 * picture is prepared anew on every paint. For editing, createEditor makes the widget,
 * setEditorData hands it the index, the delegate and the line, and setModelData asks it to apply
 * its changes.
 */
#include "ETOrderItemDelegate.h"

#include "ETEditImageManipulator.h"
#include "ETItemPrintFun.h"
#include "ETOrderItem.h"
#include "ETOrderItemDelegateEditor.h"
#include "ETOrderListModel.h"
#include "ETPhotoFunModel.h"
#include "ETProductAbstract.h"
#include "ETQualityTypeManager.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The strip of product name and amount at the bottom of a cell.
constexpr int etDelegateStrip = 18;

// Gives 0 for anything but a photo product with a model. As 0 is neither 200 nor 300,
// needsPosterFrame does not exclude such lines by their number.
int etDelegateProductTypeNumber(const ETOrderItem* line)
{
    auto* photoProduct = qobject_cast<ETItemPrintFun*>(line->orderableItem());
    if (!photoProduct || !photoProduct->model())
        return 0;
    return photoProduct->model()->productType().id();
}

} // namespace

ETOrderItemDelegate::ETOrderItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

QFont ETOrderItemDelegate::labelFont()
{
    return QFont(QStringLiteral("Arial"), 10);
}

// The flag is tested as a bit, so 33 counts as well as 32. With number 0 and cropping 1 the frame
// is needed; with cropping 2 it is not, as the picture is then cut to 2:3 already.
bool ETOrderItemDelegate::needsPosterFrame(int productTypeFlag, int productTypeNumber, int cropping)
{
    return (productTypeFlag & 32) && productTypeNumber != 200 && productTypeNumber != 300 && cropping != 2;
}

// Only ever enlarges the canvas, so no part of the picture is lost. The ratio is compared by
// cross-multiplying integers: 1000x1200 gives 2400 < 3000, hence a 1000x1500 canvas with the
// picture 150 pixels down. A square takes the landscape branch, so 900x900 becomes 1350x900.
QImage ETOrderItemDelegate::posterFrame(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    if (width <= 0 || height <= 0)
        return picture;
    QSize canvas(width, height);
    if (height > width) {
        if (2 * height < 3 * width)
            canvas = QSize(width, 3 * width / 2);
        else if (2 * height > 3 * width)
            canvas = QSize(2 * height / 3, height);
    } else {
        if (3 * height < 2 * width)
            canvas = QSize(width, 2 * width / 3);
        else if (3 * height > 2 * width)
            canvas = QSize(3 * height / 2, height);
    }
    // Also catches sizes whose division rounds back to the original: 100x151 gives 302 / 3 = 100,
    // so no frame is drawn.
    if (canvas == picture.size())
        return picture;
    QImage framed(canvas, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.setPen(Qt::red);
    // One less on each side, because a one-pixel outline extends a pixel beyond the given width
    // and height. The picture is drawn afterwards and covers the edge where it touches the canvas
    // border.
    painter.drawRect(0, 0, canvas.width() - 1, canvas.height() - 1);
    painter.drawImage((canvas.width() - width) / 2, (canvas.height() - height) / 2, picture);
    painter.end();
    return framed;
}

QImage ETOrderItemDelegate::printedImage(const QImage& decoration, const ETOrderItem* line)
{
    // The crop marks are set before turning, so they refer to the picture as supplied, and turn
    // with it. Padding comes last, so posterFrame measures the turned picture.
    QImage image = ETEditImageManipulator::markCropArea(decoration, line->cropping());
    for (int turn = 0; turn < line->quarterTurns(); ++turn)
        image = ETEditImageManipulator::rotateCW(image);
    const int flag = line->product() ? line->product()->keyAccountProductType() : 0;
    if (needsPosterFrame(flag, etDelegateProductTypeNumber(line), line->cropping()))
        image = posterFrame(image);
    return image;
}

void ETOrderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* line = index.data(ETOrderListModel::OrderItemRole).value<ETOrderItem*>();
    if (!line)
        return;
    const QRect cell = option.rect;
    // Paired with the restore at the end, so pens, brushes and fonts set here do not leak into the
    // next cell.
    painter->save();

    QLinearGradient gradient(QPointF(cell.center().x() - cell.width() / 4, cell.top()),
                             QPointF(cell.center().x(), cell.bottom()));
    gradient.setColorAt(0, QColor(216, 216, 216));
    gradient.setColorAt(1, Qt::white);
    painter->fillRect(cell, gradient);

    // The picture, centred above the strip.
    const QVariant decoration = index.data(Qt::DecorationRole);
    QImage image = decoration.value<QImage>();
    // The model may deliver a pixmap instead of an image; it is tried only when no image came out.
    if (image.isNull())
        image = decoration.value<QPixmap>().toImage();
    if (!image.isNull()) {
        image = printedImage(image, line)
                    .scaled(QSize(cell.width() - 2, cell.height() - etDelegateStrip), Qt::KeepAspectRatio,
                            Qt::SmoothTransformation);
        // Centres within the height left above the strip: with top 0, bottom 199 and a picture 150
        // high, the offset is (199 - 150 - 18) / 2 = 15.
        painter->drawImage(cell.left() + (cell.right() - cell.left() - image.width()) / 2,
                           cell.top() + (cell.bottom() - cell.top() - image.height() - etDelegateStrip) / 2, image);
    }
    const int quality = line->quality();
    // Only level 0 brings the warning; -1, an unknown quality, shows none but still selects the
    // strip's colour below.
    if (quality == 0) {
        const QPixmap warning = ETQualityTypeManager::instance()->warningPixmap((cell.height() - etDelegateStrip) / 2);
        if (!warning.isNull())
            painter->drawPixmap(cell.center().x() - warning.width() / 2, cell.center().y() - warning.height() / 2, warning);
    }

    const bool editing = option.state & QStyle::State_Editing;
    // The labels are left out during editing, as the editor covers the whole cell.
    if (!editing) {
        painter->setFont(labelFont());
        painter->fillRect(QRect(QPoint(cell.left(), cell.bottom() - 17), QPoint(cell.right(), cell.bottom() - 1)),
                          ETQualityTypeManager::colorForQuality(quality));
        painter->setPen(Qt::black);
        painter->drawLine(cell.left(), cell.bottom() - etDelegateStrip, cell.right(), cell.bottom() - etDelegateStrip);
        painter->setPen(Qt::white);
        painter->drawRect(cell);
        painter->setPen(Qt::black);
        painter->drawText(QPoint(cell.left() + 2, cell.bottom() - 4),
                          QStringLiteral("[%1]").arg(index.data(ETOrderListModel::ProductNameRole).toString()));
        // Only an integer counts as an amount.
        const QVariant amountData = index.data(ETOrderListModel::AmountRole);
        // A variant of another type, such as a string, is shown as 0 even if it could be converted
        // to a number.
        const int typeId = amountData.metaType().id();
        const bool integer = typeId == QMetaType::Int || typeId == QMetaType::UInt || typeId == QMetaType::LongLong
                             || typeId == QMetaType::ULongLong;
        const int width = cell.right() - cell.left() + 1;
        painter->drawText(QPoint(cell.left() + width * 2 / 3, cell.bottom() - 4),
                          tr("%1 Stk.").arg(integer ? amountData.toLongLong() : 0));

        if (!line->isOptimizationEnabled()) {
            painter->save();
            const QRect base = cell.adjusted(5, 5, -5, -5);
            const QString text = tr("Opt. aus");
            painter->setPen(Qt::white);
            // Three white copies shifted around the black text at (-1, -1) give it a rim that
            // stays readable on dark pictures.
            for (const QPoint& offset : {QPoint(0, 0), QPoint(-2, 0), QPoint(-2, -2)})
                painter->drawText(base.translated(offset), Qt::AlignRight | Qt::AlignTop, text);
            painter->setPen(Qt::black);
            painter->drawText(base.translated(-1, -1), Qt::AlignRight | Qt::AlignTop, text);
            painter->restore();
        }
    }

    if (editing || (option.state & QStyle::State_Selected)) {
        painter->setPen(Qt::white);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell);
        painter->setPen(QPen(QColor(QStringLiteral("#fc9e0a")), 1));
        painter->drawRect(cell);
        // Together with the outline before it, these two inset rectangles make a frame three
        // pixels thick.
        painter->drawRect(cell.adjusted(1, 1, -1, -1));
        painter->drawRect(cell.adjusted(2, 2, -2, -2));
        QColor tint(Qt::blue);
        tint.setAlpha(30);
        // Painted last and mostly transparent (alpha 30 of 255), so the tint also covers picture,
        // strip and frame without hiding them.
        painter->fillRect(cell, tint);
    } else {
        painter->setPen(Qt::white);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell);
        painter->setPen(QColor(QStringLiteral("#000000")));
        // The radius is a percentage of half the side: 4 on a cell 200 wide means 4 pixels.
        painter->drawRoundedRect(cell, 4, 4, Qt::RelativeSize);
    }
    painter->restore();
}

QWidget* ETOrderItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new ETOrderItemDelegateEditor(parent);
    // The filter lets QItemDelegate react to keys such as Enter and Escape in the editor. The cast
    // is needed because this override is const while the filter must be a non-const object.
    editor->installEventFilter(const_cast<ETOrderItemDelegate*>(this));
    return editor;
}

void ETOrderItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* lineEditor = qobject_cast<ETOrderItemDelegateEditor*>(editor);
    if (!lineEditor)
        return;
    lineEditor->setIndex(index);
    lineEditor->setDelegate(const_cast<ETOrderItemDelegate*>(this));
    const auto* lines = qobject_cast<const ETOrderListModel*>(index.model());
    // An index from another kind of model, such as a proxy, gives the editor a null line.
    lineEditor->setOrderItem(lines ? lines->orderItem(index) : nullptr);
}

void ETOrderItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const
{
    if (editor)
        editor->setGeometry(option.rect);
}

// The model and index go unused, because the editor applies its values itself.
void ETOrderItemDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const
{
    if (auto* lineEditor = qobject_cast<ETOrderItemDelegateEditor*>(editor))
        lineEditor->applyChanges();
}
