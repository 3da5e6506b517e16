#include "ETPhotoFunControllerDrops.h"

#include "ETAbstractDecoration.h"
#include "ETAutoLayoutAccess.h"
#include "ETDecorationClipart.h"
#include "ETDecorationRegistry.h"
#include "ETEnumRegistryTypes.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETImageLoader.h"
#include "ETLogInfo.h"
#include "ETOrderableItem.h"
#include "ETOrderableItemList.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunMargins.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPosition.h"
#include "ETProductType.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"
#include "ETUndoStack.h"

#include <QDebug>
#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

ETPhotoFunControllerDrops::ETPhotoFunControllerDrops(ETPhotoFunController& editor) : myEditor(editor) {}

QPoint ETPhotoFunControllerDrops::nextDropPoint(const QPoint& point, const QSize& placed, const QSize& page,
                                           QPoint* direction)
{
    QPoint steps = direction ? *direction : QPoint(1, 1);
    auto next = [](int at, int extent, int pageExtent, int step, int* sign) {
        int moved = at + *sign * step;
        if (moved + step + extent > pageExtent) {
            moved = pageExtent - extent;
            *sign = -1;
            if (moved < step) {
                moved = 0;
                *sign = 1;
            }
        } else if (moved < 0) {
            moved = 0;
            *sign = 1;
        }
        return moved;
    };
    int signX = steps.x() < 0 ? -1 : 1;
    int signY = steps.y() < 0 ? -1 : 1;
    const QPoint result(next(point.x(), placed.width(), page.width(), placed.width() / 3, &signX),
                        next(point.y(), placed.height(), page.height(), placed.height() / 2, &signY));
    if (direction)
        *direction = QPoint(signX, signY);
    return result;
}

QRect ETPhotoFunControllerDrops::insidePrintArea(const QRect& placed, const QRect& printArea, int safetyMargin)
{
    // A frame never ends beyond the safe part's right or bottom edge (the
    // print area's when the margin leaves none), and then never starts
    // before the print area's left or top edge (a frame larger than the
    // area keeps its top left corner there).
    QRect safe = printArea.adjusted(safetyMargin, safetyMargin, -safetyMargin, -safetyMargin);
    if (safetyMargin <= 0 || safe.isEmpty())
        safe = printArea;
    QRect inside = placed;
    inside.moveRight(std::min(inside.right(), safe.right()));
    inside.moveBottom(std::min(inside.bottom(), safe.bottom()));
    inside.moveLeft(std::max(inside.left(), printArea.left()));
    inside.moveTop(std::max(inside.top(), printArea.top()));
    return inside;
}

QSize ETPhotoFunControllerDrops::clipartSize(double ratio, const QSize& pageSize)
{
    QSize size(100, int(ratio * 100));
    if (size.isEmpty())
        return QSize();
    size.scale(pageSize / 3, Qt::KeepAspectRatio);
    return size;
}

bool ETPhotoFunControllerDrops::insertImages(ETPhotoFunImage* area, const ETOrderableItemList& given)
{
    ETOrderableItemList items = given;
    leaveOutTooLargePictures(items);
    ETFotoBookPageBundle* bundle = myEditor.activeBundle();
    if (!area && bundle)
        area = qobject_cast<ETPhotoFunImage*>(bundle->areas(IMAGEAREA, 3).value(0, nullptr));
    const QList<ETImage*> pictures = imagesOf(items);
    std::unique_ptr<ETProgressDialogController> progress;
    if (pictures.size() > 5) {
        progress = std::make_unique<ETProgressDialogController>();
        progress->start(tr("Bilder einfügen"), int(pictures.size()));
    }
    const ETPhotoFunPageList pages = myEditor.visiblePages();
    const int startPage = pages.isEmpty() || !myEditor.pageListModel() ? 0 : myEditor.pageListModel()->indexOf(pages.first());
    ETUndoManager::instance()->pages()->overwriteFirstImageAreaAndFillEmpty(myEditor.photoFunModel(), startPage, area, pictures, progress.get());
    if (progress)
        progress->finish(0);
    tellDamagedPictures(pictures);
    return true;
}

