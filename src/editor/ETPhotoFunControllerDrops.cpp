#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerDetail.h"

using namespace ETPhotoFunControllerDetail;

// ---- Layouts, backgrounds, pictures and drops ----

void ETPhotoFunController::changeTemplateByDoubleClick(ETTemplate* theTemplate)
{
    ETPhotoFunPageListModel* model = pageListModel();
    if (!theTemplate || !model)
        return;
    ETPhotoFunPageList targets;
    ETPhotoFunPage* anchor = nullptr;
    if (ETPhotoFunArea* area = currentArea()) {
        anchor = ETPhotoFunPosition::boundingPosition(area->position()).page();
        if (!anchor)
            anchor = area->page();
        if (!anchor)
            return;
        if (anchor->isOfType(2) && anchor->buddies())
            targets = anchor->buddies()->pages();
        else
            targets = {anchor};
    } else {
        targets = visiblePages();
        if (targets.isEmpty())
            return;
        anchor = targets.first();
    }
    const bool contentLayout = (theTemplate->pageTypeMask() & 0x1F4) != 0;
    if (contentLayout) {
        const int redirected = currentProductType().contentRedirect(model->indexOf(anchor));
        if (ETPhotoFunPage* page = model->page(redirected)) {
            anchor = page;
            targets = page->buddies() ? page->buddies()->pages() : ETPhotoFunPageList{page};
        }
    }
    if (contentLayout && !anchor->isCover()) {
        const int count = theTemplate->pageCount();
        const int start = model->indexOf(anchor);
        bool asked = false;
        for (int index = start; index < start + count; ++index) {
            if (index >= model->count())
                return;
            ETPhotoFunPage* page = model->page(index);
            if (!asked && (page->hasContent() || page->hasBackground(500))) {
                if (!ETRequesterController::instance()->askOverwritePages(count))
                    return;
                asked = true;
            }
        }
    }
    for (ETPhotoFunPage* page : targets) {
        if (page->isOfType(4) && theTemplate->hasLayout())
            continue;
        if (page->isOfType(0x2020))
            continue;
        if (model->canAcceptPageTemplate(theTemplate, page, 0, 8))
            ETUndoManager::instance()->setPageTemplates(page, {theTemplate}, 0, 8);
    }
}

void ETPhotoFunController::setTemplateOnAllPages(ETTemplate* theTemplate, bool, ETTemplateInsertionStrategy strategy)
{
    const ETPhotoFunPageList pages = visiblePages();
    if (!theTemplate || pages.isEmpty())
        return;
    ETUndoManager::instance()->setPageTemplates(pages.first(), {theTemplate}, strategy, 8);
    emit templatesChanged();
}

void ETPhotoFunController::setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates)
{
    const ETPhotoFunPageList pages = visiblePages();
    if (pages.isEmpty())
        return;
    const int a = int(alignment);
    ETPhotoFunPage* page = (a == 1 || a == 16 || a == 17) ? pages.first() : pages.last();
    dropTemplatesOnPage(ETPhotoFunPosition(page), templates);
}

void ETPhotoFunController::dropTemplatesOnLastPage(const ETTemplateList& templates)
{
    ETPhotoFunPageListModel* model = pageListModel();
    if (!templates.isEmpty() && model && model->count() > 0)
        ETUndoManager::instance()->dropTemplates(model->page(model->count() - 1), templates);
}

void ETPhotoFunController::dropTemplatesOnPage(const ETPhotoFunPosition& position, const ETTemplateList& templates)
{
    if (!templates.isEmpty() && position.page())
        ETUndoManager::instance()->dropTemplates(position.page(), templates);
}

void ETPhotoFunController::removeImageBackgroundOnVisiblePages()
{
    removeImageBackgrounds(visiblePages());
}

void ETPhotoFunController::removeImageBackgroundOnPage(ETPhotoFunPage* page)
{
    if (page && page->buddies())
        removeImageBackgrounds(page->buddies()->pages());
}

void ETPhotoFunController::removeImageBackgrounds(const ETPhotoFunPageList& pages)
{
    ETTemplate* white = ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Weiß"));
    for (ETPhotoFunPage* page : pages) {
        ETUndoManager::instance()->removeAreas(page, IMAGEBACKGROUNDAREA, 23, true);
        if (white)
            ETUndoManager::instance()->setPageTemplates(page, {white}, 1, 8);
    }
}

