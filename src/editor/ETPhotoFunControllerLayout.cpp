/*
 * Puts templates, picture backgrounds and collages on pages, and works out what the layout panels
 * show for the current spread. The target page comes from the caller or from the editor (current
 * area, visible pages), and the change itself goes through ETUndoManager or its pages(), so no
 * page is edited here directly. The methods that set one template on the shown pages first ask the
 * page list model which pages would lose content and let the user refuse; a refusal simply
 * returns, so nothing may be changed before the last question.
 */
#include "ETPhotoFunControllerLayout.h"

#include "ETAutoLayoutAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerDetail.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAlignment.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageModification.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETRequesterController.h"
#include "ETTemplate.h"
#include "ETTemplateInsertionStrategy.h"
#include "ETTemplateList.h"
#include "ETTemplateRegistry.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"
#include "ETUndoStack.h"

#include <QLatin1Char>
#include <QList>
#include <QSize>
#include <QString>

using namespace ETPhotoFunControllerDetail;

ETPhotoFunControllerLayout::ETPhotoFunControllerLayout(ETPhotoFunController& editor) : myEditor(editor) {}

// Assembles the markup by hand, so text typed by the user has to be escaped here before it goes
// into an attribute. A null page gives an empty string, not an empty template element.
QString ETPhotoFunControllerLayout::layoutText(ETPhotoFunPage* page)
{
    if (!page)
        return QString();
    QString text = QStringLiteral("<template>\n");
    const QSize size = page->fullSize();
    text += QStringLiteral("<total width=\"%1\" height=\"%2\" />\n").arg(size.width()).arg(size.height());
    for (ETPhotoFunArea* area : page->areas()) {
        // An area has to pass both type masks to be written; failing either one leaves it out.
        if (!area->isAreaType(0x17) || !area->isAreaType(0xE))
            continue;
        // This name stays for an area that passes the masks but is none of the three types below,
        // so its geometry is still listed.
        QString element = QStringLiteral("unkown");
        if (area->areaType() == IMAGEAREA)
            element = QStringLiteral("imagearea");
        else if (area->areaType() == TEXTAREA)
            element = QStringLiteral("freetextarea");
        else if (area->areaType() == CALENDARIUMAREA)
            element = QStringLiteral("calendararea");
        const ETPhotoFunPosition position = area->position().toBuddyCoordinates(page);
        text += QStringLiteral("<") + element + QStringLiteral(" ")
            + QStringLiteral("centerx=\"%1\" centery=\"%2\" width=\"%3\" height=\"%4\" rotation=\"%5\" ")
                  .arg(position.center().x())
                  .arg(position.center().y())
                  .arg(position.width())
                  .arg(position.height())
                  .arg(position.rotation());
        if (area->areaType() == TEXTAREA) {
            QString plain;
            if (auto* textArea = qobject_cast<ETPhotoFunText*>(area))
                plain = textArea->toPlainText();
            // The ampersand first, so that the entities below stay intact.
            plain.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
            plain.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
            plain.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
            plain.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
            // The ampersand of each entity is itself escaped, so one round of XML parsing yields
            // the entity's text and not the letter: "Tür & Tor" is written as "T&amp;uuml;r &amp;
            // Tor". This has to follow the ampersand replacement, which would otherwise turn
            // "&amp;uuml;" into "&amp;amp;uuml;".
            const QList<QPair<QChar, QString>> umlauts = {
                {QChar(0xE4), QStringLiteral("&amp;auml;")}, {QChar(0xFC), QStringLiteral("&amp;uuml;")},
                {QChar(0xF6), QStringLiteral("&amp;ouml;")}, {QChar(0xC4), QStringLiteral("&amp;Auml;")},
                {QChar(0xDC), QStringLiteral("&amp;Uuml;")}, {QChar(0xD6), QStringLiteral("&amp;Ouml;")},
                {QChar(0xDF), QStringLiteral("&amp;szlig;")}, {QChar(0xB0), QStringLiteral("&amp;deg;")}};
            for (const auto& [character, entity] : umlauts)
                plain.replace(character, entity);
            // The text is the only argument of its own pattern, so a "%1" typed by the user is
            // inserted as it is and not taken for a placeholder.
            text += QStringLiteral("defaulttext=\"%1\" ").arg(plain);
        }
        text += QStringLiteral(" />\n");
    }
    text += QStringLiteral("</template>");
    return text;
}