QList<ETImage*> ETPhotoFunControllerDrops::imagesOf(const ETOrderableItemList& items)
{
    QList<ETImage*> pictures;
    for (ETOrderableItem* item : items) {
        if (auto* picture = dynamic_cast<ETImage*>(item))
            pictures.append(picture);
    }
    return pictures;
}

void ETPhotoFunControllerDrops::addSelectedItems(const ETOrderableItemList& items)
{
    ETPhotoFunImage* target = nullptr;
    for (ETPhotoFunArea* area : myEditor.selectedAreas()) {
        if ((target = qobject_cast<ETPhotoFunImage*>(area)))
            break;
    }
    if (!target) {
        ETFotoBookPageBundle* bundle = myEditor.activeBundle();
        ETPhotoFunPage* page = bundle ? bundle->firstContentPage() : nullptr;
        if (!page) {
            // A cover has no page of free content: its layout's frames take the pictures.
            if (bundle)
                intoEmptyFramesOfCover(bundle, items);
            return;
        }
        ETImageList images;
        for (ETImage* picture : imagesOf(items))
            images.append(picture);
        handleImageListDropEventOnPage(ETPhotoFunPosition(page, QPoint(0, 0), 0, 1), images);
        return;
    }
    insertImages(target, items);
    myEditor.areaActions()->selectAreas({target}, true);
    if (ETPhotoFunControllerAreaActions::snapAfterChanges())
        myEditor.commands()->snapToGrid();
}

void ETPhotoFunControllerDrops::intoEmptyFramesOfCover(ETFotoBookPageBundle* bundle, const ETOrderableItemList& items)
{
    if (imagesOf(items).isEmpty())
        return;
    if (bundle->areas(IMAGEAREA, 1).isEmpty()) {
        ETRequesterController::instance()->coverNeedsPictureFrame();
        return;
    }
    handleImageListDropEventOnDoublePage(bundle, items);
}

namespace {
// The pages of a book's cover.
constexpr int DropsBookCoverPages = SPINE | FRONTCOVER | BACKCOVER | FOILCOVER | CROMOLINEN | LEATHER;
} // namespace

bool ETPhotoFunControllerDrops::refusesFreePictures(const ETPhotoFunPage* page)
{
    // A calendar's back takes no picture either, but has no layout frames to
    // offer.
    return page && (page->type() & DropsBookCoverPages) != 0 && !page->acceptsContent({});
}

bool ETPhotoFunControllerDrops::refusesCliparts(const ETPhotoFunPage* page)
{
    return page && (page->type() & DropsBookCoverPages) != 0 && !page->properties().allowsAreaType(CLIPARTAREA);
}

void ETPhotoFunControllerDrops::tellDamagedPictures(const QList<ETImage*>& pictures)
{
    QStringList names;
    ETImage::checkDamage(pictures);
    for (ETImage* picture : pictures) {
        if (!picture || !picture->isDamaged())
            continue;
        const QString name = picture->fileInfo().fileName();
        if (!names.contains(name))
            names << name;
    }
    if (!names.isEmpty())
        ETRequesterController::instance()->imageFilesDamaged(names);
}

void ETPhotoFunControllerDrops::leaveOutTooLargePictures(ETOrderableItemList& items)
{
    QStringList names;
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        auto* picture = dynamic_cast<ETImage*>(items.at(i));
        if (!picture || !ETImageLoader::isTooLarge(picture->absoluteFilePath()))
            continue;
        const QString name = picture->fileInfo().fileName();
        if (!names.contains(name))
            names.prepend(name);
        items.removeAt(i);
    }
    if (!names.isEmpty())
        ETRequesterController::instance()->imageFilesTooLarge(names, ETImageLoader::largestPicturePixels() / 1000000);
}

void ETPhotoFunControllerDrops::leaveOutTooLargePictures(ETImageList& images)
{
    ETOrderableItemList items;
    for (ETImage* picture : std::as_const(images))
        items.append(picture);
    const qsizetype before = items.size();
    leaveOutTooLargePictures(items);
    if (items.size() == before)
        return;
    images.clear();
    for (ETOrderableItem* item : std::as_const(items))
        images.append(static_cast<ETImage*>(item));
}

