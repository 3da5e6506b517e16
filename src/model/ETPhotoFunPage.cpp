/*
 * Holds one page of a photo document: its background templates, its areas and its canvas
 * decorations, and decides what may be put on it. Changes take two roads: setTemplate and
 * setImageBackground work through the direct steps, while the step methods issue smaller steps to
 * the ETDocumentSteps they are given. Pages of a spread share a bundle, and an area may lie in
 * another page's list, so lookups and stacking go across the bundle. Adding, removing, moving and
 * refilling areas all end in the record methods, which send signals or gather them while signals
 * are held back.
 */
#include "ETPhotoFunPage.h"

#include "ETCanvasMaker.h"
#include "ETDocumentDirectSteps.h"
#include "ETDocumentSteps.h"
#include "ETFotoBookPageBundle.h"
#include "ETImageList.h"
#include "ETMementoArea.h"
#include "ETMementoPage.h"
#include "ETPhotoFunAbstractTextArea.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurrounding.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"
#include "ETTemplateList.h"
#include "ETTemplateLookup.h"
#include "ETTheme.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Initialising this constant registers the type with Qt's meta-type system when the program loads,
// so queued signals can carry it.
const int RegisteredProperties = qRegisterMetaType<ETPhotoFunPagePropertiesPage>();

// Background types a layout may come with without being refused by a locked page.
constexpr int LayoutBackgroundTypes = 1 | 2 | 4 | 16 | 32 | 64 | 128 | 256 | 512;

// Page numbers and spine texts stay whatever layout comes.
bool pageStaysInAnyLayout(ETPhotoFunArea* area)
{
    // ETPhotoFunText is tried first because it also knows page numbers; any other text area can
    // stay only as a spine text. A null area fails both casts and gives false.
    if (auto* text = dynamic_cast<ETPhotoFunText*>(area))
        return text->isPageNumber() || text->isSpineText();
    auto* textArea = dynamic_cast<ETPhotoFunAbstractTextArea*>(area);
    return textArea && textArea->isSpineText();
}

// One template of "Templates setzen" over the pages of its strategy from the
// start page on, then its chain: a joined successor onto the same page, any
// other onto the next page. A chain that comes back to a template already
// placed on that page ends there.
int pagePlaceTemplate(ETDocumentSteps& steps, ETPhotoFunPageListModel* pages, ETTemplate* templ,
                      ETPhotoFunPage* start, int strategyWanted, int flags,
                      QSet<QPair<ETPhotoFunPage*, ETTemplate*>>& placed)
{
    // A missing template or page is no failure, the chain simply has nothing more to place.
    if (!templ || !start)
        return 1;
    // The key is page and template together, since one template may rightly return on a later
    // page. Two joined templates that name each other end when the first comes round again on the
    // same page; an unjoined pair runs on until there is no next page.
    if (placed.contains({start, templ}))
        return 1;
    placed.insert({start, templ});
    const int strategy = pages->effectiveStrategy(strategyWanted, templ, start);
    // Logs an unknown strategy and answers this page alone.
    const QPair<ETPhotoFunPage*, ETPhotoFunPage*> range = pages->pageRangeForStrategy(strategy, start);
    steps.setTemplateForAllNormalPages(pages->model(), templ, strategy);
    bool ok = true;
    const int first = pages->indexOf(range.first);
    const int last = pages->indexOf(range.second);
    // A negative first index ends the loop at once, so a range that is not in the list places
    // nothing.
    for (int i = first; first >= 0 && i <= last; ++i) {
        ETPhotoFunPage* page = pages->page(i);
        if (!page || ETPhotoFunPageListModel::strategyExcludes(strategy, pages->alignmentOf(page)))
            continue;
        if (!steps.setTemplates(page, {templ}, flags))
            ok = false;
    }
    ETTemplate* next = templ->nextTemplate();
    if (!next)
        return ok ? 1 : 0;
    // The other pages of the range have been tried by now, but a failure on one of them keeps the
    // rest of the chain from being placed.
    if (!ok)
        return 0;
    if (templ->isJoined())
        return pagePlaceTemplate(steps, pages, next, start, strategyWanted, flags, placed);
    // The chain goes on from the start page's neighbour, not from the end of the range just
    // filled. Running out of pages counts as success.
    ETPhotoFunPage* following = pages->nextPage(start);
    if (!following)
        return 1;
    return pagePlaceTemplate(steps, pages, next, following, strategyWanted, flags, placed);
}

} // namespace

ETPhotoFunPage::ETPhotoFunPage(ETPhotoFunPageListModel* model, ETPhotoFunPageType type)
    : myModel(model), myProperties(this), myType(type)
{
    Q_UNUSED(RegisteredProperties);
    myBackground = new ETPhotoFunBackground(this);
}

ETPhotoFunPage::~ETPhotoFunPage()
{
    // The bundle must drop its pointer to this page while the page still exists.
    if (myBundle)
        myBundle->forgetPage(this);
    // Cut first, so that an area being deleted cannot signal a page that is half destroyed. The
    // list is emptied before the deletion for the same reason, and duplicates are dropped because
    // an area listed twice would be deleted twice.
    for (ETPhotoFunArea* area : myAreas)
        disconnectArea(area);
    // The areas delete their own canvas items.
    ETPhotoFunAreaList owned = myAreas.withoutDuplicates();
    myAreas.clear();
    owned.deleteAll();
    delete myBackground;
    myBackground = nullptr;
    delete myGridItem;
    delete mySurroundingItem;
}

void ETPhotoFunPage::clear()
{
    ETDocumentDirectSteps::access()->removeAreas(this, ALLAREATYPES, 4, true);
    ETDocumentDirectSteps::access()->removeContent(this, 501);
}

ETPhotoFunPageGeometry ETPhotoFunPage::pageGeometry() const
{
    // The list's lookups take a non-const page, hence the cast here and in the getters below.
    // Without a list each of them answers with a fixed default.
    return myModel ? myModel->pageGeometry(const_cast<ETPhotoFunPage*>(this)) : ETPhotoFunPageGeometry();
}

