#include "ETGraphicsScene.h"

#include "ETApplicationConfig.h"
#include "ETCanvasEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsAdorner.h"
#include "ETGraphicsGroup.h"
#include "ETGraphicsItem.h"
#include "ETGraphicsItemAbstract.h"
#include "ETGraphicsItemText.h"
#include "ETPDFPrinter.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETPlatformIndependent.h"
#include "ETRenderFlags.h"
#include "ETVersionConfig.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

#include <algorithm>

ETGraphicsScene::ETGraphicsScene(ETFotoBookPageBundle* bundle, QObject* parent)
    : QGraphicsScene(parent), myBundle(bundle)
{
    // A spread holds a few dozen items: looking through all of them is as
    // quick as a search tree, which would be built for every spread of a
    // document as it is opened (and again whenever items move).
    setItemIndexMethod(QGraphicsScene::NoIndex);
    if (myBundle) {
        const QRectF pages(QPointF(-myBundle->bleedOffset()), QSizeF(myBundle->fullSize()));
        setSceneRect(pages.adjusted(-400, -400, 400, 400));
    }
    createLayers();
    // The adorner lies above every layer, outside of them.
    myAdorner = new ETGraphicsAdorner(nullptr, 60);
    connect(this, &ETGraphicsScene::selectedAreasChanged, myAdorner, &ETGraphicsAdorner::selectedAreasChanged);
    addItem(myAdorner);
    myAdorner->setPos(0, 0);
    myAdorner->setZValue(1000);
    // The swap cursor is loaded when first shown: scenes of orders are built off the GUI thread.
    connect(this, &QGraphicsScene::selectionChanged, this, &ETGraphicsScene::determineSelectedAreas);
    connect(this, &QGraphicsScene::selectionChanged, this, &ETGraphicsScene::clearTextSelections);
}

ETGraphicsScene::~ETGraphicsScene()
{
    // The items go with the scene; nobody is told about a selection any more.
    disconnect(this, &QGraphicsScene::selectionChanged, this, nullptr);
}

void ETGraphicsScene::createLayers()
{
    auto* root = new ETGraphicsGroup;
    addItem(root);
    myRoot = root;
    // Surroundings below, background kinds 1, 512, 16, image backgrounds, kind 32,
    // grid, placeholders, pictures, calendars, kind 64, texts, kinds 128, 2, 256,
    // 4, a spare layer, kind 8 and surroundings on top.
    myLayerOrder = {0, 1, 17, 12, 2, 13, 3, 4, 5, 7, 14, 6, 15, 8, 16, 9, 10, 11, 18};
    for (int i = 0; i < myLayerOrder.size(); ++i) {
        auto* group = new ETGraphicsGroup(root);
        group->setZValue(i);
        myLayers.insert(myLayerOrder.at(i), group);
    }
}

QGraphicsItem* ETGraphicsScene::layer(int id) const
{
    return myLayers.value(id, nullptr);
}

QGraphicsItem* ETGraphicsScene::layerFor(int kind) const
{
    switch (kind) {
    case 1: return layer(1);
    case 2: return layer(8);
    case 4: return layer(9);
    case 8: return layer(11);
    case 16: return layer(12);
    case 32: return layer(13);
    case 64: return layer(14);
    case 128: return layer(15);
    case 256: return layer(16);
    case 512: return layer(17);
    default: return nullptr;
    }
}

void ETGraphicsScene::adaptToBundle()
{
    if (!myBundle)
        return;
    setSceneRect(myBundle->sceneRect());
    const double d = std::max(sceneRect().width(), sceneRect().height());
    myAdorner->setAdornerHandleDiameter(static_cast<int>(d * 60 / 4200));
}

QList<ETGraphicsItem*> ETGraphicsScene::selectedGraphicsItems() const
{
    QList<ETGraphicsItem*> result;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        if (!item->isSelected())
            continue;
        if (auto* canvasItem = dynamic_cast<ETGraphicsItem*>(item))
            result.append(canvasItem);
    }
    return result;
}

ETPhotoFunAreaList ETGraphicsScene::selectedAreas() const
{
    ETPhotoFunAreaList result;
    for (ETGraphicsItem* item : selectedGraphicsItems())
        result.append(item->area());
    return result;
}

