/*
 * Keeps the templates of one page's background in a map keyed by type, and the canvas items that
 * draw them. Setting, removing or restoring a template changes the map and announces a content
 * change, while the position and content hooks hand each item to ETCanvasMaker for an update.
 * Because pages of a spread can share a background, setTemplate() and setMemento() also run the
 * hooks of the other backgrounds in the spread. drawsPerPage() and sourceRect() tell how much of a
 * template this page shows.
 */
#include "ETPhotoFunBackground.h"

#include "ETFotoBookPageBundle.h"
#include "ETCanvasMaker.h"
#include "ETLogger.h"
#include "ETMementoBackground.h"
#include "ETPhotoFunPage.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"

#include <QDebug>

ETPhotoFunBackground::ETPhotoFunBackground(ETPhotoFunPage* page)
    : ETPhotoFunArea(ETPhotoFunPosition(page, QRect(QPoint(0, 0), QPoint(0, 0)), 0, 1), 1)
{
    // The background stays on its own page, whatever spread the page is in.
    myPosition.setPage(page);
    myPosition.setRect(QRect(QPoint(0, 0), QPoint(0, 0)));
    // While creation is deferred, the first later call of graphicsItems() makes the items. Called
    // from this constructor, it runs the version of this class even for a derived object.
    if (!ETCanvasMaker::defersItems())
        graphicsItems();
    if (page)
        connect(page, &ETPhotoFunPage::propertiesChanged, this, &ETPhotoFunBackground::pagePropertiesChanged);
}

ETPhotoFunBackground::~ETPhotoFunBackground()
{
    for (ETGraphicsBackground* item : std::as_const(myItems))
        ETCanvasMaker::instance()->deleteBackgroundItem(item);
}

void ETPhotoFunBackground::pagePropertiesChanged(ETPhotoFunPage*, ETPhotoFunPagePropertiesPage)
{
    emitPositionAndContentChanged();
}

void ETPhotoFunBackground::positionChangedHook()
{
    updateItems();
}

void ETPhotoFunBackground::contentChangedHook()
{
    updateItems();
}

void ETPhotoFunBackground::updateItems()
{
    for (ETGraphicsBackground* item : std::as_const(myItems))
        ETCanvasMaker::instance()->updateBackgroundItem(item);
}

QList<ETGraphicsBackground*> ETPhotoFunBackground::graphicsItems() const
{
    // Every drawable background type has its item (made with the background,
    // or for one read from a file when its page is first shown or rendered);
    // frames (1024) are drawn by the surrounding.
    if (!myItemsMade) {
        // Set before the loop, so a nested call would return the items made so far instead of
        // starting again. Types for which no item is made are not tried a second time.
        myItemsMade = true;
        auto* self = const_cast<ETPhotoFunBackground*>(this);
        for (int type = 1; type <= 512; type <<= 1)
            if (ETGraphicsBackground* item = ETCanvasMaker::instance()->createBackgroundItem(self, type))
                myItems.insert(type, item);
    }
    return myItems.values();
}

QSize ETPhotoFunBackground::pageSize() const
{
    return page() ? page()->usableSize() : QSize(-1, -1);
}

QSize ETPhotoFunBackground::pageFullSize() const
{
    return page() ? page()->fullSize() : QSize(-1, -1);
}

bool ETPhotoFunBackground::drawsPerPage(int type) const
{
    ETTemplate* templ = backgroundFor(type);
    if (!templ)
        return true;
    if (templ->doNotCenter())
        return false;
    ETFotoBookPageBundle* bundle = page() ? page()->buddies() : nullptr;
    return bundle && !bundle->sameBackground(type);
}

QRect ETPhotoFunBackground::sourceRect(const QSize& imageSize) const
{
    const QRect whole(QPoint(0, 0), imageSize);
    ETPhotoFunPage* own = page();
    if (!own)
        return whole;
    const int alignment = own->alignment();
    // A picture one pixel wide would be halved to width 0, so it is used whole.
    if (alignment == ALIGNUNKNOWN || imageSize.width() == 1)
        return whole;
    // Cover-like templates are made for one page: they are shown whole.
    if (ETTemplate* content = backgroundFor(1); content && (content->pageTypeMask() & 0x1F4F))
        return whole;
    // For a 4000 x 3000 picture and a known alignment other than ALIGNLEFT, orientation 1 gives
    // the half from x = 2000, sized 2000 x 3000, orientation 4 a square of 2000 x 2000 at the top
    // of that half, and orientation 2 the whole picture. Any other orientation gives a null
    // rectangle.
    const int halfWidth = imageSize.width() / 2;
    const QPoint topLeft = alignment == ALIGNLEFT ? QPoint(0, 0) : QPoint(halfWidth, 0);
    switch (own->pageGeometry().orientation) {
    case 2: return whole;
    case 4: return QRect(topLeft, QSize(halfWidth, halfWidth));
    case 1: return QRect(topLeft, QSize(halfWidth, imageSize.height()));
    default: return QRect();
    }
}