bool ETPhotoFunPage::canDrop(const QMimeData* data, const ETPhotoFunAreaList& areas) const
{
    // Pictures are tested first, so data that can be read both ways is judged as pictures and
    // never as templates.
    if (ETImageList::canDecodeMimeData(data))
        return acceptsContent(areas);
    if (ETTemplateList::canDecode(data))
        return canApplyTemplates(ETTemplateList::fromMimeData(data));
    return false;
}

bool ETPhotoFunPage::canApplyTemplates(const ETTemplateList& templates) const
{
    // An empty list passes, as there is no template to refuse.
    return std::all_of(templates.cbegin(), templates.cend(),
                       [this](ETTemplate* templ) { return canApplyTemplate(templ, false); });
}

bool ETPhotoFunPage::canApplyTemplate(ETTemplate* templ, bool exactOnly) const
{
    if (!templ)
        return false;
    // exactOnly matters for category 1 alone. A category not listed here is taken as long as the
    // template names a product.
    switch (templ->category()) {
    case 2:
    case 3: return acceptsTemplate(templ);
    case 1: return canApplyLayout(templ, exactOnly);
    case 5: return acceptsCalendarTemplate(templ);
    default: return !templ->product().isEmpty();
    }
}

bool ETPhotoFunPage::takesAnyContent() const
{
    // 500 is 4 + 16 + 32 + 64 + 128 + 256: a template stored under one of these types stops the
    // page from taking just any content, while types 1, 2 and 8 do not.
    return myProperties.takesAnyContent() && !hasBackground(500);
}

bool ETPhotoFunPage::canApplyLayout(ETTemplate* templ, bool exactOnly) const
{
    if (!templ)
        return false;
    // On a page with a locked template a layout needs at least one type bit of the mask, which
    // leaves out 8. Type 8 alone gives 0 and is refused, type 4 goes on to the check of the
    // properties.
    if (!(templ->backgroundType() & LayoutBackgroundTypes) && hasLockedTemplate())
        return false;
    return myProperties.acceptsLayout(templ, exactOnly);
}

bool ETPhotoFunPage::canTakeAreas(const ETPhotoFunAreaList& a, const ETPhotoFunAreaList& b) const
{
    // A locked template allows only a one-for-one exchange by photos: two areas for two photos
    // pass this test, two for three do not, nor does a text among the new ones.
    if (hasLockedTemplate()) {
        if (a.size() != b.size() || b.filterByType(IMAGEAREA).size() != b.size())
            return false;
    }
    if (a.isEmpty())
        return false;
    return myProperties.acceptsContent(b);
}

ETPhotoFunAreaList ETPhotoFunPage::areasOnPage(uint relationMask) const
{
    // An area that reaches across the spread is listed by one page but can cover another. So the
    // lists of all pages in the bundle are searched, and an area counts if its relation to this
    // page shares a bit with the mask.
    ETPhotoFunAreaList result;
    const ETPhotoFunPosition whole(const_cast<ETPhotoFunPage*>(this));
    const QList<ETPhotoFunPage*> pages =
        myBundle ? QList<ETPhotoFunPage*>(myBundle->pages()) : QList<ETPhotoFunPage*>{const_cast<ETPhotoFunPage*>(this)};
    for (ETPhotoFunPage* page : pages) {
        for (ETPhotoFunArea* area : page->areas().filterByType(ALLAREATYPES)) {
            if (area->position().intersects(whole) & relationMask)
                result.append(area);
        }
    }
    return result;
}

// Null does not mean failure: it is also the answer for a template that was set but brought no
// areas, either for want of a layout or because of flag 64. Otherwise the first area of the page
// is returned.
ETPhotoFunArea* ETPhotoFunPage::setTemplate(ETTemplate* templ, int flags)
{
    // Flag 16 lets a template onto a locked page; stepSetTemplate and canTakeTemplate follow the
    // same rule.
    if (!templ || (myLocked && !(flags & 16)))
        return nullptr;
    ETEditorAccess* undo = ETDocumentDirectSteps::access();
    // 0x1F4 is 500, the same set of background types that hasBackground(500) asks for.
    const bool content = (templ->backgroundType() & 0x1F4) != 0;
    ETTemplate* root = templ->rootTemplate();
    const auto removeBackgrounds = [this, undo](const std::function<bool(ETTemplate*)>& leaves) {
        // The templates come as a list of their own, so removing content here does not disturb the
        // loop.
        for (ETTemplate* stored : backgroundTemplates()) {
            if (leaves(stored))
                undo->removeContent(this, stored->backgroundType());
        }
    };
    // Templates with the same root stay: the parts of a joined group are set one after another,
    // and each would otherwise throw out the part before it.
    if (content)
        removeBackgrounds([root](ETTemplate* stored) { return stored->rootTemplate() != root; });
    // Category 2 replaces everything, its own group included. All removals come before the new
    // template is stored, or it would be removed with the rest.
    if (templ->category() == 2)
        removeBackgrounds([](ETTemplate*) { return true; });
    if (templ->hasLayout())
        removeBackgrounds([root](ETTemplate* stored) { return stored->rootTemplate() != root; });
    undo->setBackgroundTemplate(myBackground, templ);
    // A template with a file takes the place of a picture background, unless flag 4 keeps the
    // picture or the template is of type 2.
    if (templ->hasFile() && !(flags & 4) && templ->backgroundType() != 2)
        undo->removeAreas(this, IMAGEBACKGROUNDAREA, 23, true);
    // Every area that lies on the page goes (relation 23, as the undo
    // manager's own template step): relation 1 alone would keep the areas
    // inside the page under a page that is replaced as a whole.
    if (content && !templ->joinedGroupHasLayout() && !(flags & 32))
        undo->removeAreas(this, ALLAREATYPES, 23, false);
    // With no layout step to follow, the page has to announce the change itself before leaving.
    if (!templ->hasLayout() || (flags & 64)) {
        emitChanged();
        return nullptr;
    }
    // 507 is 511 without bit 4, so text areas are left out, but only when flag 2 asks for it and
    // the template is not a content template.
    const uint mask = ((flags & 2) && !content) ? 507 : 511;
    const ETPhotoFunAreaList created = templ->createAreasForPage(this);
    const ETPhotoFunAreaList taken = created.filterByType(mask);
    for (ETPhotoFunArea* area : created) {
        // The areas left out were never handed to anyone.
        if (!taken.contains(area))
            delete area;
    }
    // Kept texts stay on the page; a content template brings its own.
    undo->setLayout(this, taken, mask == 507 ? flags : (flags & ~2));
    // Levels are compared across the whole spread, so they are renumbered across it too. The list
    // is a copy, yet it holds the areas' pointers and thus reaches the real areas.
    ETPhotoFunAreaList stacked = myBundle ? myBundle->areas(ALLAREATYPES, 3) : myAreas;
    stacked.normalizeZPositions();
    emitChanged();
    return myAreas.isEmpty() ? nullptr : myAreas.first();
}

