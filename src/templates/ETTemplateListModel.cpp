/*
 * Keeps a chooser's list in step with its filters. A setter stores its filter and calls
 * updateTemplates, which starts a timer; when that fires, updateTemplatesNow queries the registry
 * with all filters together and replaces the list in a model reset. Views then fetch icons through
 * data, which has previewOf draw them on each request. The count, subcategory and cover filters
 * displace one another, so setting one clears the others. The mutex covers starting the timer and
 * the query, but not the reset.
 */
#include "ETTemplateListModel.h"

#include "ETHumanReadable.h"
#include "ETImageLoader.h"
#include "ETPlatformIndependent.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"
#include "ETTemplateRegistry.h"
#include "ETTemplateRegistryWatcher.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>

namespace {

// Binding flags of the cover filter and the page type each one lists.
struct CoverPageOfBinding
{
    int binding;
    uint pageType;
};
// The order matters when a filter holds several bindings, since effectivePageType takes the first
// match: filter 3 (1 and 2) gives page type 2, not 64.
constexpr CoverPageOfBinding CoverPagesOfBindings[] = {
    {1, 2},       // clamp: front cover
    {2, 64},      // hard cover: full cover
    {4, 64},      // soft cover: full cover
    {8, 8},       // foil: foil cover
    {512, 1024},  // cromolinen
    {1024, 2048}, // leather
};

constexpr int ModelLayoutCategory = 1;

} // namespace

ETTemplateListModel::ETTemplateListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Each start leads to one query; the timer does not repeat by itself.
    myUpdateTimer.setSingleShot(true);
    myUpdateTimer.setInterval(100);
    connect(ETTemplateRegistryWatcher::instance(), &ETTemplateRegistryWatcher::templatesReloaded, this,
            &ETTemplateListModel::updateTemplates);
    connect(&myUpdateTimer, &QTimer::timeout, this, &ETTemplateListModel::updateTemplatesNow);
}

ETTemplateListModel::~ETTemplateListModel() = default;

int ETTemplateListModel::coverFilterFor(uint pageType) const
{
    // Inner page types get 0, so that the binding of the product cannot turn their query into one
    // for covers.
    return (pageType & CoverPageTypes) ? myProductType.binding() : 0;
}

void ETTemplateListModel::setProductType(const ETProductType& type, bool makeUpdate)
{
    myProductType = type;
    // Derived from both product type and page type, so it has to be worked out again when either
    // changes. This also replaces a filter set through setCoverFilter.
    myCoverFilter = coverFilterFor(myPageType);
    if (makeUpdate)
        updateTemplates();
}

void ETTemplateListModel::setProductType(const ETProductType& type)
{
    setProductType(type, true);
}

void ETTemplateListModel::setPageType(uint pageType)
{
    myPageType = pageType;
    myCoverFilter = coverFilterFor(pageType);
    updateTemplates();
}

void ETTemplateListModel::setCountFilter(int count)
{
    myCountFilter = count;
    myCoverFilter = 0;
    mySubCategoryFilter.clear();
    myCategories.clear();
    updateTemplates();
}

void ETTemplateListModel::setSubCategoryFilter(const QString& name)
{
    mySubCategoryFilter = name;
    myCategories = ETThematicCategorySet({ETThematicCategory(name)});
    myCountFilter = 0;
    myCoverFilter = 0;
    updateTemplates();
}

void ETTemplateListModel::setThematicCategories(const ETThematicCategorySet& categories)
{
    // Unlike the other filter setters, this one leaves the count, cover and subcategory filters as
    // they are.
    myCategories = categories;
    updateTemplates();
}

void ETTemplateListModel::setCoverFilter(int bindings)
{
    myCoverFilter = bindings;
    myCategories.clear();
    mySubCategoryFilter.clear();
    myCountFilter = 0;
    updateTemplates();
}

void ETTemplateListModel::templateConfigChanged(const ETTemplateConfig& config)
{
    // An unchanged configuration must not cost a query and a reset.
    if (config == myColorConfig)
        return;
    myColorConfig = config;
    updateTemplates();
}