// Works in three stages: choose the anchor and the targets, put at most one question to the user,
// then set the layout on the targets that accept it. The anchor is the page from which the
// template's pages are counted; the targets are the pages that may take the layout. Both must be
// changed together, as the redirect below does.
void ETPhotoFunControllerLayout::changeTemplateByDoubleClick(ETTemplate* theTemplate)
{
    ETPhotoFunPageListModel* model = myEditor.pageListModel();
    if (!theTemplate || !model)
        return;
    ETPhotoFunPageList targets;
    ETPhotoFunPage* anchor = nullptr;
    if (ETPhotoFunArea* area = myEditor.currentArea()) {
        // The page of the area's bounding position has priority; the page the area itself names is
        // only the fallback.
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
        targets = myEditor.visiblePages();
        if (targets.isEmpty())
            return;
        anchor = targets.first();
    }
    // 0x1F4 is 256+128+64+32+16+4, or 500, the same value that hasBackground() gets below. One
    // shared bit is enough to count as a content layout.
    const bool contentLayout = (theTemplate->pageTypeMask() & 0x1F4) != 0;
    if (contentLayout) {
        // The product type may name another page for a content layout than the one the user is on.
        // If the model has no page at the returned index, the anchor and targets chosen above
        // stay.
        const int redirected = myEditor.currentProductType().contentRedirect(model->indexOf(anchor));
        if (ETPhotoFunPage* page = model->page(redirected)) {
            anchor = page;
            targets = page->buddies() ? page->buddies()->pages() : ETPhotoFunPageList{page};
        }
    }
    bool asked = false;
    if (contentLayout && !anchor->isCover()) {
        const int count = theTemplate->pageCount();
        const int start = model->indexOf(anchor);
        // Covers as many pages as the template has, from the anchor on. With 10 pages, an anchor
        // at index 9 and a two-page template, index 10 is past the end and the layout is not set
        // at all.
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
    // Decides for both the loss check and the final setting, so the question concerns just the
    // pages that will be changed. The 0 and 8 must match the arguments of setPageTemplates()
    // below.
    const auto receives = [model, theTemplate](ETPhotoFunPage* page) {
        if (page->isOfType(4) && theTemplate->hasLayout())
            return false;
        if (page->isOfType(0x2020))
            return false;
        return model->canAcceptPageTemplate(theTemplate, page, 0, 8);
    };
    // The layout goes on every page of the spread, not only on the pages
    // asked about above: a page whose pictures or texts outnumber the
    // layout's frames of their kind would lose some of them unasked.
    if (!asked) {
        ETPhotoFunPageList losing;
        for (ETPhotoFunPage* page : targets) {
            if (!receives(page))
                continue;
            // Two targets can report the same page; it is kept once, so the number in the question
            // counts pages and not reports.
            for (ETPhotoFunPage* loser : model->pagesLosingContentToLayout(theTemplate, page, 0, 8)) {
                if (!losing.contains(loser))
                    losing.append(loser);
            }
        }
        if (!losing.isEmpty() && !ETRequesterController::instance()->askOverwritePages(int(losing.size())))
            return;
    }
    ETPhotoFunPageList receiving;
    // The receivers are gathered before the macro is opened, so a double click that no page
    // accepts leaves no empty step in the history.
    for (ETPhotoFunPage* page : targets) {
        if (receives(page))
            receiving.append(page);
    }
    if (receiving.isEmpty())
        return;
    // One double click is one step of the history, however many pages of
    // the spread take the layout.
    ETUndoStack* stack = ETUndoManager::instance()->undoStack();
    // QObject::tr() looks the text up in the context "QObject", whereas the plain tr() of this
    // class uses "ETPhotoFunController"; swapping them changes which translation is found.
    stack->beginMacro(QObject::tr("Templates festlegen"));
    for (ETPhotoFunPage* page : receiving)
        ETUndoManager::instance()->pages()->setPageTemplates(page, {theTemplate}, 0, 8);
    stack->endMacro();
}

// Only the first visible page is handed on, along with the strategy. The loss check gets the same
// page, strategy and 8 as the setting, so that the user agrees to the change that really follows.
// Without a page list model there is no question.
void ETPhotoFunControllerLayout::setTemplateOnAllPages(ETTemplate* theTemplate, bool, ETTemplateInsertionStrategy strategy)
{
    const ETPhotoFunPageList pages = myEditor.visiblePages();
    if (!theTemplate || pages.isEmpty())
        return;
    // Pages whose pictures or texts the layout has no frames for would lose
    // them: asked first, as a layout put on one page is.
    if (ETPhotoFunPageListModel* model = myEditor.pageListModel()) {
        const qsizetype losing = model->pagesLosingContentToLayout(theTemplate, pages.first(), int(strategy), 8).size();
        if (losing > 0 && !ETRequesterController::instance()->askOverwritePages(int(losing)))
            return;
    }
    ETUndoManager::instance()->pages()->setPageTemplates(pages.first(), {theTemplate}, strategy, 8);
    emit myEditor.templatesChanged();
}

void ETPhotoFunControllerLayout::setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates,
                                                    bool agreed)
{
    const ETPhotoFunPageList pages = myEditor.visiblePages();
    if (pages.isEmpty() || templates.isEmpty())
        return;
    const int a = int(alignment);
    // 17 is 16 and 1 combined, so these three values choose the first shown page and the others
    // the last. With one page shown both are the same.
    ETPhotoFunPage* page = (a == 1 || a == 16 || a == 17) ? pages.first() : pages.last();
    ETUndoManager::instance()->pages()->dropTemplates(page, templates, agreed);
}

void ETPhotoFunControllerLayout::dropTemplatesOnLastPage(const ETTemplateList& templates)
{
    ETPhotoFunPageListModel* model = myEditor.pageListModel();
    // The count was tested above zero, so the index is never -1.
    if (!templates.isEmpty() && model && model->count() > 0)
        ETUndoManager::instance()->pages()->dropTemplates(model->page(model->count() - 1), templates);
}