// Asks whether all the templates could be set here, without changing anything; one refusal refuses
// the list. On a cover, a template with neither file nor layout passes once its alignment fits.
bool ETPhotoFunPage::canApplyTemplateList(const ETTemplateList& templates, int flags) const
{
    for (ETTemplate* templ : templates) {
        if (!templ || !myProperties.appliesTo(templ->align()))
            return false;
        if (isCover()) {
            if (templ->hasFile()) {
                if (!acceptsTemplate(templ))
                    return false;
                if (isCalendarCover())
                    continue;
                // stepSetTemplates puts a cover's file template on the pages of the whole spread,
                // so each page but the spine must be able to take it. A calendar cover is content
                // with the check of this page above.
                const ETPhotoFunPageList pages =
                    myBundle ? myBundle->pages() : ETPhotoFunPageList{const_cast<ETPhotoFunPage*>(this)};
                for (ETPhotoFunPage* page : pages) {
                    if (!page->isSpine() && !page->canTakeTemplate(templ, flags))
                        return false;
                }
            } else if (templ->hasLayout() && !canApplyLayout(templ, true)) {
                return false;
            }
        } else if (!canApplyTemplate(templ, true)) {
            return false;
        }
    }
    return true;
}

bool ETPhotoFunPage::canTakeTemplate(ETTemplate* templ, int flags) const
{
    if (myLocked && !(flags & 16))
        return false;
    if (!acceptsTemplate(templ))
        return false;
    if (!templ->hasLayout())
        return true;
    return canApplyLayout(templ, false);
}

ETPhotoFunArea* ETPhotoFunPage::imageBackgroundFromArea(ETPhotoFunImage* area, bool wholeSpread)
{
    if (!area || !area->image())
        return nullptr;
    // Brings the angle into 0 to 359, also for negative ones down to -720: -90 becomes 630 and
    // then 270.
    const int r = (area->rotation() + 720) % 360;
    ETImage* picture = area->image();
    int turns = 0;
    // The background lies straight, so a tilted photo is turned by whole quarters: 75 to 134
    // degrees give 1, 135 to 225 give 2, 226 to 285 give -1. A photo at 10 degrees is used
    // unturned.
    if (r >= 75 && r <= 285)
        turns = r <= 134 ? 1 : (r <= 225 ? 2 : -1);
    if (turns != 0) {
        picture = ETPhotoFunImageAbstract::turnedImage(picture, turns);
        // Leaving here, before anything is removed, keeps the present background when the picture
        // cannot be turned.
        if (!picture)
            return nullptr;
    }
    return setImageBackground(picture, wholeSpread, area->useABK());
}

ETPhotoFunArea* ETPhotoFunPage::setImageBackground(ETImage* image, bool wholeSpread, bool useABK)
{
    ETEditorAccess* undo = ETDocumentDirectSteps::access();
    undo->removeAreas(this, IMAGEBACKGROUNDAREA, 23, true);
    // A background over the whole spread would meet those of the partner pages, so theirs go as
    // well.
    if (wholeSpread && myBundle) {
        for (ETPhotoFunPage* page : myBundle->pages()) {
            if (page != this)
                undo->removeAreas(page, IMAGEBACKGROUNDAREA, 23, true);
        }
    }
    auto* background = new ETPhotoFunImageBackground(this, wholeSpread, useABK ? 1 : 0);
    // Added without a level of its own, then sorted in by the renumbering. The page now owns the
    // area, and its signals are connected before the picture is set.
    addArea(background, false);
    myAreas.normalizeZPositions();
    undo->setETImage(background, image);
    return background;
}

int ETPhotoFunPage::stepRemoveAreas(ETDocumentSteps& steps, int typeMask, int relationMask, int force)
{
    const ETPhotoFunAreaList candidates =
        areasOnPage(static_cast<uint>(relationMask)).filterByType(static_cast<uint>(typeMask));
    for (ETPhotoFunArea* candidate : candidates) {
        auto* textArea = dynamic_cast<ETPhotoFunAbstractTextArea*>(candidate);
        // Spine texts survive unless the caller forces the removal. Page numbers have no such
        // protection here.
        if (!force && textArea && textArea->isSpineText())
            continue;
        // The area lies in the list of one page of its spread: each page
        // takes it off (the others change nothing).
        ETPhotoFunPage* page = candidate->page();
        if (!page)
            continue;
        const ETPhotoFunPageList pages = page->buddies() ? page->buddies()->pages() : ETPhotoFunPageList{page};
        for (ETPhotoFunPage* owner : pages)
            steps.takeAreaOff(owner, candidate);
    }
    return 1;
}

