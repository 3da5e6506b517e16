#include "ETPhotoFunDoublePageListModel.h"

#include "ETAfterDrop.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETImageList.h"
#include "ETLogInfo.h"
#include "ETMacroListOfCommands.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerDrops.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageNaming.h"
#include "ETTemplate.h"
#include "ETTemplateList.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QColor>
#include <QDataStream>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QSize>

#include <algorithm>

namespace {

// Background positions of a theme background (left, right, both, spread ...).
constexpr int SpreadThemeBackgroundMask = 500;

// The edge drawn around a page that brings no surrounding of its own.
constexpr QRgb ThumbnailPageEdge = qRgb(150, 150, 150);

// Marks the trimmed edges of the spread's pages on its thumbnail, placed the
// way the scene renders into an image (the scene centred, aspect kept). A
// page whose product draws a surrounding (book block, spiral, frame, mock-up)
// shows its edges through it; without one an empty white page would vanish
// in the white thumbnail. The outline only takes pixels that are still
// white, so content and backgrounds are shown as drawn; the outlines of two
// pages side by side meet at the fold.
void drawPageEdges(QImage* image, ETFotoBookPageBundle* bundle)
{
    const QRectF source = bundle->scene()->sceneRect();
    if (source.isEmpty())
        return;
    const double s = std::min(image->width() / source.width(), image->height() / source.height());
    QRectF target(0, 0, source.width() * s, source.height() * s);
    target.moveCenter(QRectF(image->rect()).center());
    QImage edges(image->size(), QImage::Format_ARGB32_Premultiplied);
    edges.fill(Qt::transparent);
    QPainter painter(&edges);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    bool any = false;
    for (ETPhotoFunPage* page : bundle->pages()) {
        if (!page || page->decorationRule())
            continue;
        const QRectF trimmed(bundle->pageOffset(page), page->usableSize());
        const QRectF shown(target.topLeft() + (trimmed.topLeft() - source.topLeft()) * s, trimmed.size() * s);
        // Whole pixels: the first and last row and column of the page carry the line.
        painter.drawRect(shown.toRect().adjusted(0, 0, -1, -1));
        any = true;
    }
    painter.end();
    if (!any)
        return;
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            if (qAlpha(edges.pixel(x, y)) && image->pixel(x, y) == white)
                image->setPixel(x, y, ThumbnailPageEdge);
        }
    }
}

} // namespace

QString ETPhotoFunDoublePageListModel::mimeType()
{
    return QStringLiteral("vistabureau/doublepage");
}

ETPhotoFunDoublePageListModel::ETPhotoFunDoublePageListModel(ETPhotoFunPageListModel* pages, QObject* parent)
    : QAbstractListModel(parent)
{
    setPageListModel(pages);
}

ETPhotoFunDoublePageListModel::~ETPhotoFunDoublePageListModel() = default;

void ETPhotoFunDoublePageListModel::setPageListModel(ETPhotoFunPageListModel* pages)
{
    beginResetModel();
    if (m_pages)
        disconnect(m_pages, nullptr, this, nullptr);
    m_pages = pages;
    if (pages) {
        connect(pages, &QAbstractItemModel::dataChanged, this, &ETPhotoFunDoublePageListModel::pageDataChanged);
        connect(pages, &QAbstractItemModel::rowsAboutToBeInserted, this,
                &ETPhotoFunDoublePageListModel::pagesAboutToBeInserted);
        connect(pages, &QAbstractItemModel::rowsInserted, this, &ETPhotoFunDoublePageListModel::pagesInserted);
        connect(pages, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &ETPhotoFunDoublePageListModel::pagesAboutToBeRemoved);
        connect(pages, &QAbstractItemModel::rowsRemoved, this, &ETPhotoFunDoublePageListModel::pagesRemoved);
        connect(pages, &QAbstractItemModel::modelReset, this, &ETPhotoFunDoublePageListModel::pagesReset);
    }
    m_layoutValid = false;
    m_rowCount = numberOfDoublePages();
    m_cache.clear();
    resizeCache();
    endResetModel();
}

// ---- Spread geometry

int ETPhotoFunDoublePageListModel::pageCount() const
{
    return m_pages ? m_pages->count() : 0;
}

ETPhotoFunPage* ETPhotoFunDoublePageListModel::pageAt(int index) const
{
    return m_pages && index >= 0 && index < m_pages->count() ? m_pages->page(index) : nullptr;
}

bool ETPhotoFunDoublePageListModel::isBookLike() const
{
    return m_pages && m_pages->isBookLikeProduct();
}