void ETTemplateListModel::activated(const QModelIndex& index)
{
    if (index.isValid())
        emit changeTemplate(templateAt(index));
}

void ETTemplateListModel::updateTemplates()
{
    std::scoped_lock lock(myMutex);
    // A running timer is not restarted, so a steady stream of changes cannot put the query off.
    // Changes at 0, 50 and 90 ms are all answered by the one query at about 100 ms.
    if (!myUpdateTimer.isActive())
        myUpdateTimer.start();
}

uint ETTemplateListModel::effectivePageType() const
{
    for (const CoverPageOfBinding& cover : CoverPagesOfBindings) {
        if (myCoverFilter & cover.binding)
            return cover.pageType;
    }
    return myPageType;
}

void ETTemplateListModel::updateTemplatesNow()
{
    // Filters set while updates are blocked are still stored, but lifting the block starts no
    // query; someone has to ask for an update afterwards.
    if (myUpdatesBlocked)
        return;
    ETTemplateList found;
    {
        // The reset goes out unlocked: a view answering it may ask for
        // another update.
        std::scoped_lock lock(myMutex);
        const uint pageType = effectivePageType();
        // Judged by the effective page type, not the stored one: cover filter 1 gives page type 2
        // and drops the categories, while cover filter 2 gives 64 and keeps them.
        const QSet<QString> categories =
            (pageType & UncategorisedPageTypes) ? QSet<QString>() : myCategories.nameSet();
        found = ETTemplateRegistry::instance()->templates(myTemplateCategory, myProductType, myAnyOrientation,
                                                          myCountFilter, categories, pageType, myColorConfig);
        if (!myKeepDuplicates)
            found.removeSameLayoutSuccessors();
    }
    setTemplates(found);
}

ETTemplate* ETTemplateListModel::templateAt(const QModelIndex& index) const
{
    // An index kept from before a reset may point past the end of a shorter list; it gives null
    // here.
    if (!index.isValid() || index.row() < 0 || index.row() >= myTemplates.size())
        return nullptr;
    return myTemplates.at(index.row());
}

ETTemplateList ETTemplateListModel::templatesAt(const QModelIndexList& indexes) const
{
    ETTemplateList result;
    for (const QModelIndex& index : indexes) {
        if (ETTemplate* templ = templateAt(index))
            result.append(templ);
    }
    return result;
}

void ETTemplateListModel::setTemplates(const ETTemplateList& templates)
{
    // The list may only change between these two calls, so that views let go of their old indexes.
    // A list set this way lasts until the next query that is not blocked.
    beginResetModel();
    myTemplates = templates;
    endResetModel();
}

void ETTemplateListModel::appendTemplates(const ETTemplateList& templates)
{
    // An empty addition must not trigger a reset, which would cost the views their selection.
    if (templates.isEmpty())
        return;
    beginResetModel();
    myTemplates.append(templates);
    endResetModel();
}

void ETTemplateListModel::removeTemplates(const ETTemplateList& templates)
{
    beginResetModel();
    // Removes each occurrence, as the list may hold a template more than once.
    for (ETTemplate* templ : templates)
        myTemplates.removeAll(templ);
    endResetModel();
}

int ETTemplateListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invalid root index has rows, the items have no children.
    return parent.isValid() ? 0 : static_cast<int>(myTemplates.size());
}

QSize ETTemplateListModel::previewSize() const
{
    return myProductType.templatePreviewSize(myTemplateCategory);
}

QVariant ETTemplateListModel::data(const QModelIndex& index, int role) const
{
    const ETTemplate* templ = templateAt(index);
    if (!templ)
        return QVariant();
    switch (role) {
    case Qt::DecorationRole:
        return previewOf(templ, previewSize());
    case Qt::ToolTipRole:
        // Tested before the frame check, so a user's own template gets the layout text even if it
        // is a frame.
        if (ETTemplateRegistry::instance()->isUserTemplate(templ))
            return tr("Benutzerdefiniertes Layout:") + templ->name();
        if (dynamic_cast<const ETTemplateFrame*>(templ))
            return ETHumanReadable::instance()->frameName(templ->name());
        return QVariant();
    case Qt::SizeHintRole:
        return previewSize();
    default:
        return QVariant();
    }
}