// For each type in the mask, finds the template stored here and removes its whole chain, including
// the parts on earlier and later pages. The result is 1 even if there was nothing to remove.
int ETPhotoFunPage::stepRemoveContent(ETDocumentSteps& steps, int sideMaskWanted)
{
    if (!myBackground)
        return 1;
    // A page outside a page list (one being prepared) has no neighbours and
    // is being filled by its caller: only its own templates go, the chains
    // end at it and its areas stay.
    ETPhotoFunPageListModel* pages = myModel;
    const bool listed = pages && pages->contains(this);
    const auto previousOf = [pages, listed](ETPhotoFunPage* page) {
        return listed && pages->hasPreviousPage(page) ? pages->previousPage(page) : nullptr;
    };
    const auto nextOf = [pages, listed](ETPhotoFunPage* page) { return listed ? pages->nextPage(page) : nullptr; };
    const auto sideMask = static_cast<unsigned int>(sideMaskWanted);
    // Walks the single bits of the mask: 20 asks for types 4 and 16. The type is unsigned so that
    // a mask with the top bit set still ends, when the bit is shifted out and side becomes 0.
    for (unsigned int side = 1; side != 0 && side <= sideMask; side <<= 1) {
        if (!(sideMask & side))
            continue;
        ETTemplate* templ = myBackground->backgroundFor(static_cast<int>(side));
        if (!templ)
            continue;
        // Back to the chain's first template and its page. Chains come from
        // files, so a template met twice ends the walk (a cycle must not hang
        // the editor); a joined predecessor shares the page.
        ETPhotoFunPage* page = this;
        QSet<ETTemplate*> visited{templ};
        while (ETTemplate* previous = templ->previousTemplate()) {
            if (visited.contains(previous))
                break;
            // Joined means that the successor shares the page, so only an unjoined predecessor
            // lies one page back. If there is no such page, the walk stops and the removal starts
            // from the template reached so far.
            if (!previous->isJoined()) {
                ETPhotoFunPage* before = previousOf(page);
                if (!before)
                    break;
                page = before;
            }
            visited.insert(previous);
            templ = previous;
        }
        // Forward along the chain, removing each template from its page.
        QSet<ETTemplate*> removed;
        // Example: A is joined to B, and C follows B. Started from B on page 5, the walk goes back
        // to A on page 5, then removes A and B there and C from page 6. The loop also ends when
        // the pages run out or a template comes round again.
        while (templ && page && !removed.contains(templ)) {
            removed.insert(templ);
            steps.removeBackgroundTemplate(page->background(), templ);
            // Areas go only with a group that brought a layout; a plain background leaves the
            // photos alone. The 0 spares spine texts.
            if (listed && templ->joinedGroupHasLayout())
                steps.removeAreas(page, ALLAREATYPES, 23, 0);
            ETTemplate* next = templ->nextTemplate();
            if (next && !templ->isJoined())
                page = nextOf(page);
            templ = next;
        }
    }
    return 1;
}

// The counterpart of setTemplate for a running sequence of steps: 0 when the template is missing
// or the page is locked, 1 once the steps are issued. It checks neither category nor format, which
// stepSetTemplates does before calling it.
int ETPhotoFunPage::stepSetTemplate(ETDocumentSteps& steps, ETTemplate* templ, int flags)
{
    if (!templ || (locked() && !(flags & 16)))
        return 0;
    const bool pageTemplate = (templ->backgroundType() & 500) != 0;
    ETTemplate* root = templ->rootTemplate();
    const auto removeOtherGroups = [this, &steps, root]() {
        for (ETTemplate* stored : backgroundTemplates()) {
            if (stored->rootTemplate() != root)
                steps.removeContent(this, stored->backgroundType());
        }
    };
    // Other groups go before the new template is stored; members of the template's own group stay
    // beside it.
    if (pageTemplate)
        removeOtherGroups();
    if (templ->category() == 2) {
        for (ETTemplate* stored : backgroundTemplates())
            steps.removeContent(this, stored->backgroundType());
    }
    if (templ->hasLayout() && pageTemplate)
        removeOtherGroups();
    steps.setBackgroundTemplate(myBackground, templ);
    if (templ->hasFile() && !(flags & 4) && templ->backgroundType() != 2)
        steps.removeAreas(this, IMAGEBACKGROUNDAREA, 23, 1);
    // A page template without any layout in its group leaves an empty page behind, unless flag 32
    // keeps the areas.
    if (pageTemplate && !templ->joinedGroupHasLayout() && !(flags & 32))
        steps.removeAreas(this, ALLAREATYPES, 23, 0);
    if (templ->hasLayout() && !(flags & 64)) {
        const uint mask = ((flags & 2) && !pageTemplate) ? 507 : 511;
        const ETPhotoFunAreaList created = templ->createAreasForPage(this);
        const ETPhotoFunAreaList taken = created.filterByType(mask);
        for (ETPhotoFunArea* area : created) {
            // The areas left out were never handed to anyone.
            if (!taken.contains(area))
                delete area;
        }
        // Flag 2 is passed on: the layout step keeps the old texts if there is no text among the
        // areas taken.
        steps.setLayout(this, taken, flags);
    }
    return 1;
}

// Unsuitable templates are skipped, not treated as an error. The result is 1 if at least one was
// placed, so an empty list gives 0.
int ETPhotoFunPage::stepSetTemplates(ETDocumentSteps& steps, const QList<ETTemplate*>& wanted, int flags)
{
    QList<ETTemplate*> templates = wanted;
    templates.removeAll(nullptr);
    int result = 0;
    for (ETTemplate* templ : templates) {
        if (!isCover()) {
            if (canApplyTemplate(templ, true)) {
                steps.setTemplate(this, templ, flags);
                result = 1;
            }
            continue;
        }
        if (templ->hasFile() && acceptsTemplate(templ)) {
            // On a cover a file template goes to the whole spread apart from pages of type 512,
            // whichever of its pages was asked.
            const ETPhotoFunPageList spread = myBundle ? myBundle->pages() : ETPhotoFunPageList{this};
            for (ETPhotoFunPage* page : spread) {
                if (!page->isOfType(512))
                    steps.setTemplate(page, templ, flags);
            }
            result = 1;
            // The first page of type 8192 in the document is set to the template "Weiß" along with
            // the cover; if the lookup does not find it, that page stays as it is.
            for (int i = 0; myModel && i < myModel->count(); ++i) {
                ETPhotoFunPage* page = myModel->page(i);
                if (page && page->isOfType(8192)) {
                    if (ETTemplate* white =
                            ETTemplateLookup::instance()->templateByIdentifier(QStringLiteral("Weiß")))
                        steps.setTemplate(page, white, flags);
                    break;
                }
            }
        } else if (templ->hasLayout() && canApplyLayout(templ, true)) {
            steps.setTemplate(this, templ, flags);
            result = 1;
        }
    }
    return result;
}

