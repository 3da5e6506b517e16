/*
 * Keeps a photo background's rectangle derived instead of stored: the parent page's spread and the
 * covered part decide it, and position() works it out afresh on each call. The constructors,
 * setPosition() and setMemento() put their geometry through that one method, so a page or spread
 * of changed size needs just a new call. The covered part is settled before position() runs,
 * because it selects the page that carries the rectangle.
 */
#include "ETPhotoFunImageBackground.h"

#include "ETFotoBookPageBundle.h"
#include "ETMementoImageBackground.h"
#include "ETPhotoFunPage.h"

#include <QDebug>

namespace {

ETPhotoFunBackgroundPosition backgroundPositionForAlignment(int alignment, bool wholeSpread)
{
    if (wholeSpread)
        return BUNDLE;
    switch (alignment) {
    case ALIGNLEFT:
    case ALIGNTOP: return LEFT_OR_TOP;
    case ALIGNRIGHT:
    case ALIGNBOTTOM: return RIGHT_OR_BOTTOM;
    // A spine, a middle page and a page outside any spread take the whole spread.
    default: return BUNDLE;
    }
}

// Turns a number from a project file or memento into a covered part; a number outside the known
// ones falls back to the whole spread, as BUNDLE itself does.
ETPhotoFunBackgroundPosition knownBackgroundPosition(int value)
{
    switch (value) {
    case LEFT_OR_TOP:
    case CENTER_OR_SPINE:
    case RIGHT_OR_BOTTOM: return static_cast<ETPhotoFunBackgroundPosition>(value);
    default: return BUNDLE;
    }
}

// The pages of the page's spread; the page alone when it is in none.
ETPhotoFunPageList spreadPagesOf(ETPhotoFunPage* page)
{
    if (!page)
        return ETPhotoFunPageList();
    if (ETFotoBookPageBundle* bundle = page->buddies())
        return bundle->pages();
    ETPhotoFunPageList alone;
    alone.append(page);
    return alone;
}

ETPhotoFunPage* middleOfSpread(const ETPhotoFunPageList& pages)
{
    // In a spread of three pages index 1 is the middle; one of two pages, or a page alone, has
    // none, and callers must handle the null.
    return pages.size() == 3 ? pages.at(1) : nullptr;
}

} // namespace

// The type of the second argument picks the constructor: a bool derives the part from the page's
// alignment, an int is taken as the part itself.
ETPhotoFunImageBackground::ETPhotoFunImageBackground(ETPhotoFunPage* page, bool wholeSpread, int useABK)
    : ETPhotoFunImageAbstract(ETPhotoFunPosition(page), useABK, 0)
    , myBackgroundPosition(backgroundPositionForAlignment(page ? page->alignment() : ALIGNUNKNOWN, wholeSpread))
    , myParentPage(page)
{
    placeOnPage();
}

ETPhotoFunImageBackground::ETPhotoFunImageBackground(ETPhotoFunPage* page, int backgroundPosition, int useABK)
    : ETPhotoFunImageAbstract(ETPhotoFunPosition(page), useABK, 0)
    , myBackgroundPosition(knownBackgroundPosition(backgroundPosition))
    , myParentPage(page)
{
    placeOnPage();
}

// Runs in the constructor bodies, once part and parent page are set; the base constructor could be
// given only the plain page position.
void ETPhotoFunImageBackground::placeOnPage()
{
    myPosition = position();
    ETPhotoFunImageAbstract::positionChangedHook();
}