void ETPhotoFunControllerDrops::askAboutEditedPicture(ETImage* picture)
{
    if (picture && picture->isEditedByPhotoEditor() && picture->useABK()
        && ETRequesterController::instance()->askABKForEditedImage(picture, nullptr) == 1)
        picture->setUseABK(false);
}

void ETPhotoFunControllerDrops::handleImageListDropEventOnPage(ETPhotoFunPosition pos, ETImageList images)
{
    leaveOutTooLargePictures(images);
    ETPhotoFunPage* page = pos.page();
    qCDebug(zelkLog).noquote() << QStringLiteral(
                                      "ETPhotoFunController::handleImageListDropEventOnPage() position: pageNr=%1, "
                                      "point=%2,%3, imageListSize=%4")
                                      .arg(page ? page->numberInBook() : 0)
                                      .arg(pos.rect().x())
                                      .arg(pos.rect().y())
                                      .arg(images.size());
    if (images.isEmpty() || !page)
        return;
    if (refusesFreePictures(page)) {
        ETFotoBookPageBundle* bundle = myEditor.pageListModel() ? myEditor.pageListModel()->bundleOf(page) : nullptr;
        ETOrderableItemList items;
        for (ETImage* picture : images)
            items.append(picture);
        if (bundle)
            intoEmptyFramesOfCover(bundle, items);
        return;
    }
    QPoint point = pos.rect().topLeft();
    const QSize pageSize = page->fullSize();
    const QRect printArea(QPoint(0, 0), page->usableSize());
    // The margin that the production may cut off, as the editor's question
    // about areas near the edge has it: none for a page without bleed.
    const ETPhotoFunMargins bleed = page->bleedMargins();
    const bool bleeds = bleed.left != 0 || bleed.top != 0 || bleed.right != 0 || bleed.bottom != 0;
    const int safetyMargin = bleeds ? page->productType().safetyMargin() : 0;
    QPoint direction(1, 1);
    // The pictures of one drop are one step of the history; the automatic
    // layout after them stays a step of its own.
    ETUndoStack* stack = ETUndoManager::instance()->undoStack();
    const bool several = images.size() > 1;
    if (several)
        stack->beginMacro(tr("Bilder einfügen"));
    for (ETImage* picture : images) {
        if (!picture)
            continue;
        askAboutEditedPicture(picture);
        const QSize size = ETPhotoFunPageDisplay(*page).initialAreaSize(picture->size());
        const ETPhotoFunPosition position(page, insidePrintArea(QRect(point, size), printArea, safetyMargin), 0, 1);
        point = nextDropPoint(point, size, pageSize, &direction);
        ETPhotoFunArea* created = nullptr;
        ETUndoManager::instance()->createAndFillImageArea(position, picture, &created);
        if (created && ETPhotoFunControllerAreaActions::snapAfterChanges()) {
            myEditor.areaActions()->selectAreas({created});
            myEditor.commands()->snapToGrid();
        }
    }
    if (several)
        stack->endMacro();
    if (ETAutoLayoutAccess::instance()->isActive())
        ETAutoLayoutAccess::instance()->relayout(page, QString(), nullptr);
    tellDamagedPictures(images);
}

void ETPhotoFunControllerDrops::handleImageListDropEventOnDoublePage(ETFotoBookPageBundle* bundle,
                                                                const ETOrderableItemList& given)
{
    if (!bundle) {
        qWarning().noquote() << QStringLiteral("thePageBundle is NULL");
        return;
    }
    ETOrderableItemList items = given;
    leaveOutTooLargePictures(items);
    if (!items.isEmpty()) {
        ETPhotoFunArea* first = bundle->areas(IMAGEAREA, 1).value(0, nullptr);
        const int startPage = first && myEditor.pageListModel() ? myEditor.pageListModel()->indexOf(first->page()) : 0;
        ETUndoManager::instance()->pages()->overwriteFirstImageAreaAndFillEmpty(myEditor.photoFunModel(), startPage, first, imagesOf(items), nullptr);
    }
    myEditor.pageCount()->updatePageNumbering();
    tellDamagedPictures(imagesOf(items));
}