void ETPhotoFunDoublePageListModel::updateLayout() const
{
    // Whether a page is a cover depends on its type and place, so the pages
    // in order with their types (and the product's kind) decide the rows.
    const int count = pageCount();
    const bool bookLike = isBookLike();
    bool same = m_layoutValid && bookLike == m_layoutBookLike && m_layoutPages.size() == count;
    for (int i = 0; same && i < count; ++i) {
        const ETPhotoFunPage* page = pageAt(i);
        same = m_layoutPages.at(i).first == page && m_layoutPages.at(i).second == page->type();
    }
    if (same)
        return;

    m_layoutPages.clear();
    m_spreads.clear();
    m_rowOfIndex.fill(-1, count);
    QHash<const ETPhotoFunPage*, int> indexOf;
    for (int i = 0; i < count; ++i) {
        ETPhotoFunPage* page = pageAt(i);
        m_layoutPages.append({page, page->type()});
        indexOf.insert(page, i);
    }
    // The rows are the spreads the canvas shows: all cover pages, then the
    // inner pages grouped as the page list groups them.
    QList<ETPhotoFunPageList> groups;
    if (m_pages) {
        const ETPhotoFunPageList covers = m_pages->coverPages();
        if (!covers.isEmpty())
            groups.append(covers);
        groups += m_pages->innerPageGroups();
    }
    for (const ETPhotoFunPageList& group : groups) {
        ETPhotoFunPage* middle = nullptr;
        ETPhotoFunPageList sides;
        for (ETPhotoFunPage* page : group) {
            m_rowOfIndex[indexOf.value(page)] = static_cast<int>(m_spreads.size());
            if (!middle && page->isSpine())
                middle = page;
            else
                sides.append(page);
        }
        ETPhotoFunPage* left = sides.value(0, nullptr);
        ETPhotoFunPage* right = sides.value(1, nullptr);
        if (sides.size() == 1 && !bookLike)
            std::swap(left, right);
        m_spreads.append(ETPhotoFunDoublePage(left, right, middle));
    }
    m_layoutBookLike = bookLike;
    m_layoutValid = true;
}

const QList<ETPhotoFunDoublePage>& ETPhotoFunDoublePageListModel::spreads() const
{
    updateLayout();
    return m_spreads;
}

const QList<int>& ETPhotoFunDoublePageListModel::rowsOfPageIndexes() const
{
    updateLayout();
    return m_rowOfIndex;
}

int ETPhotoFunDoublePageListModel::numberOfDoublePages(bool) const
{
    return static_cast<int>(spreads().size());
}

ETPhotoFunPage* ETPhotoFunDoublePageListModel::leftPage(int row) const
{
    return doublePage(row).left();
}

ETPhotoFunPage* ETPhotoFunDoublePageListModel::rightPage(int row) const
{
    return doublePage(row).right();
}

ETPhotoFunPage* ETPhotoFunDoublePageListModel::middlePage(int row) const
{
    return doublePage(row).middle();
}

ETPhotoFunDoublePage ETPhotoFunDoublePageListModel::doublePage(int row) const
{
    const QList<ETPhotoFunDoublePage>& all = spreads();
    return row >= 0 && row < all.size() ? all.at(row) : ETPhotoFunDoublePage(nullptr, nullptr, nullptr);
}

int ETPhotoFunDoublePageListModel::rowOfPageIndex(int index) const
{
    return rowsOfPageIndexes().value(index, -1);
}

int ETPhotoFunDoublePageListModel::rowOfPage(ETPhotoFunPage* page) const
{
    return m_pages && page ? rowOfPageIndex(m_pages->indexOf(page)) : -1;
}

ETPhotoFunDoublePage ETPhotoFunDoublePageListModel::doublePageOfPage(ETPhotoFunPage* page) const
{
    return doublePage(rowOfPage(page));
}

ETFotoBookPageBundle* ETPhotoFunDoublePageListModel::bundleOfRow(int row) const
{
    const ETPhotoFunDoublePage spread = doublePage(row);
    for (ETPhotoFunPage* page : {spread.left(), spread.right(), spread.middle()}) {
        if (page)
            return m_pages->bundleOf(page);
    }
    return nullptr;
}

int ETPhotoFunDoublePageListModel::signalRowOf(ETPhotoFunPage* page) const
{
    const ETPhotoFunDoublePage spread = doublePageOfPage(page);
    return qMax(rowOfPage(spread.left()), rowOfPage(spread.right()));
}

// ---- List interface

int ETPhotoFunDoublePageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

QVariant ETPhotoFunDoublePageListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= rowCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return ETPhotoFunPageNaming::instance()->doublePageName(doublePage(row), row);
    case Qt::DecorationRole: {
        if (const QImage* image = thumbnail(row))
            return *image;
        logInfo(QStringLiteral("ETPhotoFunDoublePageListModel::data konnte doublepage %1 nicht im cache finden.")
                    .arg(row));
        return QImage();
    }
    case Qt::BackgroundRole:
        return QColor(QStringLiteral("white"));
    case Qt::SizeHintRole:
        return QSize(120, 80);
    default:
        return QVariant();
    }
}

Qt::ItemFlags ETPhotoFunDoublePageListModel::flags(const QModelIndex& index) const
{
    // The root is no item: it carries no flags (views and model checks rely on it).
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    const ETPhotoFunDoublePage spread = doublePage(index.row());
    bool movable = !spread.isCover() && !spread.hasEmptyOrBacksidePage();
    if (movable && spread.hasBackground(SpreadThemeBackgroundMask) && m_pages && m_pages->model()
        && !m_pages->model()->theme().movable())
        movable = false;
    if (movable)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    else
        flags &= ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    return flags;
}

Qt::DropActions ETPhotoFunDoublePageListModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QStringList ETPhotoFunDoublePageListModel::mimeTypes() const
{
    return {mimeType()};
}

QMimeData* ETPhotoFunDoublePageListModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    for (const QModelIndex& index : indexes) {
        if (index.isValid())
            stream << qint32(index.row());
    }
    auto* data = new QMimeData;
    data->setData(mimeType(), bytes);
    return data;
}

QList<int> ETPhotoFunDoublePageListModel::readRows(const QMimeData* data)
{
    QList<int> rows;
    QDataStream stream(data->data(mimeType()));
    stream.setVersion(StreamVersion);
    while (!stream.atEnd()) {
        qint32 row = 0;
        stream >> row;
        // A truncated entry ends the list.
        if (stream.status() != QDataStream::Ok)
            break;
        rows.append(row);
    }
    return rows;
}

bool ETPhotoFunDoublePageListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                                 const QModelIndex& parent)
{
    if (parent.isValid()) {
        row = parent.row();
        column = parent.column();
    }
    if (column != 0 || row < 0 || row >= rowCount())
        return false;
    if (action == Qt::IgnoreAction)
        return true;
    return dropOnRow(row, data);
}

// ---- Drops

bool ETPhotoFunDoublePageListModel::canDropOnRow(int row, const QMimeData* data) const
{
    if (!data || row < 0 || row >= rowCount())
        return false;
    const ETPhotoFunDoublePage spread = doublePage(row);
    if (data->hasFormat(mimeType()))
        return !spread.isCover() && !spread.hasEmptyOrBacksidePage();
    return spread.canDrop(data);
}

bool ETPhotoFunDoublePageListModel::dropOnRow(int row, const QMimeData* data)
{
    bool result = false;
    if (canDropOnRow(row, data)) {
        if (data->hasFormat(mimeType())) {
            result = dropDoublePages(row, data);
        } else if (ETImageList::canDecodeMimeData(data)) {
            // Filling the spread may ask the user (pages to add, damaged
            // pictures): that runs once the drop has been delivered.
            const QPointer<ETPhotoFunPage> first = doublePage(row).pages().value(0, nullptr);
            const ETImageList pictures = ETImageList::fromMimeData(data);
            ETAfterDrop::run(this, [this, first, pictures] {
                if (first)
                    ETPhotoFunController::instance()->drops()->handleImageListDropEventOnDoublePage(
                        doublePageOfPage(first), pictures);
            });
            result = false;
        } else if (ETTemplateList::canDecode(data)) {
            // Overwriting filled pages is asked about after the drop too.
            const QPointer<ETPhotoFunPage> first = doublePage(row).pages().value(0, nullptr);
            const ETTemplateList templates = ETTemplateList::fromMimeData(data);
            ETAfterDrop::run(this, [this, first, templates] {
                const int now = first ? rowOfPage(first) : -1;
                if (now >= 0)
                    dropTemplates(now, templates);
            });
            result = true;
        }
    }
    if (m_selection)
        m_selection->setCurrentIndex(index(row), QItemSelectionModel::Clear | QItemSelectionModel::Select);
    return result;
}