int ETPhotoFunPage::stepSetPageTemplates(ETDocumentSteps& steps, const QList<ETTemplate*>& wanted,
                                         int insertionStrategy, int flags)
{
    if (!myModel || !myModel->model())
        return 0;
    QList<ETTemplate*> templates = wanted;
    templates.removeAll(nullptr);
    int result = 1;
    for (ETTemplate* templ : templates) {
        // A fresh set for each wanted template: it guards against cycles within one chain, not
        // against two chains sharing a template. A failed chain makes the result 0, but the
        // remaining ones are still placed.
        QSet<QPair<ETPhotoFunPage*, ETTemplate*>> placed;
        if (!pagePlaceTemplate(steps, myModel, templ, this, insertionStrategy, flags, placed))
            result = 0;
    }
    return result;
}

// Expects an angle from 0 to 359 and gives quarter turns: 75 gives 0, 76 to 134 give 1, 135 to 225
// give 2, 226 to 284 give -1, and 285 gives 0 again. The outer limits lie one degree further in
// than those of imageBackgroundFromArea.
int ETPhotoFunPage::layoutDonorTurns(int degrees)
{
    if (degrees < 76 || degrees > 284)
        return 0;
    if (degrees <= 134)
        return 1;
    if (degrees >= 226)
        return -1;
    return 2;
}

ETPhotoFunAreaList ETPhotoFunPage::areasLeavingForLayout(bool layoutHasTexts, int flags) const
{
    // 23 is 31 without bit 8, so flag 128 spares the areas of that kind.
    uint oldKinds = (flags & 128) ? 23 : 31;
    // A layout whose texts were left out (flag 2) has no place for the old
    // texts: they stay on the page instead of being lost.
    if ((flags & 2) && !layoutHasTexts)
        oldKinds &= ~uint(TEXTAREA);
    ETPhotoFunAreaList leaving;
    // Relation 30 has every bit of 31 but the lowest: an area related to the page by bit 1 alone
    // is not touched.
    for (ETPhotoFunArea* area : areasOnPage(30).filterByType(oldKinds)) {
        if (!pageStaysInAnyLayout(area))
            leaving.append(area);
    }
    return leaving;
}

// Foretells, without changing anything, whether stepSetLayout would find no place for some
// content. Each place is used up once: with two filled photos leaving and new places for one photo
// and one text, the second photo finds none and the answer is true.
bool ETPhotoFunPage::layoutLeavesContentOut(const QList<int>& newAreaTypes, int flags) const
{
    const bool texts = newAreaTypes.contains(int(TEXTAREA));
    QList<int> places = newAreaTypes;
    for (ETPhotoFunArea* donor : areasLeavingForLayout(texts, flags).filterByContent(2)) {
        if (!places.removeOne(int(donor->areaType())))
            return true;
    }
    return false;
}

int ETPhotoFunPage::stepSetLayout(ETDocumentSteps& steps, const ETPhotoFunAreaList& areas, int flags)
{
    // Worked out before the new areas are put on the page, or they would be counted among those
    // leaving.
    const ETPhotoFunAreaList leaving = areasLeavingForLayout(!areas.filterByType(TEXTAREA).isEmpty(), flags);
    // Photos and cliparts share one stack on the spread; taken before the
    // new frames join it on top.
    const uint stackKinds = IMAGEAREA | CLIPARTAREA;
    const ETPhotoFunAreaList stackBefore =
        (myBundle ? myBundle->areas(stackKinds, 3) : myAreas.filterByType(stackKinds)).sortedByZPosition();
    ETPhotoFunAreaList added;
    // Only filled areas hand something on. Each new area takes the first remaining donor of its
    // own type, so photos move over in list order, and surplus ones go with their old frames.
    ETPhotoFunAreaList donors = leaving.filterByContent(2);
    for (ETPhotoFunArea* area : areas) {
        if (!area)
            continue;
        steps.putAreaOn(this, area);
        added.append(area);
        ETPhotoFunArea* donor = nullptr;
        for (ETPhotoFunArea* candidate : donors) {
            if (candidate->areaType() == area->areaType()) {
                donor = candidate;
                break;
            }
        }
        if (!donor)
            continue;
        // A donor is used once, or the same photo would fill several new frames.
        donors.removeOne(donor);
        if (area->isAreaType(TEXTAREA)) {
            if (auto* oldText = dynamic_cast<ETPhotoFunAbstractTextArea*>(donor))
                steps.setAreaText(area, oldText->toHtml());
        } else if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
            ETImage* picture = donor->image();
            // The difference of the angles keeps the photo's look: an old frame at 90 and a new
            // one at 0 give 1 turn; the reverse gives -90, then 270, and so -1. If turning fails,
            // the picture is taken over unturned.
            const int turns = layoutDonorTurns(((donor->rotation() - area->rotation()) % 360 + 720) % 360);
            if (turns != 0) {
                if (ETImage* turned = ETPhotoFunImageAbstract::turnedImage(picture, turns))
                    picture = turned;
            }
            steps.setETImage(area, picture);
        } else {
            qWarning().noquote() << QStringLiteral("ETMacroSetLayout::doCoreAction() areaType not supported");
        }
    }
    // Comes while the old frames still hold their levels. They are removed last, as their texts
    // and pictures are read above.
    keepStackingOfLayout(steps, stackBefore, leaving, added.filterByType(stackKinds));
    steps.removeAreaList(leaving);
    return 1;
}

