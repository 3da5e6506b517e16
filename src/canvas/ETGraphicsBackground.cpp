/*
 * Places a page's background in the scene and paints the fitting part of a template picture on it.
 * updateGeometry() reads size and place from the page and must run before the item covers any
 * area; paint() then gets a source rectangle from one of two static helpers and scales it to the
 * full page. Item coordinates are centred on the page, so painting and drop positions first shift
 * by half the size. Drops become a position on the page and go to the editor by kind of data.
 */
#include "ETGraphicsBackground.h"

#include "ETCanvasEditorAccess.h"
#include "ETDecorationClipart.h"
#include "ETDecorationRegistry.h"
#include "ETFotoBookPageBundle.h"
#include "ETImageList.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETProductType.h"
#include "ETRenderFlags.h"
#include "ETTemplate.h"
#include "ETTemplateList.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QPainter>

#include <cmath>

ETGraphicsBackground::ETGraphicsBackground(ETPhotoFunBackground* background, int kind, QGraphicsItem* parent)
    : QGraphicsItem(parent), myBackground(background), myKind(kind)
{
    // Pictures are dropped on the content background only.
    setAcceptDrops(kind == 1);
}

QRectF ETGraphicsBackground::boundingRect() const
{
    // The size stays -1 x -1 until updateGeometry() has found a page, and the item is empty until
    // then.
    if (!mySize.isValid())
        return QRectF();
    return QRectF(-mySize.width() / 2.0, -mySize.height() / 2.0, mySize.width(), mySize.height());
}

void ETGraphicsBackground::updateGeometry()
{
    ++myGeometryUpdates;
    // Has to come before mySize changes, because boundingRect() depends on it and the scene must
    // still see the old rectangle.
    prepareGeometryChange();
    // The background's own position names its page; the item sits on that page's full rectangle.
    ETPhotoFunPage* page = myBackground ? myBackground->page() : nullptr;
    if (!page)
        return;
    mySize = page->fullSize();
    const QPoint offset = page->buddies() ? page->buddies()->pageOffset(page) : QPoint(0, 0);
    // Page offset less bleed offset is the top left corner; half the size moves on to the centre,
    // where the item has its origin. Offset (2000, 0), bleed offset (30, 30) and size 2060 x 3060
    // give (1970, -30) + (1030, 1530) = (3000, 1500).
    setPos(QPointF(offset - page->pageGeometry().bleedOffset()) + QPointF(mySize.width() / 2.0, mySize.height() / 2.0));
    update();
}

QRect ETGraphicsBackground::singlePageSource(const QSize& picture, const QSize& page)
{
    // Also keeps the divisions below from dividing by zero.
    if (page.width() <= 0 || page.height() <= 0)
        return QRect();
    QSize crop;
    if (double(page.width()) / page.height() <= 1.0)
        crop = QSize(static_cast<int>(double(picture.height()) * page.width() / page.height()), picture.height());
    else
        crop = QSize(picture.width(), static_cast<int>(double(picture.width()) * page.height() / page.width()));
    // Centres the crop: a 4000 x 3000 picture on a 2000 x 3000 page gives a crop of 2000 x 3000
    // that starts at x = 2000 - 1000 = 1000.
    return QRect(QPoint(picture.width() / 2 - crop.width() / 2, picture.height() / 2 - crop.height() / 2), crop);
}

QRect ETGraphicsBackground::spreadSource(const QSize& picture, const QSize& target, const QSize& page,
                                         const QPoint& pageOffset, bool spread, bool ownPart)
{
    if (target.width() <= 0 || target.height() <= 0 || picture.height() <= 0)
        return QRect();
    QSize crop;
    // A picture narrower than the target keeps its full width and loses height; otherwise it keeps
    // its height and loses width. So the crop never reaches beyond the picture.
    if (double(picture.width()) / picture.height() < double(target.width()) / target.height())
        crop = QSize(picture.width(), static_cast<int>(double(picture.width()) * target.height() / target.width()));
    else
        crop = QSize(static_cast<int>(double(picture.height()) * target.width() / target.height()), picture.height());
    const QPoint cropTopLeft(picture.width() / 2 - crop.width() / 2, picture.height() / 2 - crop.height() / 2);
    // k is picture pixels per target unit. Picture 3000 x 1500, target 4000 x 3000 and page 2000 x
    // 3000 give a crop of 2000 x 1500 at x = 500, k = 0.5 and a source of 1000 x 1500. With its
    // own part, a page at offset 2000 starts at x = 500 + 1000 = 1500.
    const double k = double(crop.width()) / target.width();
    QRect source(cropTopLeft, QSize(static_cast<int>(std::lround(k * page.width())),
                                    static_cast<int>(std::lround(k * page.height()))));
    if (spread) {
        if (ownPart)
            source.translate(static_cast<int>(std::lround(k * pageOffset.x())),
                             static_cast<int>(std::lround(k * pageOffset.y())));
        else
            source.translate(static_cast<int>(crop.width() * 0.25), 0);
    }
    return source;
}