void ETPhotoFunControllerDrops::dropImagesOnArea(ETPhotoFunArea* area, ETImageList images)
{
    if (!area || images.isEmpty())
        return;
    leaveOutTooLargePictures(images);
    if (images.isEmpty())
        return;
    ETPhotoFunPage* page = ETPhotoFunPosition::boundingPosition(area->position()).page();
    if (!page)
        page = area->page();
    const int pageIndex = page && myEditor.pageListModel() ? myEditor.pageListModel()->indexOf(page) : 0;
    if (area->areaType() == IMAGEAREA) {
        myEditor.areaActions()->selectAreas({area});
        for (ETImage* picture : images)
            askAboutEditedPicture(picture);
    }
    if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA))
        ETUndoManager::instance()->pages()->overwriteFirstImageAreaAndFillEmpty(myEditor.photoFunModel(), pageIndex, area, images, nullptr);
    if (ETAutoLayoutAccess::instance()->isActive() && area->areaType() == IMAGEAREA && images.size() > 1)
        ETAutoLayoutAccess::instance()->relayout(page, QString(), nullptr);
    myEditor.pageCount()->updatePageNumbering();
    if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA))
        tellDamagedPictures(images);
}

bool ETPhotoFunControllerDrops::canDropOnArea(ETPhotoFunArea* area, const QMimeData* data)
{
    if (!area || !data || !area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA))
        return false;
    // The page the frame lies on decides, as for the drop itself: a frame
    // spanning a spread is kept by the spread's first page (on a cover the
    // back, which takes no pictures) but may lie on the front.
    ETPhotoFunPage* page = ETPhotoFunControllerAreaActions::pageShowingArea(area);
    if (!page)
        return false;
    if (ETImageList::canDecodeMimeData(data))
        return page->acceptsContent({area});
    if (data->hasFormat(ETAbstractDecoration::mimeType())) {
        ETAbstractDecoration* decoration =
            ETAbstractDecoration::decodeClipartOrFading(ETDecorationRegistry::instance()->decorations(), data);
        return decoration && decoration->type() == DECORATION_FADING && page->acceptsContent({area});
    }
    return false;
}

bool ETPhotoFunControllerDrops::canDropOnPage(const ETPhotoFunPosition& position, const QMimeData* data)
{
    ETPhotoFunPageListModel* model = myEditor.pageListModel();
    if (!model || !position.page())
        return false;
    // Pictures dropped beside the frames of a cover go into its empty frames,
    // or the user is told why they cannot: the drop is taken either way.
    if (refusesFreePictures(position.page()) && ETImageList::canDecodeMimeData(data))
        return true;
    // So is a clipart dropped on a cover: it is told why it is not placed.
    if (refusesCliparts(position.page()) && data && data->hasFormat(ETAbstractDecoration::mimeType())
        && ETAbstractDecoration::decodeClipartOrFading(ETDecorationRegistry::instance()->cliparts(), data))
        return true;
    return model->canDropMimeData(model->indexOf(position.page()), data, position.areasAt(0x1FF, 0xFF));
}

void ETPhotoFunControllerDrops::dropClipartOnPage(const ETPhotoFunPosition& position, ETDecorationClipart* clipart)
{
    if (!clipart || !position.page())
        return;
    if (refusesCliparts(position.page())) {
        ETRequesterController::instance()->coverTakesNoClipart();
        return;
    }
    const QSize size = clipartSize(clipart->ratio(), position.page()->fullSize());
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(position.rect().center());
    ETPhotoFunPosition target = position;
    target.setRect(rect);
    ETUndoManager::instance()->createAndFillClipartArea(target, clipart);
}

bool ETPhotoFunControllerDrops::handleImageListDropEventOnDoublePage(const ETPhotoFunDoublePage& spread, ETImageList images)
{
    ETPhotoFunPage* first = spread.pages().value(0, nullptr);
    ETFotoBookPageBundle* bundle = first && myEditor.pageListModel() ? myEditor.pageListModel()->bundleOf(first) : nullptr;
    ETOrderableItemList items;
    for (ETImage* picture : images)
        items.append(picture);
    handleImageListDropEventOnDoublePage(bundle, items);
    return false;
}
