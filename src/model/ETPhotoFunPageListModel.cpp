/*
 * Keeps the ordered pages of a document, tells item views about changes to the rows and groups the
 * pages into spreads. A page's alignment, and with it its geometry, follows from its place in the
 * list; the memos for these have to be dropped or rebuilt whenever the list changes. Inserting,
 * removing and swapping do not regroup the spreads themselves: updatePageBundles does that, and
 * movePages calls it. Removed pages are taken out without being deleted, so that mementos can
 * bring them back, with the use counts of their pictures adjusted.
 */
#include "ETPhotoFunPageListModel.h"

#include "ETAbstractDecoration.h"
#include "ETCalendariumConfig.h"
#include "ETDecorationRegistry.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETMementoPage.h"
#include "ETMementoPageListModel.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageAreas.h"
#include "ETPhotoFunPageNumber.h"
#include "ETProductKind.h"
#include "ETProductType.h"
#include "ETProgressDialogController.h"
#include "ETTemplate.h"
#include "ETTemplateList.h"
#include "ETTheme.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPixmap>
#include <QSet>

namespace {

// Page types that are not rendered: hole page backsides, calendar backs, empty pages.
constexpr int UnrenderedPageTypes = 0x2220;
// Page types that hold content templates ("pagetype" bits of 0x1F4).
constexpr int ContentPageTypes = 0x1F4;

} // namespace

ETPhotoFunPageListModel::ETPhotoFunPageListModel(ETPhotoFunModel* model)
    : QAbstractListModel(nullptr), myModel(model)
{
    if (myModel)
        connect(myModel, &ETPhotoFunModel::productTypeChanged, this, &ETPhotoFunPageListModel::productTypeChanged);
}

ETPhotoFunPageListModel::~ETPhotoFunPageListModel()
{
    // Pages go last first; each leaves its spread as it goes.
    forgetPagePositions();
    // A page is taken out and disconnected before its delete, so that nothing it does while going
    // reaches pageChanged or finds it in the list.
    while (!myPages.isEmpty()) {
        ETPhotoFunPage* page = myPages.takeLast();
        disconnect(page, nullptr, this, nullptr);
        delete page;
    }
    myBundles.clear();
    // myBundles only points at the spreads, myOwnedBundles owns them. They go after the pages
    // because a page still leaves its spread while it is deleted.
    qDeleteAll(myOwnedBundles);
    myOwnedBundles.clear();
}

int ETPhotoFunPageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ETPhotoFunPageListModel::data(const QModelIndex& index, int role) const
{
    ETPhotoFunPage* thePage = page(index.row());
    if (!index.isValid() || !thePage)
        return QVariant();
    if (role == Qt::DisplayRole)
        return tr("Seite %1").arg(numberInBook(thePage));
    if (role == Qt::DecorationRole) {
        QPixmap pixmap(60, 60);
        pixmap.fill(Qt::white);
        return pixmap;
    }
    return QVariant();
}

// ---------------------------------------------------------------------------
// Access and counting

int ETPhotoFunPageListModel::numberOfPages(bool withCovers, bool withEmpty) const
{
    // With both flags set the whole list counts, including pages that none of the tests below
    // would match.
    if (withCovers && withEmpty)
        return count();
    int result = 0;
    for (ETPhotoFunPage* p : myPages) {
        if (p->isNormalPage())
            ++result;
        else if (withCovers && (p->isCover() || p->isSpine()))
            ++result;
        else if (withEmpty && p->type() == EMPTYPAGE)
            ++result;
    }
    return result;
}

ETPhotoFunPage* ETPhotoFunPageListModel::page(int index) const
{
    return index >= 0 && index < count() ? myPages.at(index) : nullptr;
}

int ETPhotoFunPageListModel::indexOf(ETPhotoFunPage* thePage) const
{
    if (!thePage)
        return -1;
    // The memo holds only between rememberPagePositions and the next change of the list; in the
    // meantime the search through the list gives the right place.
    if (myIndexMemoValid)
        return myIndexMemo.value(thePage, -1);
    return static_cast<int>(myPages.indexOf(thePage));
}

void ETPhotoFunPageListModel::forgetPagePositions()
{
    // Geometry depends on the alignment and the alignment on the index, so the geometry memos are
    // dropped together with the positions.
    myIndexMemoValid = false;
    myIndexMemo.clear();
    myPageGeometryMemo.clear();
    myGeometryMemo.clear();
}

void ETPhotoFunPageListModel::rememberPagePositions()
{
    forgetPagePositions();
    myIndexMemo.reserve(myPages.size());
    // The first place counts, as in a search from the front.
    for (qsizetype i = myPages.size() - 1; i >= 0; --i)
        myIndexMemo.insert(myPages.at(i), static_cast<int>(i));
    myIndexMemoValid = true;
}

// Counts the normal pages up to and including this one: in cover, spine, cover, normal, normal the
// last page has number 2. A page of another type, or one outside the list, has 0.
int ETPhotoFunPageListModel::numberInBook(ETPhotoFunPage* thePage) const
{
    if (!thePage || thePage->type() != NORMALPAGE)
        return 0;
    int number = 0;
    for (ETPhotoFunPage* p : myPages) {
        if (p->type() == NORMALPAGE)
            ++number;
        if (p == thePage)
            return number;
    }
    return 0;
}

ETPhotoFunPage* ETPhotoFunPageListModel::firstNormalPage() const
{
    for (ETPhotoFunPage* p : myPages) {
        if (p->type() == NORMALPAGE)
            return p;
    }
    return nullptr;
}

ETPhotoFunPageList ETPhotoFunPageListModel::normalPages() const
{
    ETPhotoFunPageList result;
    for (ETPhotoFunPage* p : myPages) {
        if (p->type() == NORMALPAGE)
            result.append(p);
    }
    return result;
}