void ETPhotoFunBackground::setTemplate(ETTemplate* templ)
{
    if (!templ)
        return;
    ETLogger::instance()->log(QStringLiteral("ST: ") + templ->identifier());
    // Frames go under 1024 whatever type they report, and need no file; they return before the
    // refresh of the spread.
    if (dynamic_cast<ETTemplateFrame*>(templ)) {
        myTemplates.insert(1024, templ);
        emitContentChanged();
        return;
    }
    if (!templ->hasFile())
        return;
    // Has to come before the insert: a new template of type 1 or 2 would otherwise be removed
    // again at once. Each template taken out announces its own content change.
    if (!templ->product().isEmpty()) {
        removeTemplate(backgroundFor(2));
        removeTemplate(backgroundFor(1));
    }
    myTemplates.insert(templ->backgroundType(), templ);
    emitContentChanged();
    refreshSpreadBackgrounds();
}

// Does nothing for null or for a template that is not stored under its type, so callers may pass
// the result of backgroundFor() unchecked.
void ETPhotoFunBackground::removeTemplate(ETTemplate* templ)
{
    if (!templ || backgroundFor(templ->backgroundType()) != templ)
        return;
    myTemplates.remove(templ->backgroundType());
    if (myTemplates.contains(templ->backgroundType()))
        qWarning().noquote() << "ETPhotoFunBackground::removeTemplate() Template ist irgendwie immer noch drin";
    emitContentChanged();
}

void ETPhotoFunBackground::removeFrameNotFor(const ETProductType& type)
{
    // Like the converters' other steps this is no change of its own: no
    // notification, no undo step.
    const ETTemplate* frame = backgroundFor(1024);
    // A frame whose product list is empty counts as fitting every product and stays.
    if (frame && !frame->products().isEmpty() && !frame->products().contains(type))
        myTemplates.remove(1024);
}

bool ETPhotoFunBackground::hasLockedTemplate() const
{
    for (ETTemplate* templ : myTemplates) {
        if (templ && templ->isLocked())
            return true;
    }
    return false;
}

QList<ETTemplate*> ETPhotoFunBackground::templates() const
{
    return templatesOfType(-1);
}

QList<ETTemplate*> ETPhotoFunBackground::templatesOfType(int mask) const
{
    QList<ETTemplate*> result;
    for (auto it = myTemplates.cbegin(); it != myTemplates.cend(); ++it) {
        if (it.value() && (it.key() & mask))
            result.append(it.value());
    }
    return result;
}

ETMementoArea* ETPhotoFunBackground::createMemento()
{
    auto* memento = new ETMementoBackground(this, position(), page(), isResizable() ? 1 : 0, flags(), myTemplates);
    fillMemento(memento);
    return memento;
}

void ETPhotoFunBackground::setMemento(const ETMementoArea* memento)
{
    if (!memento)
        return;
    ETPhotoFunArea::setMemento(memento);
    const auto* backgroundMemento = dynamic_cast<const ETMementoBackground*>(memento);
    if (!backgroundMemento)
        return;
    // Replaces the whole map, so templates set after the memento was made disappear. A memento of
    // another kind restores the area part alone.
    myTemplates = backgroundMemento->templates();
    for (auto it = myTemplates.cbegin(); it != myTemplates.cend(); ++it) {
        if (!it.value())
            qWarning().noquote()
                << QStringLiteral("ETPhotoFunBackground::setMemento has key %1 but NULL value").arg(it.key());
    }
    emitContentChanged();
    refreshSpreadBackgrounds();
}

// One page's templates affect how its neighbours draw, because drawsPerPage() asks whether the
// spread shares a background. The hooks are called directly, with no content change announced here
// for the other pages.
void ETPhotoFunBackground::refreshSpreadBackgrounds()
{
    ETPhotoFunPage* own = page();
    if (!own)
        return;
    // Without a spread the page's own background is the whole spread.
    const QList<ETPhotoFunPage*> pages =
        own->buddies() ? QList<ETPhotoFunPage*>(own->buddies()->pages()) : QList<ETPhotoFunPage*>{own};
    for (ETPhotoFunPage* page : pages) {
        if (ETPhotoFunBackground* background = page ? page->background() : nullptr) {
            background->positionChangedHook();
            background->contentChangedHook();
        }
    }
}

int ETPhotoFunBackground::sideHolding(const ETTemplate* templ) const
{
    // The loop condition covers null; the lowest bit wins if a template is held on several.
    for (int bit = 1; templ && bit <= 1024; bit <<= 1) {
        if (backgroundFor(bit) == templ)
            return bit;
    }
    return 0;
}

void ETPhotoFunBackground::removeTemplatesOfType(int mask)
{
    // A separate list, because removeTemplate() changes the map.
    const QList<ETTemplate*> stored = templatesOfType(mask);
    for (ETTemplate* templ : stored)
        removeTemplate(templ);
}