bool ETPhotoFunDoublePageListModel::dropDoublePages(int row, const QMimeData* data)
{
    if (row < 0 || row >= rowCount() || doublePage(row).hasBackground(SpreadThemeBackgroundMask))
        return false;
    bool moved = false;
    for (int source : readRows(data))
        moved = moveDoublePage(source, row) || moved;
    // The moved pages carry other numbers now: the book's page numbering
    // writes them anew, in its own format.
    ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
    if (moved && editor && editor->photoFunModel() == m_pages->model())
        editor->pageCount()->updatePageNumbering();
    return true;
}

bool ETPhotoFunDoublePageListModel::moveDoublePage(int from, int to)
{
    // Rows come from drag data: only spreads that exist move.
    if (from < 0 || to < 0 || from >= rowCount() || to >= rowCount() || from == to)
        return false;
    ETFotoBookPageBundle* source = bundleOfRow(from);
    ETFotoBookPageBundle* target = bundleOfRow(to);
    if (!source || !target || !m_pages->model())
        return false;
    return ETUndoManager::instance()->movePages(m_pages->model(), source, target) != 0;
}

bool ETPhotoFunDoublePageListModel::dropTemplates(int row, const QList<ETTemplate*>& templates)
{
    if (templates.isEmpty() || !templates.first())
        return false;
    const ETPhotoFunDoublePage spread = doublePage(row);
    ETUndoManager* undo = ETUndoManager::instance();
    if (templates.first()->backgroundType() & SpreadThemeBackgroundMask) {
        ETPhotoFunPage* first = spread.pages().value(0, nullptr);
        return first && undo->pages()->dropTemplates(first, templates) != 0;
    }
    bool dropped = false;
    if (spread.left())
        dropped = undo->pages()->dropTemplates(spread.left(), templates) != 0;
    if (spread.right())
        dropped = undo->pages()->dropTemplates(spread.right(), templates) != 0 || dropped;
    return dropped;
}

void ETPhotoFunDoublePageListModel::clearDoublePageAndMoveToEnd(int row)
{
    if (row < 0 || row >= rowCount() || !m_pages || !m_pages->model())
        return;
    ETUndoManager* undo = ETUndoManager::instance();
    ETPhotoFunModel* model = m_pages->model();
    const ETPhotoFunDoublePage spread = doublePage(row);
    auto* macro = new ETMacroListOfCommands(undo->undoStack(), tr("Doppelseite löschen"));
    macro->addMacro(undo->pages()->createClearSpread(spread));
    if (spread.isNormal()) {
        // The cleared spread trades places with every following spread up to
        // the second-to-last one; each swap takes the pages as they are now.
        ETPhotoFunPage* left = spread.left();
        ETPhotoFunPage* right = spread.right();
        for (int other = row + 1; other <= rowCount() - 2; ++other) {
            const ETPhotoFunDoublePage next = doublePage(other);
            macro->addMacro(undo->createSwapSpreads(model, left, right, next.left(), next.right()));
        }
    }
    macro->execute();
    delete macro;
}

// ---- Thumbnails

void ETPhotoFunDoublePageListModel::resizeCache()
{
    const int wanted = m_rowCount;
    while (m_cache.size() < wanted) {
        Thumbnail entry;
        entry.image = QImage(ThumbnailWidth, ThumbnailHeight, QImage::Format_ARGB32_Premultiplied);
        entry.image.fill(Qt::white);
        m_cache.append(entry);
    }
    while (m_cache.size() > wanted)
        m_cache.removeLast();
}

const QImage* ETPhotoFunDoublePageListModel::thumbnail(int row) const
{
    if (row < 0 || row >= m_cache.size())
        return nullptr;
    if (m_cache[row].dirty)
        renderThumbnail(row);
    return &m_cache[row].image;
}

bool ETPhotoFunDoublePageListModel::isThumbnailDirty(int row) const
{
    return row >= 0 && row < m_cache.size() && m_cache[row].dirty;
}

void ETPhotoFunDoublePageListModel::renderThumbnail(int row) const
{
    Thumbnail& entry = m_cache[row];
    entry.image.fill(Qt::white);
    ETPhotoFunPage* first = doublePage(row).pages().value(0, nullptr);
    ETFotoBookPageBundle* bundle = first ? m_pages->bundleOf(first) : nullptr;
    if (bundle && bundle->scene()) {
        bundle->scene()->renderToImage(&entry.image, ThumbnailRenderFlags);
        drawPageEdges(&entry.image, bundle);
        // Pictures arrive later than the first drawing (they load in the
        // background): a later change of the spread's canvas draws it anew.
        connect(bundle->scene(), &QGraphicsScene::changed, const_cast<ETPhotoFunDoublePageListModel*>(this),
                &ETPhotoFunDoublePageListModel::spreadSceneChanged, Qt::UniqueConnection);
    }
    entry.dirty = false;
    ++m_renderCount;
}