Qt::ItemFlags ETTemplateListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    // Only real items can be dragged, not the empty space of the view.
    if (index.isValid())
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList ETTemplateListModel::mimeTypes() const
{
    return {ETTemplateList::mimeType()};
}

QMimeData* ETTemplateListModel::mimeData(const QModelIndexList& indexes) const
{
    return templatesAt(indexes).toMimeData();
}

QImage ETTemplateListModel::userLayoutBadge()
{
    static const QImage badge = ETImageLoader::loadQImage(
        QFileInfo(QDir(ETPlatformIndependent::instance()->resourceDir())
                      .filePath(QStringLiteral("icons/shared/saved_layout.png"))),
        QStringLiteral("png"));
    return badge;
}

QImage ETTemplateListModel::previewOf(const ETTemplate* templ, const QSize& size) const
{
    const int w = size.width();
    const int h = size.height();
    const QImage preview = templ->preview();
    if (myTemplateCategory == ModelLayoutCategory) {
        // Layouts are stretched to fill the icon exactly, without regard to their proportions. A
        // missing preview becomes a white sheet of at least 1 by 1 pixel, since QPainter cannot
        // work on an empty image.
        QImage scaled = preview.isNull() ? QImage(qMax(w, 1), qMax(h, 1), QImage::Format_ARGB32_Premultiplied)
                                         : preview.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (preview.isNull())
            scaled.fill(Qt::white);
        if (ETTemplateRegistry::instance()->isUserTemplate(templ)) {
            // QPainter cannot paint on an Indexed8 image, so such previews are converted before
            // the badge is drawn.
            if (scaled.format() == QImage::Format_Indexed8 || scaled.format() == QImage::Format_Mono)
                scaled = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&scaled);
            const QImage badge = userLayoutBadge();
            if (badge.isNull()) {
                painter.setPen(Qt::red);
                // Without the badge picture, a red stroke across the top left corner marks the
                // layout instead.
                painter.drawLine(20, 0, 0, 20);
            } else if (badge.width() < w) {
                // Drawn only if narrower than the icon, so that it does not hide a small one
                // entirely.
                painter.drawImage(0, 0, badge);
            }
        }
        return scaled;
    }
    // The icon takes over the preview's format unless that is missing or has a colour table or
    // single bits, which would not suit painting.
    const QImage::Format format =
        preview.isNull() || preview.format() == QImage::Format_Indexed8 || preview.format() == QImage::Format_Mono
            ? QImage::Format_ARGB32_Premultiplied
            : preview.format();
    QImage icon(qMax(w, 1), qMax(h, 1), format);
    // A new QImage holds undefined pixels. Zero means transparent in formats with alpha and black
    // in RGB formats without it.
    icon.fill(0);
    QPainter painter(&icon);
    if (!preview.isNull()) {
        // The longer side of the icon sets the scale, and the other direction is centred. For a
        // 120 by 80 icon, a square preview becomes 120 by 120 and is drawn at y = -20, losing 20
        // rows at top and bottom; one scaled to 120 by 60 lands at y = 10 and leaves bands.
        if (w >= h) {
            const QImage scaled = preview.scaledToWidth(w, Qt::FastTransformation);
            painter.drawImage(0, -(scaled.height() - h) / 2, scaled);
        } else {
            const QImage scaled = preview.scaledToHeight(h, Qt::FastTransformation);
            painter.drawImage(-(scaled.width() - w) / 2, 0, scaled);
        }
    }
    painter.setPen(QColor(QStringLiteral("#080808")));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // reduced by one to keep the right and bottom edges inside the icon.
    painter.drawRect(QRect(0, 0, w - 1, h - 1));
    return icon;
}
