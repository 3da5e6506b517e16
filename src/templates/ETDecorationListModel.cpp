/*
 * Offers the registry's decorations of one kind and category set to item views. Changes of type or
 * categories, and registry reloads after a short delay, lead to computeDecorations; only a
 * differing list goes on to showDecorations, which swaps it in and rewires the signals. A picture
 * change in a shown decoration refreshes just its row.
 */
#include "ETDecorationListModel.h"

#include "ETDecorationRegistry.h"

#include <QDebug>
#include <QMimeData>
#include <QPixmap>

ETDecorationListModel::ETDecorationListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Single shot: each burst of reloads ends in one recomputation, and the next reload starts the
    // timer anew.
    myUpdateTimer.setSingleShot(true);
    myUpdateTimer.setInterval(100);
    connect(&myUpdateTimer, &QTimer::timeout, this, &ETDecorationListModel::updateDecorationsNow);
    connect(ETDecorationRegistry::instance(), &ETDecorationRegistry::decorationsReloaded, this,
            &ETDecorationListModel::updateDecorations);
}

ETDecorationListModel::~ETDecorationListModel() = default;

int ETDecorationListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so items have no children.
    return parent.isValid() ? 0 : int(myDecorations.size());
}

QVariant ETDecorationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= myDecorations.size())
        return QVariant();
    ETAbstractDecoration* decoration = myDecorations.at(index.row());
    if (!decoration)
        return QVariant();
    switch (role) {
    case Qt::DecorationRole:
        // Views get a QImage here, while the user role gives the same preview as a pixmap.
        return decoration->image(myIconSize);
    case Qt::ToolTipRole:
        return tr("\n(Ziehen Sie dieses Grafik mit der Maus auf ein Bild)");
    case Qt::SizeHintRole:
        return myIconSize;
    case Qt::UserRole:
        return QPixmap::fromImage(decoration->image(myIconSize));
    case UniqueNameRole:
        return decoration->uniqueName();
    default:
        return QVariant();
    }
}

Qt::ItemFlags ETDecorationListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid())
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList ETDecorationListModel::mimeTypes() const
{
    return {ETAbstractDecoration::mimeType()};
}

QMimeData* ETDecorationListModel::mimeData(const QModelIndexList& indexes) const
{
    QStringList names;
    for (const QModelIndex& index : indexes) {
        if (index.isValid())
            names << data(index, UniqueNameRole).toString();
    }
    return ETAbstractDecoration::createMimeData(names);
}

void ETDecorationListModel::setType(ETDecorationType type)
{
    if (type == myType)
        return;
    // The type is kept even when the list comes out the same, for instance while no categories are
    // set; the signal is then left out.
    myType = type;
    const QList<ETAbstractDecoration*> decorations = computeDecorations();
    if (decorations != myDecorations) {
        showDecorations(decorations);
        emit decorationTypeChanged(type);
    }
}

void ETDecorationListModel::setCategories(const ETThematicCategorySet& categories)
{
    if (categories == myCategories)
        return;
    // The show-all entry is recognised by its text as translated in QObject's context. The
    // expanded set is what gets stored and sent with the signal.
    if (categories.contains(ETThematicCategory(QObject::tr("Alles anzeigen..."))))
        myCategories = ETDecorationRegistry::instance()->allCategories();
    else
        myCategories = categories;
    const QList<ETAbstractDecoration*> decorations = computeDecorations();
    if (decorations != myDecorations) {
        showDecorations(decorations);
        emit categoriesChanged(myCategories);
    }
}

void ETDecorationListModel::resizeIcons(int size)
{
    myIconSize = QSize(size, size);
    emit iconsResized(myIconSize);
    // Pictures and size hints of all rows depend on the icon size, hence the full reset.
    beginResetModel();
    endResetModel();
}

void ETDecorationListModel::decorationChanged(ETAbstractDecoration* decoration)
{
    const qsizetype row = myDecorations.indexOf(decoration);
    if (row < 0) {
        qWarning().noquote() << QStringLiteral("ETDecorationListModel::decorationChange(), Dekoration nicht im Modell");
        return;
    }
    const QModelIndex changed = index(int(row), 0);
    emit dataChanged(changed, changed);
}

void ETDecorationListModel::updateDecorations()
{
    std::scoped_lock lock(myMutex);
    // A running timer is not restarted, so steady reloads cannot put the update off: reloads at 0,
    // 40 and 90 ms give one update at about 100 ms.
    if (!myUpdateTimer.isActive())
        myUpdateTimer.start();
}

void ETDecorationListModel::updateDecorationsNow()
{
    std::scoped_lock lock(myMutex);
    const QList<ETAbstractDecoration*> decorations = computeDecorations();
    // The comparison is by pointer and order, so a reload that leaves both alike causes no reset
    // and views keep their selection.
    if (decorations != myDecorations) {
        showDecorations(decorations);
        emit categoriesChanged(myCategories);
    }
}

QList<ETAbstractDecoration*> ETDecorationListModel::computeDecorations() const
{
    // Filtering by type also drops null entries, so showDecorations can connect to each entry
    // unchecked.
    const QList<ETAbstractDecoration*> ofType =
        ETAbstractDecoration::filterByType(ETDecorationRegistry::instance()->decorations(), myType);
    return ETAbstractDecoration::filterByCategories(ofType, myCategories);
}

void ETDecorationListModel::showDecorations(const QList<ETAbstractDecoration*>& decorations)
{
    // Old connections go before the list is replaced. Otherwise a decoration in both lists would
    // report each change twice, and one no longer shown would cause the warning in
    // decorationChanged.
    for (ETAbstractDecoration* decoration : std::as_const(myDecorations))
        disconnect(decoration, &ETAbstractDecoration::contentChanged, this, &ETDecorationListModel::decorationChanged);
    beginResetModel();
    myDecorations = decorations;
    for (ETAbstractDecoration* decoration : std::as_const(myDecorations)) {
        // A direct connection runs decorationChanged inside the emission, in the emitting thread.
        connect(decoration, &ETAbstractDecoration::contentChanged, this, &ETDecorationListModel::decorationChanged,
                Qt::DirectConnection);
    }
    endResetModel();
}