QRectF ETGraphicsScene::selectionBoundingRect() const
{
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.size() == 1 && areas.first())
        return QRectF(areas.first()->position().toFirstBuddyCoordinates().rect());
    QRectF result;
    for (QGraphicsItem* item : selectedItems()) {
        if (dynamic_cast<ETGraphicsItem*>(item))
            result |= item->mapToScene(item->boundingRect()).boundingRect();
    }
    return result;
}

QList<ETGraphicsItem*> ETGraphicsScene::itemsAt(const QPointF& point) const
{
    QList<ETGraphicsItem*> result;
    for (QGraphicsItem* item : items(point)) {
        if (auto* canvasItem = dynamic_cast<ETGraphicsItem*>(item))
            result.append(canvasItem);
    }
    return result;
}

ETPhotoFunAreaList ETGraphicsScene::areasAt(const QPointF& point) const
{
    ETPhotoFunAreaList result;
    for (ETGraphicsItem* item : itemsAt(point)) {
        if (item->area())
            result.append(item->area());
    }
    return result;
}

QList<ETGraphicsItemText*> ETGraphicsScene::textItemsAt(const QPointF& point) const
{
    QList<ETGraphicsItemText*> result;
    for (QGraphicsItem* item : items(QRectF(point, QSizeF(1, 1)), Qt::IntersectsItemShape)) {
        if (auto* text = dynamic_cast<ETGraphicsItemText*>(item))
            result.append(text);
    }
    return result;
}

ETPhotoFunAreaList ETGraphicsScene::textAreasAt(const QPointF& point) const
{
    ETPhotoFunAreaList result;
    for (ETGraphicsItemText* item : textItemsAt(point)) {
        if (item->area())
            result.append(item->area());
    }
    return result;
}

QRectF ETGraphicsScene::pageRect(ETPhotoFunPage* page) const
{
    if (!page)
        return QRectF();
    const QPoint offset = myBundle ? myBundle->pageOffset(page) : QPoint(0, 0);
    return QRectF(QPointF(offset - page->pageGeometry().bleedOffset()), QSizeF(page->fullSize()));
}

void ETGraphicsScene::showSwapCursor()
{
    if (!mySwapCursorLoaded) {
        const QPixmap pixmap(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/editor/cursor_imgswap.png")));
        mySwapCursor = QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
        mySwapCursorLoaded = true;
    }
    QApplication::setOverrideCursor(mySwapCursor);
}

void ETGraphicsScene::determineSelectedAreas()
{
    emit selectedAreasChanged(selectedAreas(), selectionBoundingRect());
}

void ETGraphicsScene::clearTextSelections()
{
    QGraphicsItem* texts = layer(6);
    if (!texts)
        return;
    for (QGraphicsItem* child : texts->childItems()) {
        if (auto* text = dynamic_cast<ETGraphicsItemText*>(child))
            text->clearTextSelection();
    }
}

void ETGraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    const QPointF p = event->scenePos();
    const ETPhotoFunAreaList all = areasAt(p);
    const ETPhotoFunAreaList images = all.filterByType(IMAGEAREA);
    const ETPhotoFunAreaList backgrounds = all.filterByType(IMAGEBACKGROUNDAREA);
    const ETPhotoFunAreaList texts = textAreasAt(p);
    auto offerTo = [event, p](ETPhotoFunArea* area) {
        auto* item = dynamic_cast<ETGraphicsItemAbstract*>(area->graphicsItem());
        if (!item)
            return false;
        event->setPos(item->mapFromScene(p));
        item->showContextMenu(event);
        return true;
    };
    bool shown = false;
    if (!texts.isEmpty()) {
        if (auto* item = dynamic_cast<ETGraphicsItemText*>(texts.first()->graphicsItem())) {
            event->setPos(item->mapFromScene(p));
            item->showContextMenu(event);
            shown = true;
        }
    } else if (!images.isEmpty()) {
        shown = offerTo(images.first());
    } else if (!backgrounds.isEmpty()) {
        shown = offerTo(backgrounds.first());
    }
    if (!shown)
        ETCanvasEditorAccess::instance()->showContextMenu(event->widget());
    event->accept();
}

void ETGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        myAreasAtLastRightPress = selectedAreas();
    QGraphicsScene::mousePressEvent(event);
}

void ETGraphicsScene::prepareForOutput()
{
    // Texts read from a file and not shown yet are built before the output:
    // building may still grow a text's area.
    if (QGraphicsItem* texts = layer(6)) {
        for (QGraphicsItem* child : texts->childItems()) {
            if (auto* text = dynamic_cast<ETGraphicsItemText*>(child))
                text->needDocument();
        }
    }
    clearSelection();
    clearTextSelections();
    clearFocus();
}