void ETPhotoFunControllerLayout::dropTemplatesOnPage(const ETPhotoFunPosition& position, const ETTemplateList& templates)
{
    if (!templates.isEmpty() && position.page())
        ETUndoManager::instance()->pages()->dropTemplates(position.page(), templates);
}

void ETPhotoFunControllerLayout::removeImageBackgroundOnPage(ETPhotoFunPage* page)
{
    if (page && page->buddies())
        removeImageBackgrounds(page->buddies()->pages());
}

void ETPhotoFunControllerLayout::removeImageBackgrounds(const ETPhotoFunPageList& pages)
{
    // Looked up once for all pages. If no such template is registered, the picture backgrounds are
    // still removed, but no new background is set.
    ETTemplate* white = ETTemplateRegistry::instance()->templateByIdentifier(QStringLiteral("Weiß"));
    for (ETPhotoFunPage* page : pages) {
        ETUndoManager::instance()->removeAreas(page, IMAGEBACKGROUNDAREA, 23, true);
        if (white)
            ETUndoManager::instance()->pages()->setPageTemplates(page, {white}, 1, 8);
    }
}

void ETPhotoFunControllerLayout::setImageBackground(ETPhotoFunPage* page, ETImage* image, bool onWholeBundle)
{
    if (page && image)
        ETUndoManager::instance()->setImageBackground(page, image, onWholeBundle);
}

void ETPhotoFunControllerLayout::setImageBackground(ETPhotoFunPage* page, ETPhotoFunImage* area, bool onWholeBundle)
{
    // An area without a picture passes a null image on, which the other overload ignores.
    if (area)
        setImageBackground(page, area->image(), onWholeBundle);
}

// Runs in two passes inside one macro: clear the pages, then place the pictures. The spread
// variant needs a page that belongs to a bundle; without one only the given page is cleared.
void ETPhotoFunControllerLayout::makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool onWholeBundle)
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
    // Checked before the macro begins, so this return cannot leave a macro open.
    if (!empty)
        return;
    ETUndoStack* stack = ETUndoManager::instance()->undoStack();
    stack->beginMacro(tr("Collage erstellen"));
    // A spread of two pages gets two modifications, applied from its first page on; a single page
    // gets one.
    const int pageCount = onWholeBundle && bundle ? int(bundle->pages().size()) : 1;
    QList<ETPhotoFunPageModification*> clearing;
    for (int i = 0; i < pageCount; ++i) {
        auto* modification = new ETPhotoFunPageModification(1, 1, 1, 0, 0, 16);
        modification->templates.append(empty);
        clearing.append(modification);
    }
    // The modifications belong to this method and are deleted right after the call, so nothing may
    // hold on to their pointers. The same goes for the collage's list below.
    ETUndoManager::instance()->pages()->doModifications(page, clearing, 0x80, nullptr);
    qDeleteAll(clearing);
    // ... then the collage's frames take the pictures.
    const QList<ETPhotoFunPageModification*> collage =
        ETAutoLayoutAccess::instance()->collage(images, page, onWholeBundle ? 1 : 0);
    ETUndoManager::instance()->pages()->doModifications(page, collage, 0x80, nullptr);
    qDeleteAll(collage);
    stack->endMacro();
}

// Starts from 16 and lets the left page, then the right page, replace it, so the right page wins
// where both have a type of their own. Left 64 and right 16 give 64; left 64 and right 2 give 2; a
// spread without pages gives 16.
ETPhotoFunPageType ETPhotoFunControllerLayout::pageTypeForPanels() const
{
    static const QList<int> kept {64, 8, 256, 512, 1024, 2048, 4096};
    int type = 16;
    const ETPhotoFunDoublePage spread = myEditor.currentDoublePage();
    if (ETPhotoFunPage* left = spread.left()) {
        const int own = int(left->type());
        type = own == 2 ? 2 : 16;
        if (kept.contains(own))
            type = own;
    }
    if (ETPhotoFunPage* right = spread.right()) {
        const int own = int(right->type());
        if (own == 2 || kept.contains(own))
            type = own;
    }
    return ETPhotoFunPageType(type);
}

void ETPhotoFunControllerLayout::syncLayoutChooser()
{
    const ETPhotoFunModel* document = myEditor.photoFunModel();
    if (!document || !document->horizontalPages() || !myEditor.pageListModel() || !myEditor.pageListModel()->isBookLikeProduct())
        return;
    const ETPhotoFunDoublePage spread = myEditor.currentDoublePage();
    auto pictures = [](ETPhotoFunPage* page) {
        if (!page)
            return -1;
        int count = 0;
        for (ETPhotoFunArea* area : page->areasOnPage(6))
            count += area->isImage() ? 1 : 0;
        return count;
    };
    // A missing page counts as -1, so it never outweighs a page that exists: no left page and an
    // empty right page give 0, while 3 and 5 pictures give 5. Only a spread without both pages
    // passes -1.
    setLayoutChooserIndex(qMax(pictures(spread.left()), pictures(spread.right())));
}