void ETPhotoFunDoublePageListModel::spreadSceneChanged(const QList<QRectF>& region)
{
    // The scene may announce a change once more, with nothing in it, an
    // event-loop pass later: that draws nothing anew.
    if (region.isEmpty())
        return;
    const QObject* scene = sender();
    for (int row = 0; row < rowCount(); ++row) {
        ETFotoBookPageBundle* bundle = bundleOfRow(row);
        // Spreads not shown yet have no scene and are not given one here.
        if (bundle && bundle->hasScene() && bundle->scene() == scene) {
            if (!isThumbnailDirty(row))
                rowsChanged(row, row);
            return;
        }
    }
}

void ETPhotoFunDoublePageListModel::rowsChanged(int first, int last)
{
    if (first > last)
        std::swap(first, last);
    first = qMax(first, 0);
    last = qMin(last, rowCount() - 1);
    if (first > last)
        return;
    for (int row = first; row <= last && row < m_cache.size(); ++row)
        m_cache[row].dirty = true;
    emit dataChanged(index(first), index(last));
}

void ETPhotoFunDoublePageListModel::currentRowChanged(int current, int previous)
{
    if (previous >= 0 && previous < rowCount())
        emit dataChanged(index(previous), index(previous));
    if (current >= 0 && current < rowCount())
        emit dataChanged(index(current), index(current));
}

// ---- Page list notifications

void ETPhotoFunDoublePageListModel::pageDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // A page that changed its type may join or leave the cover spread.
    followRowCount();
    const int a = signalRowOf(pageAt(topLeft.row()));
    const int b = signalRowOf(pageAt(bottomRight.row()));
    if (a < 0 || b < 0)
        return;
    rowsChanged(a, b);
}

// The rows follow the page list once it has changed: what a page list
// change does to the spreads is known only when the pages stand in their new
// places (whether a page is a cover depends on its place). Spreads that
// appear or go are announced at the end of the list; every spread from the
// first changed page on shows other pages then and is marked changed.
void ETPhotoFunDoublePageListModel::pagesAboutToBeInserted(const QModelIndex&, int, int)
{
}

void ETPhotoFunDoublePageListModel::pagesInserted(const QModelIndex&, int start, int)
{
    followRowCount();
    const int from = qMax(0, rowOfPageIndex(qMin(start, pageCount() - 1)));
    if (from < rowCount())
        rowsChanged(from, rowCount() - 1);
}

void ETPhotoFunDoublePageListModel::pagesAboutToBeRemoved(const QModelIndex&, int, int)
{
}

void ETPhotoFunDoublePageListModel::pagesRemoved(const QModelIndex&, int start, int)
{
    followRowCount();
    const int from = qMax(0, rowOfPageIndex(qMin(start, pageCount() - 1)));
    if (from < rowCount())
        rowsChanged(from, rowCount() - 1);
}

void ETPhotoFunDoublePageListModel::pagesReset()
{
    // The pages of the same document were reset (its product type changed):
    // the spread shown stays current, or the last one where fewer are left.
    // A product of one spread has no overview to choose it again.
    const int current = m_selection ? m_selection->currentIndex().row() : -1;
    beginResetModel();
    m_rowCount = numberOfDoublePages();
    m_cache.clear();
    resizeCache();
    endResetModel();
    if (m_selection && current >= 0 && m_rowCount > 0 && !m_selection->currentIndex().isValid())
        m_selection->setCurrentIndex(index(std::min(current, m_rowCount - 1)),
                                     QItemSelectionModel::Clear | QItemSelectionModel::Select);
}

void ETPhotoFunDoublePageListModel::followRowCount()
{
    const int now = numberOfDoublePages();
    if (now > m_rowCount) {
        beginInsertRows(QModelIndex(), m_rowCount, now - 1);
        m_rowCount = now;
        resizeCache();
        endInsertRows();
    } else if (now < m_rowCount) {
        beginRemoveRows(QModelIndex(), now, m_rowCount - 1);
        m_rowCount = now;
        resizeCache();
        endRemoveRows();
    }
}

ETPhotoFunPageListModel* ETPhotoFunDoublePageListModel::pageListModel() const
{
    return m_pages;
}

void ETPhotoFunDoublePageListModel::setSelectionModel(QItemSelectionModel* selection)
{
    m_selection = selection;
}

QItemSelectionModel* ETPhotoFunDoublePageListModel::selectionModel() const
{
    return m_selection;
}