void ETPhotoFunPage::keepStackingOfLayout(ETDocumentSteps& steps, const ETPhotoFunAreaList& stackBefore,
                                          const ETPhotoFunAreaList& leaving, const ETPhotoFunAreaList& added)
{
    // The new frames take the place of the old ones in the stack: a clipart
    // the user laid over the photos stays over them, one laid under them
    // stays under. A page without old frames has no such place; its new
    // frames stay on top, as any new frame.
    int floor = 0;
    bool found = false;
    // The stack must be sorted from bottom to top: the first leaving area found is then the
    // lowest, and its level is where the new frames start.
    for (ETPhotoFunArea* area : stackBefore) {
        if (leaving.contains(area)) {
            floor = area->zPosition();
            found = true;
            break;
        }
    }
    if (!found || added.isEmpty())
        return;
    // Example: the lowest old frame is at 100, a clipart at 101 and another at 110. Two new frames
    // take 100 and 101, the first clipart moves up to 102, and the second stays at 110.
    int next = floor;
    for (ETPhotoFunArea* area : added)
        steps.setStackingLevel(area, next++);
    // What lay above the lowest old frame moves up just as far as the new
    // frames need, in its own order.
    for (ETPhotoFunArea* area : stackBefore) {
        // Old frames are skipped because they are about to go, and what lay below the floor keeps
        // its level.
        if (leaving.contains(area) || area->zPosition() < floor)
            continue;
        const int level = std::max(area->zPosition(), next);
        if (level != area->zPosition())
            steps.setStackingLevel(area, level);
        next = level + 1;
    }
}

ETPhotoFunPage* ETPhotoFunPage::pageHolding(ETPhotoFunArea* area)
{
    if (!area)
        return nullptr;
    // The spread keeps its areas on its first page; an area that another
    // page of the spread holds is taken off there, not left behind.
    ETPhotoFunPage* page = area->page();
    if (page && page->buddies() && page->buddies()->firstPage()) {
        page = page->buddies()->firstPage();
        // The first page wins if it lists the area itself; otherwise the first page found holding
        // it is kept, since the last condition then fails for the others.
        for (ETPhotoFunPage* holder : page->buddies()->pages()) {
            if (holder != page && holder->areas().contains(area) && !page->areas().contains(area))
                page = holder;
        }
    }
    return page;
}

ETPhotoFunPage* ETPhotoFunPage::firstPageOfSpread()
{
    if (myBundle && myBundle->firstPage())
        return myBundle->firstPage();
    return this;
}

bool ETPhotoFunPage::hasLockedTemplate() const
{
    return myBackground && myBackground->hasLockedTemplate();
}

bool ETPhotoFunPage::hasBackground(int mask) const
{
    if (mask <= 0 || !myBackground)
        return false;
    // Asks for each single bit up to the mask; the test for bit > 0 ends the walk at the top of
    // the int range. A mask of 0 or less names no type and gives false.
    for (int bit = 1; bit > 0 && bit <= mask; bit <<= 1) {
        if ((mask & bit) && myBackground->backgroundFor(bit))
            return true;
    }
    return false;
}

bool ETPhotoFunPage::hasImageBackground() const
{
    // Looks across the spread, so a picture background listed by the partner page counts if it
    // also covers this page.
    return !areasOnPage(23).filterByType(IMAGEBACKGROUNDAREA).isEmpty();
}

ETProductType ETPhotoFunPage::productType() const
{
    return myProperties.productType();
}

ETTemplateFrame* ETPhotoFunPage::frame() const
{
    return myProperties.frame();
}

int ETPhotoFunPage::orientation() const
{
    return productType().orientation();
}

ETPhotoFunSurrounding* ETPhotoFunPage::decorationRule() const
{
    // Chosen by the product type with the page count and the page's index in
    // its document; a page outside any document has none.
    if (!myModel)
        return nullptr;
    auto* self = const_cast<ETPhotoFunPage*>(this);
    return productType().surroundingFor(&myProperties, myModel->numberOfPages(false, false), myModel->indexOf(self));
}

int ETPhotoFunPage::index() const
{
    // -1 marks a page outside any document, as 0 would be the index of the first page.
    return myModel ? myModel->indexOf(const_cast<ETPhotoFunPage*>(this)) : -1;
}

int ETPhotoFunPage::numberInBook() const
{
    return myModel ? myModel->numberInBook(const_cast<ETPhotoFunPage*>(this)) : 0;
}

ETPhotoFunPageAlignment ETPhotoFunPage::modelAlignment() const
{
    return myModel ? myModel->alignmentOf(const_cast<ETPhotoFunPage*>(this)) : ALIGNUNKNOWN;
}

ETProductType ETPhotoFunPage::modelProductType() const
{
    // The document's type, whereas productType() gives the type of the page's own properties.
    return myModel ? myModel->productType() : ETProductType(0);
}

ETTheme ETPhotoFunPage::modelTheme() const
{
    return myModel ? myModel->theme() : ETTheme();
}

QDate ETPhotoFunPage::calendarMonth() const
{
    if (!myModel)
        return QDate();
    auto* self = const_cast<ETPhotoFunPage*>(this);
    const int index = myModel->indexOf(self);
    int months = 0;
    // Book-like products have two pages to a month: indexes 2 and 3 give 0, 4 and 5 give 1. Others
    // have one page each, with index 1 as month 0. Pages before that come out negative and fall
    // before the start date; a right cover starts from 0.
    if (!isRightCover())
        months = myModel->isBookLikeProduct() ? (index - 2) >> 1 : index - 1;
    // With this binding everything lies one month earlier: index 4 of a book-like product gives 0
    // instead of 1.
    if (myModel->productType().binding() == 64)
        --months;
    return myModel->startDate().addMonths(months);
}

QDate ETPhotoFunPage::calendarMonthOfSpread() const
{
    if (!myModel)
        return QDate();
    const int index = myModel->indexOf(const_cast<ETPhotoFunPage*>(this));
    // Pairs the pages as calendarMonth does for books, but counts from the end date and makes no
    // correction for the binding.
    const int months = isRightCover() ? 0 : (index - 2) >> 1;
    return myModel->endDate().addMonths(months);
}

int ETPhotoFunPage::productionPageNumber() const
{
    return myModel ? myModel->productionPageNumber(const_cast<ETPhotoFunPage*>(this)) : 0;
}

QString ETPhotoFunPage::pageName() const
{
    return myModel ? myModel->pageName(const_cast<ETPhotoFunPage*>(this)) : QString();
}

QList<ETTemplate*> ETPhotoFunPage::backgroundTemplates() const
{
    return myBackground ? myBackground->templates() : QList<ETTemplate*>();
}

QList<ETTemplate*> ETPhotoFunPage::backgroundTemplates(int type) const
{
    return myBackground ? myBackground->templatesOfType(type) : QList<ETTemplate*>();
}

