/*
 * Converts a photo book in place to another product type. convert() first refuses what cannot be
 * done and asks the user, then fits the number of normal pages, changes the covers, gives the
 * model its new type and scales the areas. The cover steps run while the model still has its old
 * type, so they pass the target type to the page factory themselves. The page count and the new
 * first-page background go through ETEditorAccess, the other steps work on the model directly.
 */
#include "ETFotoBookConverter.h"

#include "ETEditorAccess.h"
#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageFactory.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductTypeConfig.h"
#include "ETRequesterController.h"
#include "ETTemplateRegistry.h"
#include "ETTheme.h"
#include "ETThemeFactory.h"

#include <QDebug>

namespace {

// Bindings with a printed cover, and the fabric ones with their own cover pages.
constexpr int PrintedCovers = BINDING_HARDCOVER | BINDING_SOFTCOVER | BINDING_BOOKLET;
constexpr int FabricCovers = BINDING_CROMOLINEN | BINDING_LEATHER;

// The background key of a full cover's content background.
constexpr int FullCoverBackgroundKey = 32;

} // namespace

ETFotoBookConverter::ETFotoBookConverter(ETPhotoFunModel* model, const ETProductType& target)
    : ETProductConverter(model, target)
{
}

bool ETFotoBookConverter::canConvert() const
{
    return mySourceType.orientation() == myTargetType.orientation();
}

// Works from the two bindings alone; convert() calls it only when they differ. From clamp to
// booklet both innerPages and bookletNote are set; from hardcover to softcover the question is
// asked with both false.
ETFotoBookConverter::BindingQuestion ETFotoBookConverter::bindingQuestion(int from, int to)
{
    BindingQuestion question;
    question.asked = true;
    switch (from) {
    case BINDING_CLAMP:
        question.innerPages = true;
        question.bookletNote = to == BINDING_BOOKLET;
        break;
    case BINDING_HARDCOVER:
    case BINDING_SOFTCOVER:
    case BINDING_BOOKLET:
        question.innerPages = to == BINDING_CLAMP;
        question.bookletNote = to == BINDING_BOOKLET;
        break;
    case BINDING_CROMOLINEN:
    case BINDING_LEATHER:
        // Between fabric covers and towards a printed soft cover the inner
        // pages and the cover stay as they are.
        question.asked = to == BINDING_HARDCOVER;
        break;
    default:
        question.bookletNote = to == BINDING_BOOKLET;
        break;
    }
    return question;
}

// Returns the covers in page-list order, which rebuildCover relies on when it takes the first and
// the last. Fewer than two only cause a warning, so the caller has to check the size; without a
// model the list is empty.
QList<ETPhotoFunPage*> ETFotoBookConverter::coverPages() const
{
    QList<ETPhotoFunPage*> covers;
    if (myModel) {
        for (ETPhotoFunPage* page : myModel->pageListModel()->pages()) {
            if (page->isCover())
                covers.append(page);
        }
    }
    if (covers.size() < 2)
        qWarning().noquote() << "ETFotoBookConverter::coverPages: Cover hat weniger als 2 Seiten???";
    return covers;
}

bool ETFotoBookConverter::convert()
{
    if (!canConvert()) {
        qWarning().noquote()
            << "ETFotoBookConverter::convert: die Orientierung der Bücher stimmt nicht überein. Es wird nicht konvertiert";
        return false;
    }
    if (mySourceType == myTargetType) {
        qWarning().noquote()
            << "ETFotoBookConverter::convert: Quell- und Zielbuch stimmen überein, keine Konvertierung";
        return false;
    }
    if (!myModel)
        return false;
    // A type without books in the catalogue allows no page count at all:
    // converting would cut the book down to nothing.
    if (myTargetType.productTypeConfig()->pageCounts(myTargetType).isEmpty()
        || myTargetType.minNumOfPages() > myTargetType.maxNumOfPages()) {
        qWarning().noquote() << "ETFotoBookConverter::convert: das Zielbuch hat keine Seitenanzahl, keine Konvertierung";
        return false;
    }

    const int from = mySourceType.binding();
    const int to = myTargetType.binding();
    // A change that keeps the binding, such as to another size, asks nothing here. A refusal
    // returns before anything in the book has changed.
    if (myAskUser && from != to) {
        const BindingQuestion question = bindingQuestion(from, to);
        if (question.asked
            && !ETRequesterController::instance()->askCoverChange(question.innerPages, question.bookletNote,
                                                                  myTargetType.maxNumOfPages()))
            return false;
    }

    // A 40-page book going to a type with 24 to 36 pages is cut to 36, and the second test then
    // finds nothing to do; a 20-page book skips the first test and grows to 24. The count is read
    // again because the first step may have changed it. A result of 0 means the book still does
    // not fit, so the conversion ends before the covers are touched.
    int pages = myModel->numberOfNormalPages();
    if (myTargetType.maxNumOfPages() < pages && changePageCount(myTargetType.maxNumOfPages()) == 0)
        return false;
    pages = myModel->numberOfNormalPages();
    if (myTargetType.minNumOfPages() > pages && changePageCount(myTargetType.minNumOfPages()) == 0)
        return false;

    const ETTheme theme = myModel->theme();
    changeCover(from, to, theme);
    matchCoverPages(theme);
    myModel->setProductType(myTargetType, false);
    scaleAreas();
    myModel->productTypeUpdated();
    replaceFirstPageBackground();
    // Also reached when no matching background was found: that only leaves the old one in place.
    return true;
}