// Walks from the back, so the result runs from the last page forwards: of normal pages 1 to 6, n =
// 2 gives 6, 5. With fewer than n normal pages it holds them all.
ETPhotoFunPageList ETPhotoFunPageListModel::lastNormalPages(int n) const
{
    ETPhotoFunPageList result;
    for (qsizetype i = myPages.size() - 1; i >= 0; --i) {
        if (myPages.at(i)->type() != NORMALPAGE)
            continue;
        result.append(myPages.at(i));
        if (result.size() == n)
            break;
    }
    return result;
}

int ETPhotoFunPageListModel::lastNonEmptyIndex() const
{
    for (int i = count() - 1; i >= 0; --i) {
        // Empty means the page type EMPTYPAGE here; a normal page without content still counts as
        // non-empty.
        if (myPages.at(i)->type() != EMPTYPAGE)
            return i;
    }
    return -1;
}

// Counts up to the last normal page with content, blank pages before it included: with content on
// pages 1 and 4 of 6 the result is 4.
int ETPhotoFunPageListModel::numberOfUsedNormalPages() const
{
    const ETPhotoFunPageList normal = normalPages();
    if (normal.isEmpty())
        return 0;
    if (normal.last()->hasContent())
        return static_cast<int>(normal.size());
    for (qsizetype i = normal.size() - 1; i >= 0; --i) {
        if (normal.at(i)->hasContent())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Looks only at index 1, where alignmentForIndex expects the spine, whereas spinePage searches the
// whole list.
bool ETPhotoFunPageListModel::hasSpine() const
{
    ETPhotoFunPage* second = page(1);
    return second && second->type() == SPINE;
}

ETPhotoFunPage* ETPhotoFunPageListModel::spinePage() const
{
    for (ETPhotoFunPage* p : myPages) {
        if (p->type() == SPINE)
            return p;
    }
    return nullptr;
}

ETPhotoFunPage* ETPhotoFunPageListModel::frontCoverPage() const
{
    for (ETPhotoFunPage* p : myPages) {
        if (p->isRightCover())
            return p;
    }
    return nullptr;
}

ETPhotoFunPage* ETPhotoFunPageListModel::backCoverPage() const
{
    for (ETPhotoFunPage* p : myPages) {
        if (p->isLeftCover())
            return p;
    }
    return nullptr;
}

ETPhotoFunPage* ETPhotoFunPageListModel::holePageExtra() const
{
    for (ETPhotoFunPage* p : myPages) {
        if (p->type() == HOLEPAGEEXTRA)
            return p;
    }
    return nullptr;
}

ETPhotoFunPage* ETPhotoFunPageListModel::holePageBackside() const
{
    for (ETPhotoFunPage* p : myPages) {
        if (p->type() == HOLEPAGEBACKSIDE)
            return p;
    }
    return nullptr;
}

bool ETPhotoFunPageListModel::hasCoverPages() const
{
    return std::any_of(myPages.cbegin(), myPages.cend(), [](ETPhotoFunPage* p) { return p->isCover(); });
}

ETPhotoFunPageList ETPhotoFunPageListModel::coverPages() const
{
    ETPhotoFunPageList result;
    for (ETPhotoFunPage* p : myPages) {
        if (p->isCover())
            result.append(p);
    }
    return result;
}

ETPhotoFunPageList ETPhotoFunPageListModel::innerPages() const
{
    ETPhotoFunPageList result;
    for (ETPhotoFunPage* p : myPages) {
        if (!p->isCover())
            result.append(p);
    }
    return result;
}

// Book-like products take the inner pages two by two, and an odd last page forms a group of its
// own: five inner pages give groups of 2, 2 and 1. Other products get one group per page.
// updatePageBundles forms the inner spreads from these groups.
QList<ETPhotoFunPageList> ETPhotoFunPageListModel::innerPageGroups() const
{
    const ETPhotoFunPageList inner = innerPages();
    const bool pairs = isBookLikeProduct();
    QList<ETPhotoFunPageList> groups;
    for (qsizetype i = 0; i < inner.size();) {
        ETPhotoFunPageList group{inner.at(i++)};
        if (pairs && i < inner.size())
            group.append(inner.at(i++));
        groups.append(group);
    }
    return groups;
}

ETPhotoFunPageList ETPhotoFunPageListModel::renderablePages() const
{
    ETPhotoFunPageList result;
    for (ETPhotoFunPage* p : myPages) {
        if (!(p->type() & UnrenderedPageTypes))
            result.append(p);
    }
    return result;
}

ETPhotoFunPageList ETPhotoFunPageListModel::pagesWithAreaType(int mask) const
{
    ETPhotoFunPageList result;
    for (ETPhotoFunPage* p : myPages) {
        if (!p->areas().filterByType(static_cast<uint>(mask)).isEmpty())
            result.append(p);
    }
    return result;
}

ETPhotoFunAreaList ETPhotoFunPageListModel::allAreas(uint typeMask) const
{
    ETPhotoFunAreaList result;
    for (ETPhotoFunPage* p : myPages)
        result.append(p->areas().filterByType(typeMask));
    return result;
}

QList<ETPhotoFunPagePropertiesPage> ETPhotoFunPageListModel::pageProperties() const
{
    QList<ETPhotoFunPagePropertiesPage> result;
    for (ETPhotoFunPage* p : myPages)
        result.append(p->properties());
    return result;
}

// While at least one scope lives, pageGeometry reuses what it has computed; when the last one
// ends, the memos are emptied. The depth lets scopes nest, so that an inner one does not clear
// what an outer one still uses. The memo keys hold only page, type and alignment, so the product
// type must stay the same while a scope is open.
class ETPhotoFunPageListModel::GeometryMemoScope
{
public:
    explicit GeometryMemoScope(ETPhotoFunPageListModel* model) : myModel(model) { ++myModel->myGeometryMemoDepth; }
    ~GeometryMemoScope()
    {
        if (--myModel->myGeometryMemoDepth == 0) {
            myModel->myGeometryMemo.clear();
            myModel->myPageGeometryMemo.clear();
        }
    }
    // A copy would lower the depth a second time without having raised it.
    GeometryMemoScope(const GeometryMemoScope&) = delete;
    GeometryMemoScope& operator=(const GeometryMemoScope&) = delete;

private:
    ETPhotoFunPageListModel* myModel;
};

ETPhotoFunPageGeometry ETPhotoFunPageListModel::pageGeometry(ETPhotoFunPage* thePage) const
{
    if (!thePage || !myModel)
        return ETPhotoFunPageGeometry();
    const int type = thePage->type();
    // Outside a scope nothing is remembered, since a change of the product type does not empty the
    // memos.
    if (myGeometryMemoDepth == 0)
        return myModel->pageGeometryFor(type, alignmentOf(thePage));
    const auto known = myPageGeometryMemo.constFind(thePage);
    // A hit counts only while the page still has the type it was stored with. Its position needs
    // no test, because forgetPagePositions empties this memo too.
    if (known != myPageGeometryMemo.cend() && known->first == type)
        return known->second;
    const int alignment = alignmentOf(thePage);
    // The type fills the upper 32 bits and the alignment the lower ones: type 1 with alignment 2
    // gives 0x100000002. Pages of the same type and side share one computation this way.
    const quint64 key = (quint64(quint32(type)) << 32) | quint32(alignment);
    auto found = myGeometryMemo.constFind(key);
    if (found == myGeometryMemo.cend())
        found = myGeometryMemo.insert(key, myModel->pageGeometryFor(type, alignment));
    myPageGeometryMemo.insert(thePage, qMakePair(type, *found));
    return *found;
}

ETPhotoFunPageAlignment ETPhotoFunPageListModel::alignmentOf(ETPhotoFunPage* thePage) const
{
    return alignmentForIndex(indexOf(thePage));
}

ETPhotoFunPageAlignment ETPhotoFunPageListModel::alignmentForIndex(int index) const
{
    if (index < 0)
        return ALIGNUNKNOWN;
    const bool horizontal = horizontalPages();
    // Stacked pages use the same three places with other values: top (16) for left, bottom (32)
    // for right and center (64) for the spine, so the rules below serve both directions.
    const auto left = static_cast<ETPhotoFunPageAlignment>(horizontal ? 1 : 16);
    const auto right = static_cast<ETPhotoFunPageAlignment>(horizontal ? 2 : 32);
    const auto spine = static_cast<ETPhotoFunPageAlignment>(horizontal ? 4 : 64);
    if (isBookLikeProduct()) {
        if (hasSpine()) {
            if (index == 0)
                return left;
            if (index == 1)
                return spine;
            if (index == 2)
                return right;
            // Cover, spine and cover take three places, so from index 3 on odd pages are left: 3
            // and 4 face each other, then 5 and 6. Without a spine the pairs start at 0, and even
            // pages are left.
            return (index % 2) ? left : right;
        }
        return (index % 2) ? right : left;
    }
    const ETProductType type = productType();
    if (type.cardStyleAlignment()) {
        if (horizontal)
            return static_cast<ETPhotoFunPageAlignment>((index % 2) ? 2 : 1);
        // Of stacked cards only index 2 lies on top; every other index is at the bottom.
        return static_cast<ETPhotoFunPageAlignment>(index == 2 ? 16 : 32);
    }
    if (type.collegeBlockStyleAlignment())
        return (index % 2) ? right : left;
    return right;
}

ETPhotoFunPage* ETPhotoFunPageListModel::nextPage(ETPhotoFunPage* thePage) const
{
    const int index = indexOf(thePage);
    // Without this test a page outside the list (index -1) would get page 0 as its successor.
    return index < 0 ? nullptr : page(index + 1);
}

ETPhotoFunPage* ETPhotoFunPageListModel::previousPage(ETPhotoFunPage* thePage) const
{
    const int index = indexOf(thePage);
    return index < 0 ? nullptr : page(index - 1);
}

bool ETPhotoFunPageListModel::hasNextPage(ETPhotoFunPage* thePage) const
{
    const int index = indexOf(thePage);
    return index >= 0 && index < count() - 1;
}

bool ETPhotoFunPageListModel::hasPreviousPage(ETPhotoFunPage* thePage) const
{
    return indexOf(thePage) > 0;
}

ETPhotoFunPage* ETPhotoFunPageListModel::pageAtOffset(ETPhotoFunPage* thePage, int offset) const
{
    const int i = indexOf(thePage);
    const int last = lastNonEmptyIndex();
    // A target at or beyond the last non-empty page becomes that page: with last = 9, an offset of
    // 2 leads from index 3 to 5, but from 8 to 9.
    if (i + offset < last && i > 0)
        return page(i + offset);
    return page(last);
}

ETPhotoFunArea* ETPhotoFunPageListModel::nextImageArea(ETPhotoFunPage* thePage, int filter) const
{
    // The given page is searched as well. For null or a page outside the list the index is -1 and
    // the loop does not run, which nextImageAreaAfter relies on when there is no next page.
    for (int i = indexOf(thePage); i >= 0 && i < count(); ++i) {
        if (ETPhotoFunArea* area = ETPhotoFunPageAreas(*myPages.at(i)).firstImageArea(static_cast<uint>(filter)))
            return area;
    }
    return nullptr;
}

ETPhotoFunArea* ETPhotoFunPageListModel::nextImageAreaAfter(ETPhotoFunArea* area, int filter) const
{
    if (!area)
        return nullptr;
    ETPhotoFunPage* thePage = area->page();
    if (thePage) {
        if (ETPhotoFunArea* next = ETPhotoFunPageAreas(*thePage).nextImageArea(area, static_cast<uint>(filter)))
            return next;
    }
    return nextImageArea(nextPage(thePage), filter);
}

ETPhotoFunAreaList ETPhotoFunPageListModel::findAreas(int first, uint typeMask, uint contentMask) const
{
    if (first < 0 || first >= count()) {
        qWarning().noquote()
            << QStringLiteral("void ETPhotoFunPageListModel::findAreas(%1) hat keine gültige Seitenposition.")
                   .arg(first);
        return ETPhotoFunAreaList();
    }
    ETPhotoFunAreaList result;
    for (int i = first; i < count(); ++i)
        result.append(myPages.at(i)->areas().filterByType(typeMask).filterByContent(contentMask));
    return result;
}

// Counts the matching areas from this one to the end of the document, itself included: as the
// fourth of ten (at = 3) it gives 7.
int ETPhotoFunPageListModel::numberOfAreasFrom(ETPhotoFunArea* area, uint typeMask, uint contentMask) const
{
    if (!area)
        return 0;
    // If the area's page is not in the list, the index is -1, for which findAreas warns and
    // returns an empty list; the result is then 0.
    const ETPhotoFunAreaList found = findAreas(indexOf(area->page()), typeMask, contentMask);
    const qsizetype at = found.indexOf(area);
    // An area that is not among them counts nothing.
    return at < 0 ? 0 : static_cast<int>(found.size() - at);
}

// An image placed in several areas is listed once for each, which lets countImageReferences add
// one use per placement. missingPictures, in contrast, names a picture only once.
QList<ETImage*> ETPhotoFunPageListModel::usedImages() const
{
    QList<ETImage*> result;
    for (ETPhotoFunArea* area : allAreas(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
        if (ETImage* image = area->image())
            result.append(image);
    }
    return result;
}

QStringList ETPhotoFunPageListModel::missingPictures() const
{
    QStringList result;
    for (ETPhotoFunArea* area : allAreas(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
        auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area);
        const QString missing = picture ? picture->missingPicture() : QString();
        if (!missing.isEmpty() && !result.contains(missing))
            result.append(missing);
    }
    return result;
}

// Adds to the counts the images already have, so calling it twice counts each placement twice.
void ETPhotoFunPageListModel::countImageReferences() const
{
    for (ETImage* image : usedImages())
        image->addBookReferences(1);
}

// The delta applies per placement: an image in three frames of these pages changes by three times
// the delta. Pages that leave the book are passed with -1, pages that return with 1.
void ETPhotoFunPageListModel::addPictureUses(const ETPhotoFunPageList& pages, int delta)
{
    for (ETPhotoFunPage* p : pages) {
        for (ETPhotoFunArea* area : p->areas().filterByType(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
            if (ETImage* image = area->image())
                image->addBookReferences(delta);
        }
    }
}

QString ETPhotoFunPageListModel::pageName(ETPhotoFunPage* thePage) const
{
    if (!thePage)
        return tr("unbekannt");
    switch (productType().productKind()) {
    case ProductKindPhotoBook:
        if (thePage->isCover())
            return tr("Einband");
        return tr("Seite %1").arg(numberInBook(thePage));
    case ProductKindCalendar:
        if (thePage->isCover())
            return tr("Titelblatt");
        return ETCalendariumConfig::instance()->monthName(thePage->calendarMonth().month());
    case ProductKindGift: return tr("Geschenk");
    case ProductKindGreetingCard: return tr("Grußkarte");
    case ProductKindDecoration: return tr("Dekoration");
    default: return tr("unbekannt");
    }
}

int ETPhotoFunPageListModel::qualityLevel(double dpi) const
{
    return myModel ? myModel->qualityLevel(dpi) : -1;
}

bool ETPhotoFunPageListModel::isBookLikeProduct() const
{
    const ETProductType type = productType();
    return !type.isSingleSided() && !type.hasOnlyOnePage();
}

ETProductType ETPhotoFunPageListModel::productType() const
{
    return myModel ? myModel->productType() : ETProductType(0);
}

ETTheme ETPhotoFunPageListModel::theme() const
{
    return myModel ? myModel->theme() : ETTheme();
}

bool ETPhotoFunPageListModel::horizontalPages() const
{
    return myModel ? myModel->horizontalPages() : true;
}

int ETPhotoFunPageListModel::gridSpacing() const
{
    return myModel ? myModel->gridSpacing() : 0;
}

QDate ETPhotoFunPageListModel::startDate() const
{
    return myModel ? myModel->startDate() : QDate();
}

QDate ETPhotoFunPageListModel::endDate() const
{
    return myModel ? myModel->endDate() : QDate();
}

bool ETPhotoFunPageListModel::hasPageNumbers() const
{
    return myModel && myModel->hasPageNumbers(0);
}

int ETPhotoFunPageListModel::productionPageNumber(ETPhotoFunPage* thePage) const
{
    return myModel ? myModel->productionPageNumber(thePage) : 0;
}

// ---------------------------------------------------------------------------
// Changing the list

void ETPhotoFunPageListModel::insertOne(ETPhotoFunPage* thePage, int index)
{
    // Views hear of the row before it exists, as the item model contract asks.
    beginInsertRows(QModelIndex(), index, index);
    myPages.insert(index, thePage);
    // The memo has to go before endInsertRows, because views answering that call may ask for
    // positions, which are then searched in the list.
    forgetPagePositions();
    // UniqueConnection keeps a page that is already connected from reporting each change twice.
    connect(thePage, &ETPhotoFunPage::changed, this, &ETPhotoFunPageListModel::pageChanged,
            Qt::UniqueConnection);
    endInsertRows();
}

void ETPhotoFunPageListModel::emitRowsChanged(int first, int last)
{
    // An empty or invalid range is dropped silently, so callers may pass 0 and count() - 1 for an
    // empty list, or the -1 that indexOf gives for an unknown page.
    if (first < 0 || last < first || last >= count())
        return;
    emit dataChanged(index(first), index(last));
}

void ETPhotoFunPageListModel::insertPages(const ETPhotoFunPageList& newPages, int position)
{
    if (newPages.isEmpty())
        return;
    // A position out of range moves to the nearest end: -1 inserts in front, one past count()
    // appends.
    position = qBound(0, position, count());
    ETPhotoFunPage* holeExtra = nullptr;
    int at = position;
    for (ETPhotoFunPage* p : newPages) {
        // The place at advances only for pages really inserted, so skipped nulls and pages already
        // in the list leave no gap between the new ones.
        if (!p || myPages.contains(p))
            continue;
        insertOne(p, at++);
        if (p->type() & HOLEPAGEEXTRA)
            holeExtra = p;
    }
    // One rebuild after the loop replaces one per page; while the loop runs, indexOf searches the
    // list itself.
    rememberPagePositions();
    emit numOfPagesChanged(static_cast<unsigned int>(count()));
    // The rows behind the new pages are reported too, since their numbers and sides may have
    // changed.
    emitRowsChanged(position, count() - 1);
    // Announced last, when list and positions are complete; of several such pages only the last
    // one is named.
    if (holeExtra)
        emit holePageExtraChanged(holeExtra);
}

void ETPhotoFunPageListModel::insertPage(int index, ETPhotoFunPage* thePage)
{
    insertPages(ETPhotoFunPageList{thePage}, index);
}

void ETPhotoFunPageListModel::removePages(int first, int n)
{
    ETPhotoFunPage* firstPage = page(first);
    if (!firstPage)
        return;
    // A count reaching past the end is cut: first = 8 and n = 5 in a list of 10 removes two pages.
    n = qMin(n, count() - first);
    if (n <= 0)
        return;
    beginRemoveRows(QModelIndex(), first, first + n - 1);
    firstPage->clear();
    forgetPagePositions();
    ETPhotoFunPageList removedPages;
    for (int i = 0; i < n; ++i) {
        // The next page moves up into the gap, so first is the right index in every round. The
        // pages are only taken out and disconnected, not deleted.
        ETPhotoFunPage* removed = myPages.takeAt(first);
        disconnect(removed, nullptr, this, nullptr);
        removedPages.append(removed);
    }
    // The other removed pages keep their frames for undo; the book no
    // longer uses their pictures.
    addPictureUses(removedPages, -1);
    // Rebuilt before endRemoveRows, so that views answering that call already find the new
    // positions.
    rememberPagePositions();
    endRemoveRows();
    emit numOfPagesChanged(static_cast<unsigned int>(count()));
    emitRowsChanged(first, count() - 1);
}

void ETPhotoFunPageListModel::removePage(int index)
{
    removePages(index, 1);
}

void ETPhotoFunPageListModel::swapPages(ETPhotoFunPage* pageA, ETPhotoFunPage* pageB)
{
    Q_ASSERT_X(pageA, "ETPhotoFunPageListModel::swapPages", "pageA ist NULL");
    Q_ASSERT_X(pageB, "ETPhotoFunPageListModel::swapPages", "pageB ist NULL");
    const int a = indexOf(pageA);
    const int b = indexOf(pageB);
    if (a < 0 || b < 0)
        return;
    // Until updatePageBundles runs, myBundles still leads both pages to their former spreads.
    myPages.swapItemsAt(a, b);
    rememberPagePositions();
    emitRowsChanged(a, a);
    emitRowsChanged(b, b);
}

void ETPhotoFunPageListModel::movePages(ETFotoBookPageBundle* theBundleToMove, ETFotoBookPageBundle* theTargetBundle)
{
    Q_ASSERT_X(theBundleToMove, "ETPhotoFunPageListModel::movePages", "theBundleToMove ist NULL");
    Q_ASSERT_X(theTargetBundle, "ETPhotoFunPageListModel::movePages", "theTargetBundle ist NULL");
    if (!theBundleToMove || !theTargetBundle)
        return;
    // Only pairs are moved: a spread of another size would tear a neighbour apart.
    if (theBundleToMove->pages().size() != 2 || theTargetBundle->pages().size() != 2) {
        qWarning("ETPhotoFunPageListModel::movePages: nur Doppelseiten aus zwei Seiten werden verschoben");
        return;
    }
    // Only the first page of each spread is looked up and the second is taken to be at the next
    // index. Both spreads must therefore have their pages side by side in the list, as
    // innerPageGroups forms them.
    const int a = indexOf(theBundleToMove->firstPage());
    const int t = indexOf(theTargetBundle->firstPage());
    const int n = count();
    if (a < 0 || t < 0)
        return;
    if (a > t) {
        if (a + 1 < n) {
            // Moving forwards, the second page goes first; the first page then slides to a + 1,
            // where the same call fetches it. With a = 6 and t = 2, the order 2 3 4 5 6 7 becomes
            // 7 2 3 4 5 6 and then 6 7 2 3 4 5.
            myPages.move(a + 1, t);
            myPages.move(a + 1, t);
        }
    } else if (t + 1 < n) {
        // Moving backwards, the pair lands behind the target. With a = 2 and t = 6, the order 2 3
        // 4 5 6 7 becomes 3 4 5 6 7 2 and then 4 5 6 7 2 3. When both spreads are the same, the
        // two moves cancel out.
        myPages.move(a, t + 1);
        myPages.move(a, t + 1);
    } else {
        myPages.move(a, t);
        myPages.move(a, t);
    }
    rememberPagePositions();
    updatePageBundles();
    emitRowsChanged(0, count() - 1);
}

void ETPhotoFunPageListModel::restoreMemento(const ETMementoPageListModel* memento)
{
    if (!memento)
        return;
    const ETMementoList& mementos = memento->pageMementos();
    // Compares the pages place by place. If they all match, the method returns without calling
    // restore() on any page memento, so it only acts when the list itself differs.
    bool same = mementos.size() == myPages.size();
    for (qsizetype i = 0; same && i < mementos.size(); ++i) {
        const auto* pageMemento = qobject_cast<const ETMementoPage*>(mementos.at(i));
        if (pageMemento && pageMemento->page() && pageMemento->page() != myPages.at(i))
            same = false;
    }
    if (same)
        return;
    // Pages that leave no longer use their pictures; pages that come back
    // use them again as they hold them now (restoring their frames below
    // counts any change of a frame's picture itself).
    ETPhotoFunPageList wanted;
    for (ETMemento* m : mementos) {
        const auto* pageMemento = qobject_cast<const ETMementoPage*>(m);
        if (pageMemento && pageMemento->page())
            wanted.append(pageMemento->page());
    }
    // With A, B, C in the list and A, C, D in the memento, only B is leaving and only D is coming;
    // A and C keep their counts.
    ETPhotoFunPageList leaving;
    for (ETPhotoFunPage* p : std::as_const(myPages)) {
        if (!wanted.contains(p))
            leaving.append(p);
    }
    ETPhotoFunPageList coming;
    for (ETPhotoFunPage* p : std::as_const(wanted)) {
        if (!myPages.contains(p) && !coming.contains(p))
            coming.append(p);
    }
    addPictureUses(leaving, -1);
    addPictureUses(coming, 1);
    // Views see the exchange as a removal of all rows followed by an insertion. An empty list
    // skips its step, because rows 0 to -1 would be no valid range.
    if (!myPages.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, count() - 1);
        for (ETPhotoFunPage* p : myPages)
            disconnect(p, nullptr, this, nullptr);
        // The pages are dropped from the list without being deleted, since mementos refer to them
        // and may put them back.
        myPages.clear();
        forgetPagePositions();
        endRemoveRows();
    }
    ETPhotoFunPageList restored;
    for (ETMemento* m : mementos) {
        const auto* pageMemento = qobject_cast<const ETMementoPage*>(m);
        ETPhotoFunPage* p = pageMemento ? pageMemento->restore() : nullptr;
        // A memento that yields no page is passed over, and a page named twice enters the list
        // once.
        if (p && !restored.contains(p))
            restored.append(p);
    }
    if (!restored.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, static_cast<int>(restored.size()) - 1);
        for (ETPhotoFunPage* p : restored) {
            myPages.append(p);
            connect(p, &ETPhotoFunPage::changed, this, &ETPhotoFunPageListModel::pageChanged, Qt::UniqueConnection);
        }
        rememberPagePositions();
        endInsertRows();
    }
    emit numOfPagesChanged(static_cast<unsigned int>(count()));
    emitRowsChanged(0, count() - 1);
}

// Takes one memento per page in list order, the order in which restoreMemento rebuilds the list.
// The new object is handed to the caller.
ETMementoPageListModel* ETPhotoFunPageListModel::createMemento() const
{
    ETMementoList pageMementos;
    for (ETPhotoFunPage* p : myPages)
        pageMementos.append(p->createMemento());
    return new ETMementoPageListModel(const_cast<ETPhotoFunPageListModel*>(this), pageMementos);
}

// Stops with false at the first area that cannot be relocated, or when the user cancels. Areas
// relocated before that are not taken back here, so false can leave the pages partly moved.
bool ETPhotoFunPageListModel::copyImagesTo(const QDir& folder, bool quiet, QStringList* gone)
{
    std::unique_ptr<ETProgressDialogController> progress;
    if (!quiet) {
        progress = std::make_unique<ETProgressDialogController>();
        progress->start(tr("Bilder vorbereiten..."), count(), 0);
    }
    // A copy of the list: progress events may reach the editor meanwhile.
    const ETPhotoFunPageList all = myPages;
    for (ETPhotoFunPage* p : all) {
        for (ETPhotoFunArea* area : p->areas().filterByType(ALLAREATYPES)) {
            // A picture whose file is gone cannot be copied: it is named to
            // the caller, the rest of the save goes on.
            if (ETImage* picture = area->image(); gone && picture && !QFileInfo::exists(picture->absoluteFilePath())
                                                   && !gone->contains(picture->absoluteFilePath()))
                gone->append(picture->absoluteFilePath());
            if (!area->relocateImage(folder))
                return false;
            if (progress && progress->wasCanceled())
                return false;
        }
        if (progress)
            progress->increaseProgress(1);
    }
    return true;
}

void ETPhotoFunPageListModel::notifyPageChanged(ETPhotoFunPage* thePage)
{
    const int row = indexOf(thePage);
    emitRowsChanged(row, row);
}

void ETPhotoFunPageListModel::notifyPagesChanged(ETPhotoFunPage* a, ETPhotoFunPage* b)
{
    // The page a has to stand before b or be the same; emitRowsChanged drops a reversed pair and a
    // pair whose first page is unknown.
    emitRowsChanged(indexOf(a), indexOf(b));
}

void ETPhotoFunPageListModel::relayoutBundles()
{
    // Geometries asked for while the spreads refresh are computed once per page type and alignment
    // instead of once per request.
    const GeometryMemoScope memo(this);
    for (ETFotoBookPageBundle* bundle : bundles())
        bundle->refresh();
}

// ---------------------------------------------------------------------------
// Slots

void ETPhotoFunPageListModel::everythingChanged()
{
    // A reset without any change in between makes views read everything anew; unlike dataChanged
    // it also invalidates the indexes they hold.
    beginResetModel();
    endResetModel();
}

void ETPhotoFunPageListModel::allPagesHaveChanged()
{
    emitRowsChanged(0, count() - 1);
}

void ETPhotoFunPageListModel::productTypeChanged(const ETProductType&)
{
}

// The spreads an update starts from, in the order they were gathered (a
// spread once for each of its pages), found by their pages: a group takes
// the last of them with exactly its pages that no earlier group took. Adding
// pages a step at a time updates the spreads every step: searching all
// spreads for every group made that grow with the square of the pages.
struct ETPhotoFunPageListModel::FormerBundles
{
    QHash<QList<ETPhotoFunPage*>, QList<ETFotoBookPageBundle*>> byPages;
    // A spread stands in byPages once for each of its pages, so this set keeps it from being
    // handed out twice.
    QSet<ETFotoBookPageBundle*> taken;
};

// Reusing the spread that already has exactly these pages keeps pointers to it valid across an
// update. Otherwise a new one is made, which myOwnedBundles owns from then on.
ETFotoBookPageBundle* ETPhotoFunPageListModel::takeOrMakeBundle(FormerBundles& former,
                                                                const ETPhotoFunPageList& group)
{
    const auto candidates = former.byPages.constFind(group);
    if (candidates != former.byPages.cend()) {
        for (auto it = candidates->crbegin(); it != candidates->crend(); ++it) {
            if (!former.taken.contains(*it)) {
                former.taken.insert(*it);
                return *it;
            }
        }
    }
    auto* bundle = new ETFotoBookPageBundle(horizontalPages() ? 1 : 0);
    myOwnedBundles.append(bundle);
    bundle->appendPages(group);
    return bundle;
}

void ETPhotoFunPageListModel::updatePageBundles()
{
    const GeometryMemoScope memo(this);
    QList<ETFotoBookPageBundle*> old = myBundles.values();
    // A cover spread without pages is in no map entry; it is matched like the others.
    QSet<ETFotoBookPageBundle*> gathered(old.cbegin(), old.cend());
    for (ETFotoBookPageBundle* bundle : myOwnedBundles) {
        if (bundle->pages().isEmpty() && !gathered.contains(bundle)) {
            old.append(bundle);
            gathered.insert(bundle);
        }
    }
    FormerBundles former;
    // The key is the page list in its order, so a pair whose pages have changed places finds no
    // former spread and gets a new one.
    for (ETFotoBookPageBundle* bundle : std::as_const(old))
        former.byPages[bundle->pages()].append(bundle);
    myBundles.clear();
    QSet<ETFotoBookPageBundle*> kept;

    // A cover spread is kept or made even when there are no cover pages. It then has no entry in
    // myBundles and is reachable only through myOwnedBundles.
    ETFotoBookPageBundle* cover = takeOrMakeBundle(former, coverPages());
    kept.insert(cover);
    for (ETPhotoFunPage* p : cover->pages())
        myBundles.insert(p, cover);

    const ETPhotoFunPageList inner = innerPages();
    for (const ETPhotoFunPageList& group : innerPageGroups()) {
        ETFotoBookPageBundle* bundle = takeOrMakeBundle(former, group);
        kept.insert(bundle);
        for (ETPhotoFunPage* p : group)
            myBundles.insert(p, bundle);
    }

    // Spreads whose page group changed are gone.
    for (qsizetype i = myOwnedBundles.size() - 1; i >= 0; --i) {
        // Going backwards, removeAt does not shift the entries still to be visited. The deletion
        // waits until myBundles is refilled, so that no entry there points at a deleted spread.
        ETFotoBookPageBundle* bundle = myOwnedBundles.at(i);
        if (!kept.contains(bundle)) {
            myOwnedBundles.removeAt(i);
            delete bundle;
        }
    }
    // Inserting or removing pages renumbers the pages after them.
    for (ETPhotoFunPage* p : inner) {
        for (ETPhotoFunArea* area : p->areas().filterByType(TEXTAREA)) {
            if (auto* number = qobject_cast<ETPhotoFunPageNumber*>(area))
                number->updateText();
        }
    }
}

// ---------------------------------------------------------------------------
// Template and drop checks

int ETPhotoFunPageListModel::effectiveStrategy(int strategy, ETTemplate* templ, ETPhotoFunPage* thePage) const
{
    // A strategy of 0 leaves the choice to the template's repeat, and 0 there falls back to 1,
    // this page only. 9 becomes the strategy for the side the page lies on: 4 left, 5 right, 6
    // top, 7 bottom. On a spine or a page without known alignment it stays 9, which
    // pageRangeForStrategy handles as this page only, with a warning.
    int s = strategy;
    if (s == 0)
        s = templ ? templ->repeat() : 0;
    if (s == 0)
        s = 1;
    if (s == 9 && thePage) {
        switch (alignmentOf(thePage)) {
        case 2: return 5;
        case 16: return 6;
        case 32: return 7;
        case 1: return 4;
        default: break;
        }
    }
    return s;
}

// Strategies 4 to 7 each keep the pages of one side, in the numbering effectiveStrategy uses for
// 9; the others leave no page out.
bool ETPhotoFunPageListModel::strategyExcludes(int strategy, ETPhotoFunPageAlignment alignment)
{
    switch (strategy) {
    case 4: return alignment != 1;
    case 5: return alignment != 2;
    case 6: return alignment != 16;
    case 7: return alignment != 32;
    default: return false;
    }
}

// Gives the first and last page of the range, both included, for an already resolved strategy. The
// one-sided strategies 4 to 7 get the same range as 3, from the first normal page to the last one
// not of type EMPTYPAGE, so callers have to test each page with strategyExcludes as well.
QPair<ETPhotoFunPage*, ETPhotoFunPage*> ETPhotoFunPageListModel::pageRangeForStrategy(int strategy,
                                                                                     ETPhotoFunPage* thePage) const
{
    switch (strategy) {
    case 1: return {thePage, thePage};
    case 2: return {page(0), page(count() - 1)};
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return {firstNormalPage(), page(lastNonEmptyIndex())};
    case 8: return {thePage, page(count() - 1)};
    default:
        qWarning().noquote() << QStringLiteral(
            "ETPhotoFunPageListModel::canAcceptPageTemplate hat nicht implementierete InsertionStrategy entdeckt, "
            "benutze 'nur auf dieser Seite'!");
        return {thePage, thePage};
    }
}

// Walks the same pages as canAcceptPageTemplate does for this layout and gathers those that can
// take it but would lose content. Pages that cannot take it are left out. Templates that follow
// the layout through nextTemplate are not considered.
ETPhotoFunPageList ETPhotoFunPageListModel::pagesLosingContentToLayout(ETTemplate* layout, ETPhotoFunPage* thePage,
                                                                      int strategy, int flags) const
{
    ETPhotoFunPageList losing;
    if (!layout || indexOf(thePage) < 0)
        return losing;
    // A page template of a group without layout clears the page's areas:
    // it has no frame for anything.
    const bool clears = (layout->backgroundType() & 500) && !layout->joinedGroupHasLayout() && !(flags & 32);
    if (!layout->hasLayout() && !clears)
        return losing;
    QList<int> types;
    for (const ETTemplateAreaDefinition& definition : layout->areas())
        types.append(definition.type());
    if (clears)
        types.clear();
    const int s = effectiveStrategy(strategy, layout, thePage);
    const QPair<ETPhotoFunPage*, ETPhotoFunPage*> range = pageRangeForStrategy(s, thePage);
    const int first = indexOf(range.first);
    // A missing first or last page has index -1, and either one keeps the loop from running.
    for (int i = first; i >= 0 && i <= indexOf(range.second); ++i) {
        ETPhotoFunPage* current = page(i);
        if (!current || strategyExcludes(s, alignmentForIndex(i)))
            continue;
        ETTemplateList single;
        single.append(layout);
        if (current->canApplyTemplateList(single, flags) && current->layoutLeavesContentOut(types, flags))
            losing.append(current);
    }
    return losing;
}

// Every page of the strategy's range has to accept the template, and then the rest of its chain
// has to fit as well. A joined successor is tested on the same page, any other on the page after
// it. With strategy 1, three templates that are not joined, starting at index 4, need the pages 4,
// 5 and 6; if one is missing, the answer is false.
bool ETPhotoFunPageListModel::canAcceptPageTemplate(ETTemplate* templ, ETPhotoFunPage* thePage, int strategy,
                                                    int flag) const
{
    const int s = effectiveStrategy(strategy, templ, thePage);
    const QPair<ETPhotoFunPage*, ETPhotoFunPage*> range = pageRangeForStrategy(s, thePage);
    const int first = indexOf(range.first);
    // A range without a valid first page (no normal pages) asks no page.
    if (first >= 0) {
        for (int i = first; i >= 0 && i <= indexOf(range.second); ++i) {
            ETPhotoFunPage* current = page(i);
            if (!current || strategyExcludes(s, alignmentForIndex(i)))
                continue;
            ETTemplateList single;
            single.append(templ);
            if (!current->canApplyTemplateList(single, flag))
                return false;
        }
    }
    if (!templ || !templ->nextTemplate())
        return true;
    if (templ->isJoined())
        return canAcceptPageTemplate(templ->nextTemplate(), thePage, strategy, flag);
    ETPhotoFunPage* next = nextPage(thePage);
    if (!next)
        return false;
    // The strategy is passed on as it came in, not as resolved above, so with 0 each template of
    // the chain brings its own repeat.
    return canAcceptPageTemplate(templ->nextTemplate(), next, strategy, flag);
}

bool ETPhotoFunPageListModel::canAcceptTemplates(const ETTemplateList& templates, ETPhotoFunPage* thePage,
                                                 int strategy, int flag) const
{
    const ETProductType type = productType();
    ETPhotoFunPage* target = thePage;
    const bool content = std::any_of(templates.cbegin(), templates.cend(), [](ETTemplate* t) {
        return t && (t->pageTypeMask() & ContentPageTypes);
    });
    // One content template in the list is enough to redirect the target for all of them, including
    // those without a content page type.
    if (content)
        target = page(type.contentRedirect(indexOf(thePage)));
    for (ETTemplate* templ : templates) {
        // A content template also needs a target whose index the product type allows content on;
        // this is asked before the page itself is.
        if (templ && (templ->pageTypeMask() & ContentPageTypes) && !type.pageCanHaveContent(indexOf(target)))
            return false;
        if (!canAcceptPageTemplate(templ, target, strategy, flag))
            return false;
    }
    return true;
}

// The first kind of data that is recognised decides, without trying the others. Images depend on
// the page and the target areas. Templates are tested with strategy 0, so that the repeat of each
// one sets its range.
bool ETPhotoFunPageListModel::canDropMimeData(int index, const QMimeData* data,
                                              const ETPhotoFunAreaList& targetAreas) const
{
    ETPhotoFunPage* thePage = page(index);
    if (!thePage || !data)
        return false;
    if (ETImageList::canDecodeMimeData(data))
        return thePage->acceptsContent(targetAreas);
    if (ETTemplateList::canDecode(data))
        return canAcceptTemplates(ETTemplateList::fromMimeData(data), thePage, 0, 0);
    if (data->hasFormat(ETAbstractDecoration::mimeType())) {
        // Only cliparts become areas of their own.
        if (!ETAbstractDecoration::decodeClipartOrFading(ETDecorationRegistry::instance()->cliparts(), data))
            return false;
        return thePage->properties().allowsAreaType(CLIPARTAREA);
    }
    return false;
}