void ETPhotoFunPage::addArea(ETPhotoFunArea* area, bool onTop)
{
    if (!area)
        return;
    // Photos and cliparts share one stack, so the highest of both kinds on the spread decides. If
    // that is 99 or less the new one gets 100, if it is 104 the new one gets 105. An area that
    // stays on top starts at 1000 or above.
    if (onTop) {
        uint kind = area->areaType();
        if (kind == IMAGEAREA || kind == CLIPARTAREA)
            kind = IMAGEAREA | CLIPARTAREA;
        const ETPhotoFunAreaList sameKind =
            myBundle ? myBundle->areas(kind, 3) : myAreas.filterByType(kind);
        double z = sameKind.maxZPosition();
        if (area->staysOnTop())
            z = std::max(z, 999.0);
        if (kind & (IMAGEAREA | CLIPARTAREA))
            z = std::max(z, 99.0);
        area->setZPosition(static_cast<int>(z + 1), true);
    }
    // Listed and connected before it is announced, so listeners of areasAdded find the area
    // already on the page.
    myAreas.append(area);
    connectArea(area);
    recordAdded(ETPhotoFunAreaList(area));
}

void ETPhotoFunPage::removeArea(ETPhotoFunArea* area)
{
    if (!area || !myAreas.contains(area))
        return;
    // The pages to notify are gathered while the area still has its place, before it is reset
    // below. The area is not deleted here; it stays with the caller.
    ETPhotoFunPage* areaPage = area->page();
    ETFotoBookPageBundle* bundle = areaPage ? areaPage->buddies() : nullptr;
    const ETPhotoFunPageList pages = bundle ? bundle->pages() : ETPhotoFunPageList();
    myAreas.removeAll(area);
    // Disconnected before the reset, so that changes made by it are not reported as moves on this
    // page.
    disconnectArea(area);
    recordRemoved(ETPhotoFunAreaList(area));
    area->reset();
    // The area may have reached over the whole spread, so each of its pages is told. A background
    // also changes what is drawn around the areas.
    for (ETPhotoFunPage* page : pages) {
        if (area->isBackground())
            page->refreshDecorations();
        page->emitChanged();
    }
}

void ETPhotoFunPage::setPageType(ETPhotoFunPageType type)
{
    myType = type;
    emit propertiesChanged(this, myProperties);
    refreshDecorations();
}

void ETPhotoFunPage::setSignalsEnabled(bool enabled)
{
    mySignalsEnabled = enabled;
    // Turning the signals on sends what was gathered. The empty lists below add nothing; they only
    // make the record methods send their pending areas, so three areas read while signals were
    // held arrive in one areasAdded.
    if (!enabled)
        return;
    if (myChangedPending)
        emitChanged();
    if (myCountPending)
        emitNumberOfAreasChanged();
    if (!myPendingAdded.isEmpty())
        recordAdded({});
    if (!myPendingRemoved.isEmpty())
        recordRemoved({});
    if (!myPendingMoved.isEmpty())
        recordMoved({});
    if (!myPendingChanged.isEmpty())
        recordContentChanged({});
}

void ETPhotoFunPage::clearContents()
{
    myAreas.clearContents();
}

bool ETPhotoFunPage::hasContent() const
{
    const bool filled = !areasOnPage(30).filterByType(CONTENTAREAS).filterByContent(2).isEmpty();
    return filled || hasImageBackground() || hasBackground(500);
}

bool ETPhotoFunPage::singleImageOrFactory() const
{
    if (myAreas.size() == 1 && myAreas.first() && myAreas.first()->areaType() == IMAGEAREA)
        return true;
    // Assembly ways of the enumeration registry: 1 "client".
    return productType().assemblyWay() != 1;
}

bool ETPhotoFunPage::sharesBackgroundWithPartner(int mask) const
{
    if (!hasBackground(mask) || !myModel)
        return false;
    // The partner is the page before this one, whatever spread it belongs to. Roots are compared,
    // not templates, so two parts of one group count as a shared background.
    const ETPhotoFunPage* partner = myModel->previousPage(const_cast<ETPhotoFunPage*>(this));
    if (!partner)
        return false;
    const QList<ETTemplate*> theirs = partner->backgroundTemplates(mask);
    const QList<ETTemplate*> own = backgroundTemplates(mask);
    if (theirs.isEmpty() || own.isEmpty())
        return false;
    return theirs.first()->rootTemplate() == own.first()->rootTemplate();
}

ETPhotoFunPage* ETPhotoFunPage::topAreaTarget()
{
    // Pages with an odd number in the book hand the area to the first page of their spread; even
    // ones keep it themselves.
    if (myBundle && myBundle->firstPage() && (numberInBook() % 2) != 0)
        return myBundle->firstPage();
    return this;
}

void ETPhotoFunPage::keepOnTop(ETPhotoFunArea* area)
{
    // Only the first area is accepted; later ones are ignored for as long as it is remembered.
    if (myTopArea || !area)
        return;
    topAreaTarget()->addArea(area, true);
    myTopArea = area;
}

void ETPhotoFunPage::ensureOnTop(ETPhotoFunArea* area)
{
    if (!myTopArea) {
        keepOnTop(area);
        return;
    }
    if (area != myTopArea)
        return;
    // Puts the remembered area back if its page no longer lists it, for instance after a restored
    // memento. A different area was already turned away above.
    ETPhotoFunPage* target = topAreaTarget();
    if (!target->areas().contains(area))
        target->addArea(area, true);
}

ETMementoPage* ETPhotoFunPage::createMemento()
{
    return new ETMementoPage(this, myType, myBackground ? myBackground->createMemento() : nullptr,
                             myAreas.mementos());
}

void ETPhotoFunPage::restoreMemento(const ETMementoPage* memento)
{
    if (!memento)
        return;
    myType = static_cast<ETPhotoFunPageType>(memento->pageType());
    if (myBackground)
        myBackground->setMemento(dynamic_cast<const ETMementoArea*>(memento->backgroundMemento()));
    // The old areas are cut off and reported gone before the list is rebuilt, and the new ones are
    // connected before they are reported. Listeners thus see a full exchange, even for an area
    // found in both lists.
    const ETPhotoFunAreaList old = myAreas;
    for (ETPhotoFunArea* area : old)
        disconnectArea(area);
    if (!old.isEmpty())
        recordRemoved(old);
    myAreas.restoreFromMementos(memento->areaMementos());
    for (ETPhotoFunArea* area : myAreas)
        connectArea(area);
    if (!myAreas.isEmpty())
        recordAdded(myAreas);
}