// The result may belong to another page than parentPage(): RIGHT_OR_BOTTOM sits on the spread's
// last page, BUNDLE on its first. Without a parent page, or without a middle page for
// CENTER_OR_SPINE, it is a default position.
ETPhotoFunPosition ETPhotoFunImageBackground::position() const
{
    if (!myParentPage) {
        qWarning().noquote()
            << QStringLiteral(" Fehler ETPhotoFunImageBackground::position(), konnte keine parentPage finden. ");
        return ETPhotoFunPosition();
    }
    const ETPhotoFunPageList pages = spreadPagesOf(myParentPage);
    ETPhotoFunPage* placed = nullptr;
    QSize size;
    switch (myBackgroundPosition) {
    case LEFT_OR_TOP: placed = pages.first(); break;
    case RIGHT_OR_BOTTOM: placed = pages.last(); break;
    case CENTER_OR_SPINE:
        placed = middleOfSpread(pages);
        if (!placed) {
            qWarning().noquote() << QStringLiteral(
                " Fehler ETPhotoFunImageBackground::position(), konnte keine parentPage finden. ");
            return ETPhotoFunPosition();
        }
        break;
    default: placed = pages.first(); break;
    }
    if (myBackgroundPosition == BUNDLE) {
        // The whole spread with the bleed on every side, from the first page's bleed on.
        ETFotoBookPageBundle* bundle = myParentPage->buddies();
        size = bundle ? bundle->outerSize() : placed->fullSize();
    } else {
        size = placed->fullSize();
    }
    const ETPhotoFunMargins bleed = placed->bleedMargins();
    // Coordinates count from the placed page's corner inside the bleed: with bleeds of 30 left and
    // 20 top the rectangle starts at (-30, -20), while its size stays whole.
    return ETPhotoFunPosition(placed, QRect(QPoint(-bleed.left, -bleed.top), size), 0, 1);
}

void ETPhotoFunImageBackground::setPosition(const ETPhotoFunPosition&, const QSize& oldSize)
{
    resizeFrame(position(), oldSize);
}

bool ETPhotoFunImageBackground::intersects(ETPhotoFunPage* page) const
{
    if (!page) {
        qWarning().noquote()
            << QStringLiteral("ETPhotoFunImageBackground::intersects(NULL) has been called. that might be an error.");
    }
    const ETPhotoFunPageList pages = spreadPagesOf(myParentPage);
    if (pages.isEmpty())
        return false;
    switch (myBackgroundPosition) {
    case LEFT_OR_TOP: return page == pages.first();
    case RIGHT_OR_BOTTOM: return page == pages.last();
    // The null test matters here: a spread without a middle page gives null, which would otherwise
    // equal a null page.
    case CENTER_OR_SPINE: return page && page == middleOfSpread(pages);
    case BUNDLE: return page && pages.contains(page);
    default:
        qWarning().noquote()
            << QStringLiteral(
                   "ETPhotoFunImageBackground::intersects(pageNumber=%1) contains no valid myBackgroundPosition=%2. "
                   "*strange*")
                   .arg(page ? page->numberInBook() : 0)
                   .arg(int(myBackgroundPosition));
        return false;
    }
}

ETMementoArea* ETPhotoFunImageBackground::createMemento()
{
    auto* memento = new ETMementoImageBackground(this, position(), page(), isChangeable() ? 1 : 0, image(),
                                                 photoTopLeft(), photoScale(), useABK() ? 1 : 0,
                                                 myBackgroundPosition, fading());
    // Empty while a photo shows, so a memento carries either a photo or a missing path, not both.
    memento->setMissingPicture(missingPicture());
    fillMemento(memento);
    return memento;
}

void ETPhotoFunImageBackground::setMemento(const ETMementoArea* memento)
{
    const auto* saved = dynamic_cast<const ETMementoImageBackground*>(memento);
    // The memento carries no flags: the area keeps its own.
    const int ownFlags = flags();
    ETPhotoFunArea::setMemento(memento);
    setFlags(ownFlags);
    if (!saved)
        return;
    // Photo first, then crop: setImage() leaves the crop as it was, and restoreCrop() then writes
    // the saved one.
    setImage(saved->image());
    restoreCrop(saved->topLeft(), saved->zoom(), saved->useABK());
    myBackgroundPosition = knownBackgroundPosition(saved->backgroundPosition());
    // Needs the part restored just above; computed earlier, the rectangle would be that of the
    // part before the undo.
    myPosition = position();
    setFading(saved->fading());
    // Comes after setImage(), as only a frame without a photo can stand for a missing file.
    if (!saved->image())
        setMissingPicture(saved->missingPicture());
}