bool ETGraphicsScene::renderToImage(QImage* image, int flags)
{
    if (!image || image->isNull())
        return false;
    QPainter painter;
    if (!painter.begin(image))
        return false;
    ETRenderFlags::apply(&painter, flags);
    painter.fillRect(image->rect(), QBrush(Qt::white, Qt::SolidPattern));
    const QRectF source = sceneRect();
    const double s = std::min(image->width() / source.width(), image->height() / source.height());
    QRectF target(0, 0, source.width() * s, source.height() * s);
    target.moveCenter(QRectF(image->rect()).center());
    render(&painter, target, source, Qt::KeepAspectRatio);
    return painter.end();
}

bool ETGraphicsScene::renderPageToImage(QImage* image, ETPhotoFunPage* page, int flags)
{
    if (!image || image->isNull() || !page)
        return false;
    prepareForOutput();
    QPainter painter;
    if (!painter.begin(image))
        return false;
    ETRenderFlags::apply(&painter, flags);
    render(&painter, QRectF(image->rect()), pageRect(page), Qt::IgnoreAspectRatio);
    return painter.end();
}

namespace {

// Gives the printer back however the rendering ends.
struct PrinterHold
{
    PrinterHold() : printer(ETPDFPrinter::instance()->acquire(&lockId)) {}
    ~PrinterHold() { ETPDFPrinter::instance()->release(lockId); }
    int lockId = -1;
    QPrinter* printer;
};

QString pdfCreator()
{
    return ETApplicationConfig::instance()->clientID() + QLatin1Char('.')
        + ETVersionConfig::instance()->versionDirectoryName() + QLatin1Char('-')
        + ETVersionConfig::instance()->buildDateString() + QLatin1Char('@')
        + ETPlatformIndependent::instance()->systemId();
}

} // namespace

bool ETGraphicsScene::renderPageAsPDF(const QFileInfo& file, ETPhotoFunPage* page, int flags)
{
    if (!page)
        return false;
    prepareForOutput();
    QRectF source = pageRect(page);
    const int extension = page->pageGeometry().horizontalClamp;
    if (page->alignment() == ALIGNLEFT) {
        source.setWidth(source.width() + extension);
    } else if (page->alignment() == ALIGNRIGHT) {
        source.setLeft(source.left() - extension);
    }
    if (page->typeClass() == 1 && myBundle)
        source = QRectF(QPointF(-myBundle->bleedOffset()), QSizeF(myBundle->fullSize()));
    bool turned = false;
    if (page->type() & (FRONTCOVER | BACKCOVER)) {
        // A cover's PDF shows its sticker only.
        const ETPhotoFunAreaList stickers = myBundle ? myBundle->areas(DUMMYAREA, 3) : ETPhotoFunAreaList();
        if (stickers.isEmpty()) {
            qWarning().noquote() << "Kein DBI Aufkleber auf diesem Bundle gefunden.";
            return false;
        }
        const QRect sticker = stickers.first()->position().toFirstBuddyCoordinates().rect();
        source = QRectF(sticker);
        turned = sticker.width() < sticker.height();
    }

    PrinterHold hold;
    QPrinter* printer = hold.printer;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setFontEmbeddingEnabled(false);
    printer->setResolution(254);
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    printer->setCreator(pdfCreator());
    printer->setOutputFileName(file.absoluteFilePath());
    QSizeF paper(source.width() * 1.1 / 10.0, source.height() * 1.1 / 10.0);
    if (turned)
        paper.transpose();
    printer->setPageSize(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    const QRectF paperMM = printer->pageLayout().fullRect(QPageLayout::Millimeter);
    const QRectF pageArea(0, 0, paperMM.width() * 10.0, paperMM.height() * 10.0);
    QRectF target(QPointF(0, 0), source.size());
    target.moveCenter(pageArea.center());

    QPainter painter;
    if (!painter.begin(printer))
        return false;
    painter.save();
    ETRenderFlags::apply(&painter, flags);
    if (turned) {
        const QPointF centre = target.center();
        painter.translate(centre);
        painter.rotate(-90);
        painter.translate(-centre);
        // One centimetre around the sticker is shown too.
        target.adjust(-100, -100, 100, 100);
        source.adjust(-100, -100, 100, 100);
    }
    render(&painter, target, source, Qt::KeepAspectRatio);
    painter.restore();
    return painter.end();
}