void ETPhotoFunPage::attachToScene(QGraphicsScene* scene)
{
    myScene = scene;
    // A null scene is only remembered; refreshDecorations then leaves the grid alone.
    if (!scene)
        return;
    ETCanvasMaker::instance()->attachPage(this, scene, mySurroundingItem, myGridItem);
}

void ETPhotoFunPage::detachFromScene()
{
    ETCanvasMaker::instance()->detachPage(this, mySurroundingItem, myGridItem);
    myScene = nullptr;
}

void ETPhotoFunPage::refreshDecorations(BackgroundRefresh background)
{
    // PlaceOnce updates the background's items in one call, otherwise its two hooks run one after
    // the other. The areas get both hooks either way.
    if (myBackground && background == BackgroundRefresh::PlaceOnce) {
        myBackground->updateItems();
    } else if (myBackground) {
        myBackground->positionChangedHook();
        myBackground->contentChangedHook();
    }
    for (ETPhotoFunArea* area : myAreas) {
        area->positionChangedHook();
        area->contentChangedHook();
    }
    if (mySurroundingItem)
        ETCanvasMaker::instance()->updateSurrounding(mySurroundingItem);
    // Without a scene there is no grid to replace.
    if (myScene)
        replaceGrid();
}

void ETPhotoFunPage::replaceGrid()
{
    // The member is emptied before the call, so nothing can reach the old grid through it while it
    // is being replaced.
    QGraphicsItem* old = std::exchange(myGridItem, nullptr);
    myGridItem = ETCanvasMaker::instance()->replaceGrid(this, myScene, old);
}

void ETPhotoFunPage::emitChanged()
{
    // Set before the check, so a change made while signals are held is remembered. However many
    // there were, the release needs to send just one.
    myChangedPending = true;
    if (!mySignalsEnabled)
        return;
    emit changed(this);
    myChangedPending = false;
}

void ETPhotoFunPage::emitNumberOfAreasChanged()
{
    // A new number of areas is also a change of the page, so changed goes out first.
    emitChanged();
    myCountPending = true;
    if (!mySignalsEnabled)
        return;
    emit numberOfAreasChanged(this, myAreas.filterByType(ALLAREATYPES));
    myCountPending = false;
}

// While the signals are held back the pending lists only grow; repeats are
// dropped once, when a list is sent. Dropping them at every change would go
// through the whole list each time: the square of the number of areas read
// into one page.
void ETPhotoFunPage::recordAdded(const ETPhotoFunAreaList& areas)
{
    emitNumberOfAreasChanged();
    myPendingAdded.append(areas);
    if (!mySignalsEnabled)
        return;
    myPendingAdded.removeDuplicates();
    // Listeners get a copy, which does not change if one of them adds areas in turn.
    const ETPhotoFunAreaList added = myPendingAdded;
    // The canvas puts the new areas' items into the page's scene.
    emit areasAdded(this, added);
    myPendingAdded.clear();
}

void ETPhotoFunPage::recordRemoved(const ETPhotoFunAreaList& areas)
{
    emitNumberOfAreasChanged();
    myPendingRemoved.append(areas);
    if (!mySignalsEnabled)
        return;
    myPendingRemoved.removeDuplicates();
    const ETPhotoFunAreaList removed = myPendingRemoved;
    // The canvas takes the items out of the page's scene.
    emit areasRemoved(this, removed);
    myPendingRemoved.clear();
}

void ETPhotoFunPage::recordMoved(const ETPhotoFunAreaList& areas)
{
    emitChanged();
    myPendingMoved.append(areas);
    if (!mySignalsEnabled)
        return;
    myPendingMoved.removeDuplicates();
    const ETPhotoFunAreaList moved = myPendingMoved;
    // Emptied before the signal goes out: an area moved by a listener then starts a new list and
    // is not sent together with the ones already reported.
    myPendingMoved.clear();
    emit areasPositionsChanged(this, moved);
}

void ETPhotoFunPage::recordContentChanged(const ETPhotoFunAreaList& areas)
{
    // New content leaves the number of areas as it was, so only changed is sent along, as for
    // moves.
    emitChanged();
    myPendingChanged.append(areas);
    if (!mySignalsEnabled)
        return;
    myPendingChanged.removeDuplicates();
    const ETPhotoFunAreaList changedAreas = myPendingChanged;
    myPendingChanged.clear();
    emit areasContentsChanged(this, changedAreas);
}

void ETPhotoFunPage::areaPositionChanged(ETPhotoFunArea* area)
{
    recordMoved(ETPhotoFunAreaList(area));
}

void ETPhotoFunPage::areaContentChanged(ETPhotoFunArea* area)
{
    recordContentChanged(ETPhotoFunAreaList(area));
}

void ETPhotoFunPage::connectArea(ETPhotoFunArea* area)
{
    // Connecting twice would report each change twice, so an existing connection is cut first. For
    // a new area there is simply nothing to cut.
    disconnectArea(area);
    connect(area, &ETPhotoFunArea::positionChanged, this, &ETPhotoFunPage::areaPositionChanged, Qt::AutoConnection);
    // Handled at once in the thread that changed the content, while a move signalled from another
    // thread is queued to the page's own.
    connect(area, &ETPhotoFunArea::contentChanged, this, &ETPhotoFunPage::areaContentChanged, Qt::DirectConnection);
}

void ETPhotoFunPage::disconnectArea(ETPhotoFunArea* area)
{
    // The two signals by name: a search by wildcard costs more than the rest of adding an area.
    disconnect(area, &ETPhotoFunArea::positionChanged, this, &ETPhotoFunPage::areaPositionChanged);
    disconnect(area, &ETPhotoFunArea::contentChanged, this, &ETPhotoFunPage::areaContentChanged);
}