void ETPhotoFunController::setImageBackground(ETPhotoFunPage* page, ETImage* image, bool onWholeBundle)
{
    if (page && image)
        ETUndoManager::instance()->setImageBackground(page, image, onWholeBundle);
}

void ETPhotoFunController::setImageBackground(ETPhotoFunPage* page, ETPhotoFunImage* area, bool onWholeBundle)
{
    if (area)
        setImageBackground(page, area->image(), onWholeBundle);
}

void ETPhotoFunController::makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool onWholeBundle)
{
    if (!page || images.isEmpty())
        return;
    ETFotoBookPageBundle* bundle = page->buddies();
    // A spread collage lies on the spread's first page, where spread-wide
    // frames are kept.
    if (onWholeBundle && bundle && !bundle->pages().isEmpty())
        page = bundle->pages().first();
    // First an empty layout clears the page (or every page of the spread) ...
    ETTemplate* empty = ETAutoLayoutAccess::instance()->collageTemplate(page);
    if (!empty)
        return;
    ETUndoStack* stack = ETUndoManager::instance()->undoStack();
    stack->beginMacro(tr("Collage erstellen"));
    const int pageCount = onWholeBundle && bundle ? int(bundle->pages().size()) : 1;
    QList<ETPhotoFunPageModification*> clearing;
    for (int i = 0; i < pageCount; ++i) {
        auto* modification = new ETPhotoFunPageModification(1, 1, 1, 0, 0, 16);
        modification->templates.append(empty);
        clearing.append(modification);
    }
    ETUndoManager::instance()->doModifications(page, clearing, 0x80, nullptr);
    qDeleteAll(clearing);
    // ... then the collage's frames take the pictures.
    const QList<ETPhotoFunPageModification*> collage =
        ETAutoLayoutAccess::instance()->collage(images, page, onWholeBundle ? 1 : 0);
    ETUndoManager::instance()->doModifications(page, collage, 0x80, nullptr);
    qDeleteAll(collage);
    stack->endMacro();
}

bool ETPhotoFunController::insertImages(ETPhotoFunImage* area, const ETOrderableItemList& items)
{
    ETFotoBookPageBundle* bundle = activeBundle();
    if (!area && bundle)
        area = qobject_cast<ETPhotoFunImage*>(bundle->areas(IMAGEAREA, 3).value(0, nullptr));
    const QList<ETImage*> pictures = imagesOf(items);
    std::unique_ptr<ETProgressDialogController> progress;
    if (pictures.size() > 5) {
        progress = std::make_unique<ETProgressDialogController>();
        progress->start(tr("Bilder einfügen"), int(pictures.size()));
    }
    const ETPhotoFunPageList pages = visiblePages();
    const int startPage = pages.isEmpty() || !pageListModel() ? 0 : pageListModel()->indexOf(pages.first());
    ETUndoManager::instance()->overwriteFirstImageAreaAndFillEmpty(m_model, startPage, area, pictures, progress.get());
    if (progress)
        progress->finish(0);
    return true;
}

QList<ETImage*> ETPhotoFunController::imagesOf(const ETOrderableItemList& items)
{
    QList<ETImage*> pictures;
    for (ETOrderableItem* item : items) {
        if (auto* picture = dynamic_cast<ETImage*>(item))
            pictures.append(picture);
    }
    return pictures;
}

void ETPhotoFunController::addList(const ETOrderableItemList& items)
{
    addSelectedItems(items);
}

void ETPhotoFunController::addSelectedItems(const ETOrderableItemList& items)
{
    ETPhotoFunImage* target = nullptr;
    for (ETPhotoFunArea* area : selectedAreas()) {
        if ((target = qobject_cast<ETPhotoFunImage*>(area)))
            break;
    }
    if (!target) {
        ETFotoBookPageBundle* bundle = activeBundle();
        ETPhotoFunPage* page = bundle ? bundle->firstContentPage() : nullptr;
        if (!page)
            return;
        ETImageList images;
        for (ETImage* picture : imagesOf(items))
            images.append(picture);
        handleImageListDropEventOnPage(ETPhotoFunPosition(page, QPoint(0, 0), 0, 1), images);
        return;
    }
    insertImages(target, items);
    selectAreas({target}, true);
    if (snapAfterChanges())
        snapToGrid();
}

void ETPhotoFunController::askAboutEditedPicture(ETImage* picture)
{
    if (picture && picture->isEditedByPhotoEditor() && picture->useABK()
        && ETRequesterController::instance()->askABKForEditedImage(picture, nullptr) == 1)
        picture->setUseABK(false);
}