// The flag is the reverse of myAskUser: the editor's parameter means "do not ask", so 0 lets it
// ask before it removes filled pages.
int ETFotoBookConverter::changePageCount(int count)
{
    return ETEditorAccess::instance()->changePageCount(myModel, count, myAskUser ? 0 : 1);
}

// The first matching row wins, and a pair without a row, such as hardcover to softcover or leather
// to softcover, leaves the covers alone. Rows leading to a full cover keep the document's theme;
// the others take the "normal" theme, which is looked up only when such a row is chosen.
void ETFotoBookConverter::changeCover(int from, int to, const ETTheme& documentTheme)
{
    // The rows of the cover table, tried top to bottom.
    const bool printed = (from & PrintedCovers) != 0;
    const bool fabric = (from & FabricCovers) != 0;
    const auto normalTheme = [] { return ETThemeFactory::instance()->themeById(QStringLiteral("normal")); };
    if (from == BINDING_CLAMP && (to & PrintedCovers))
        rebuildCover(FULLCOVER, FULLCOVER, documentTheme);
    else if ((printed || fabric) && to == BINDING_CROMOLINEN)
        rebuildCover(CROMOLINEN, CROMOLINEN, normalTheme());
    else if ((printed || fabric) && to == BINDING_LEATHER)
        rebuildCover(LEATHER, LEATHER, normalTheme());
    else if (printed && to == BINDING_CLAMP)
        rebuildCover(BACKCOVER, FRONTCOVER, normalTheme());
    else if (fabric && to == BINDING_HARDCOVER)
        rebuildCover(FULLCOVER, FULLCOVER, documentTheme);
}

// Only the first and last cover get a new type, but every cover gets default templates. The types
// are set first so that the factory is handed pages that already have them. With a single cover,
// first and last would be the same page and the second type would overwrite the first, hence the
// early return.
void ETFotoBookConverter::rebuildCover(int firstType, int lastType, const ETTheme& theme)
{
    const QList<ETPhotoFunPage*> covers = coverPages();
    if (covers.size() < 2)
        return;
    covers.first()->setPageType(static_cast<ETPhotoFunPageType>(firstType));
    covers.last()->setPageType(static_cast<ETPhotoFunPageType>(lastType));
    const ETPhotoFunPageFactory factory(myModel, myTargetType);
    ETPhotoFunPageListModel* pages = myModel->pageListModel();
    for (ETPhotoFunPage* page : covers)
        factory.applyDefaultTemplates(page, theme, pages->alignmentOf(page), 0);
}

// Acts only when one side has cover or spine pages and the other has none; if both have some,
// their numbers are not compared. It runs after changeCover, which cannot add covers to a book
// that has none.
void ETFotoBookConverter::matchCoverPages(const ETTheme& theme)
{
    // The target's pages before its inner pages: covers and spine.
    QList<int> targetCovers;
    for (int type : myTargetType.pageTypes(0)) {
        if (type != NORMALPAGE)
            targetCovers.append(type);
    }
    ETPhotoFunPageListModel* pages = myModel->pageListModel();
    QList<int> covers;
    for (int i = 0; i < pages->count(); ++i) {
        ETPhotoFunPage* page = pages->page(i);
        if (page && (page->isCover() || page->isSpine()))
            covers.append(i);
    }
    if (targetCovers.isEmpty() && !covers.isEmpty()) {
        // Stapled without a cover: the cover pages go, as the binding
        // question told the user.
        for (qsizetype k = covers.size() - 1; k >= 0; --k) {
            // Going from the highest index down keeps the remaining indices valid. With covers at
            // 0 and 1, removing 0 first would move the other cover to 0, and index 1 would then
            // hit the page behind it.
            ETPhotoFunPage* page = pages->page(covers.at(k));
            pages->removePage(covers.at(k));
            // The page has already left the list; deleteLater puts off its destruction until
            // control returns to the event loop.
            page->deleteLater();
        }
    } else if (!targetCovers.isEmpty() && covers.isEmpty()) {
        // A book without a cover gets the target's empty cover pages.
        const ETPhotoFunPageFactory factory(myModel, myTargetType);
        for (int k = 0; k < targetCovers.size(); ++k) {
            ETPhotoFunPage* page = factory.createPage(static_cast<ETPhotoFunPageType>(targetCovers.at(k)));
            // Inserting at k puts the covers in front in the target's order: two covers land at 0
            // and 1, and the former first page moves to 2. The page must be in the list before the
            // list is asked for its alignment.
            pages->insertPage(k, page);
            factory.applyDefaultTemplates(page, theme, pages->alignmentOf(page), 0);
        }
    }
}

// Swaps a full cover's background for the template with the same content made for the target type.
// Does nothing when the first page is no full cover or has no background under that key.
void ETFotoBookConverter::replaceFirstPageBackground()
{
    ETPhotoFunPage* first = myModel->firstPage();
    if (!first || !(first->type() & FULLCOVER))
        return;
    ETTemplate* background = first->background()->backgroundFor(FullCoverBackgroundKey);
    if (!background)
        return;
    ETTemplate* counterpart = ETTemplateRegistry::instance()->templateOfSameContent(background, myTargetType);
    if (!counterpart) {
        qWarning().noquote() << "ETFotoBookConverter::convert() konnte kein passendes Template finden!";
        return;
    }
    // The result is not checked: with ETNoEditor this changes nothing and the conversion still
    // counts as done.
    ETEditorAccess::instance()->setPageTemplates(first, {counterpart});
}