void ETGraphicsBackground::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    ETPhotoFunPage* page = myBackground ? myBackground->page() : nullptr;
    ETTemplate* templ = myBackground ? myBackground->backgroundFor(myKind) : nullptr;
    if (!page || !templ || !ETRenderFlags::has(flags, ETRenderFlags::Content)
        || ETRenderFlags::has(flags, ETRenderFlags::TextOnly))
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->save();
    const QRectF r = boundingRect();
    if (!ETRenderFlags::has(flags, ETRenderFlags::WithBleed)) {
        const ETPhotoFunMargins bleed = page->bleedMargins();
        // Set before the translation below, since r is still centred on the item's origin.
        // Intersecting keeps a clip the painter already has.
        painter->setClipRect(r.adjusted(bleed.left, bleed.top, -bleed.right, -bleed.bottom), Qt::IntersectClip);
    }
    painter->translate(-r.width() / 2, -r.height() / 2);
    const QImage picture = templ->image(static_cast<uint>(flags));
    if (picture.isNull()) {
        qWarning().noquote() << "ETGraphicsBackground::paintBackground konnte backgroundImage nicht laden.";
        // Balances the save() above, which the early return would otherwise leave open.
        painter->restore();
        return;
    }
    const QSize p = page->fullSize();
    QRect source;
    if (page->modelProductType().hasSinglePages()) {
        source = singlePageSource(picture.size(), p);
    } else {
        ETFotoBookPageBundle* bundle = page->buddies();
        const bool spread = templ->imageSize() == 1;
        // A spread picture is measured against the whole bundle; without a bundle it is fitted to
        // the page alone, with offset (0, 0).
        const QSize target = spread && bundle ? bundle->fullSize() : p;
        const bool differ = !templ->doNotCenter() && bundle && !bundle->sameBackground(myKind);
        // False only if the bundle reports differing backgrounds, the template permits centring
        // and centerDoublePage() is set. The page then shows the middle of the spread picture
        // instead of its own part.
        const bool ownPart = !differ || !templ->centerDoublePage();
        const QPoint offset = bundle ? bundle->pageOffsetWithBleed(page) : QPoint(0, 0);
        source = spreadSource(picture.size(), target, p, offset, spread, ownPart);
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, !ETRenderFlags::has(flags, ETRenderFlags::LowQuality));
    painter->drawImage(QRectF(QPointF(0, 0), QSizeF(p)), picture, QRectF(source));
    painter->restore();
    painter->restore();
}

ETPhotoFunPosition ETGraphicsBackground::positionAt(const QPointF& point) const
{
    // Moves from centred item coordinates to ones counted from the top left corner: on a 2000 x
    // 3000 page the point (0, 0) becomes (1000, 1500).
    const QPointF local = point + QPointF(mySize.width() / 2, mySize.height() / 2);
    const QPoint rounded(qRound(local.x()), qRound(local.y()));
    if (!myBackground)
        return ETPhotoFunPosition(nullptr, QRect(rounded, QSize(1, 1)), 0, 1);
    const ETPhotoFunPosition own = myBackground->position();
    const QRect rect = own.rect();
    QTransform turn;
    // Taken from a QRectF because QRect::center() yields whole numbers only.
    const QPointF centre = QRectF(rect).center();
    // QTransform applies the last call first: the point moves to the origin, turns there and moves
    // back, which is a turn about the centre.
    turn.translate(centre.x(), centre.y());
    turn.rotate(own.rotation());
    turn.translate(-centre.x(), -centre.y());
    const QPoint placed = turn.map(QPointF(rounded + rect.topLeft())).toPoint();
    return ETPhotoFunPosition(myBackground->page(), QRect(placed, QSize(1, 1)), 0, 1);
}

void ETGraphicsBackground::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    const Qt::DropAction action = event->dropAction();
    // A refused drag is ignored, so the scene can offer it to other items under the pointer.
    if (action != Qt::IgnoreAction && action != Qt::LinkAction && !editor->swapSourceArea()
        && editor->canDropOnPage(positionAt(event->pos()), event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void ETGraphicsBackground::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    const QMimeData* data = event->mimeData();
    const ETPhotoFunPosition position = positionAt(event->pos());
    // A picture dragged out of the program's own view is no picture drop here.
    QWidget* ownView = scene() && !scene()->views().isEmpty() ? scene()->views().first() : nullptr;
    // The source can be a child of the view, such as its viewport, so ancestors are tested as
    // well.
    const bool fromOwnView =
        ownView && event->source() && (event->source() == ownView || ownView->isAncestorOf(event->source()));
    // The order decides when data fits several kinds: pictures come before templates, templates
    // before cliparts. A picture from the program's own view skips this branch but can still match
    // a later one.
    if (ETImageList::canDecodeMimeData(data) && !fromOwnView) {
        editor->dropImagesOnPage(position, ETImageList(data));
    } else if (ETTemplateList::canDecode(data)) {
        editor->dropTemplatesOnPage(position, ETTemplateList::fromMimeData(data));
    } else if (auto* clipart = dynamic_cast<ETDecorationClipart*>(ETAbstractDecoration::decodeClipartOrFading(
                   ETDecorationRegistry::instance()->cliparts(), data))) {
        editor->dropClipartOnPage(position, clipart);
    } else {
        return;
    }
    // Reported as a copy whatever was proposed, so a source that removes its data after a move
    // keeps it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