void ETPhotoFunController::handleImageListDropEventOnPage(ETPhotoFunPosition pos, ETImageList images)
{
    ETPhotoFunPage* page = pos.page();
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::handleImageListDropEventOnPage() position: pageNr=%1, "
                                         "point=%2,%3, imageListSize=%4")
                              .arg(page ? page->numberInBook() : 0)
                              .arg(pos.rect().x())
                              .arg(pos.rect().y())
                              .arg(images.size());
    if (images.isEmpty() || !page)
        return;
    QPoint point = pos.rect().topLeft();
    const QSize pageSize = page->fullSize();
    QPoint direction(1, 1);
    for (ETImage* picture : images) {
        if (!picture)
            continue;
        askAboutEditedPicture(picture);
        const QSize size = page->initialAreaSize(picture->size());
        const ETPhotoFunPosition position(page, QRect(point, size), 0, 1);
        point = nextDropPoint(point, size, pageSize, &direction);
        ETPhotoFunArea* created = nullptr;
        ETUndoManager::instance()->createAndFillImageArea(position, picture, &created);
        if (created && snapAfterChanges()) {
            selectAreas({created});
            snapToGrid();
        }
    }
    if (ETAutoLayoutAccess::instance()->isActive())
        ETAutoLayoutAccess::instance()->relayout(page, QString(), nullptr);
}

void ETPhotoFunController::handleImageListDropEventOnDoublePage(ETFotoBookPageBundle* bundle,
                                                                const ETOrderableItemList& items)
{
    if (!bundle) {
        qWarning().noquote() << QStringLiteral("thePageBundle is NULL");
        return;
    }
    if (!items.isEmpty()) {
        ETPhotoFunArea* first = bundle->areas(IMAGEAREA, 1).value(0, nullptr);
        const int startPage = first && pageListModel() ? pageListModel()->indexOf(first->page()) : 0;
        ETUndoManager::instance()->overwriteFirstImageAreaAndFillEmpty(m_model, startPage, first, imagesOf(items), nullptr);
    }
    updatePageNumbering();
}

void ETPhotoFunController::dropImagesOnArea(ETPhotoFunArea* area, ETImageList images)
{
    if (!area || images.isEmpty())
        return;
    ETPhotoFunPage* page = ETPhotoFunPosition::boundingPosition(area->position()).page();
    if (!page)
        page = area->page();
    const int pageIndex = page && pageListModel() ? pageListModel()->indexOf(page) : 0;
    if (area->areaType() == IMAGEAREA) {
        selectAreas({area});
        for (ETImage* picture : images)
            askAboutEditedPicture(picture);
    }
    if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA))
        ETUndoManager::instance()->overwriteFirstImageAreaAndFillEmpty(m_model, pageIndex, area, images, nullptr);
    if (ETAutoLayoutAccess::instance()->isActive() && area->areaType() == IMAGEAREA && images.size() > 1)
        ETAutoLayoutAccess::instance()->relayout(page, QString(), nullptr);
    updatePageNumbering();
}

bool ETPhotoFunController::canDropOnArea(ETPhotoFunArea* area, const QMimeData* data)
{
    if (!area || !data || !area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA))
        return false;
    // The page the frame lies on decides, as for the drop itself: a frame
    // spanning a spread is kept by the spread's first page (on a cover the
    // back, which takes no pictures) but may lie on the front.
    ETPhotoFunPage* page = ETPhotoFunPosition::boundingPosition(area->position()).page();
    if (!page)
        page = pageHoldingArea(area);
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

bool ETPhotoFunController::canDropOnPage(const ETPhotoFunPosition& position, const QMimeData* data)
{
    ETPhotoFunPageListModel* model = pageListModel();
    if (!model || !position.page())
        return false;
    return model->canDropMimeData(model->indexOf(position.page()), data, position.areasAt(0x1FF, 0xFF));
}

void ETPhotoFunController::dropClipartOnPage(const ETPhotoFunPosition& position, ETDecorationClipart* clipart)
{
    if (!clipart || !position.page())
        return;
    const QSize size = clipartSize(clipart->ratio(), position.page()->fullSize());
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(position.rect().center());
    ETPhotoFunPosition target = position;
    target.setRect(rect);
    ETUndoManager::instance()->createAndFillClipartArea(target, clipart);
}
