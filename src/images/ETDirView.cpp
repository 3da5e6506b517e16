#include "ETDirView.h"

#include "ETConfigMemory.h"
#include "ETDirModel.h"
#include "ETDirTreeView.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <utility>

#include <pwd.h>
#include <unistd.h>

ETDirView::ETDirView(QWidget* parent)
    : QWidget(parent)
    , m_tree(new ETDirTreeView(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree);

    m_lazyChildCount = ETConfigMemory::instance()->directoriesLazyChildCount();
    connect(ETConfigMemory::instance(), &ETConfigMemory::directoriesLazyChildCountChanged, this,
            &ETDirView::setLazyChildCount);

    // Every row is one icon and one line: the view need not measure each.
    m_tree->setUniformRowHeights(true);
    m_tree->setDragDropMode(QAbstractItemView::DragOnly);
    m_tree->header()->hide();
    // A click shows the folder, and so does walking to it with the keys
    // (the list waits until the keys rest before it reads a folder), and
    // Return on it.
    for (auto signal : {&QTreeView::clicked, &QTreeView::activated})
        connect(m_tree, signal, this, &ETDirView::directoryChanged);
    connect(m_tree, &ETDirTreeView::currentMovedByKey, this, &ETDirView::directoryChanged);
    // Once the user turns to the tree (a press, the wheel, a key, the
    // scroll bar) the folder set from outside is no longer scrolled to.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_scrollPending = false; });
}

bool ETDirView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_scrollPending = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ETDirView::keepTopRow()
{
    // Nested changes keep the row taken before the first.
    if (m_topRow.isValid() || !m_model)
        return;
    // Rows laid out for the tree's last change first, as the user sees them.
    m_tree->doItemsLayout();
    m_topRow = m_tree->indexAt(QPoint(0, 0));
    m_topRowY = m_topRow.isValid() ? m_tree->visualRect(m_topRow).top() : 0;
}

void ETDirView::restoreTopRow()
{
    const QPersistentModelIndex top = m_topRow;
    m_topRow = QPersistentModelIndex();
    if (top.isValid()) {
        // The tree lays its rows out anew first: after a sort its rows are
        // laid out only later, and a row looked up now would be found at its
        // old place.
        m_tree->doItemsLayout();
        QScrollBar* bar = m_tree->verticalScrollBar();
        if (m_tree->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
            m_tree->scrollTo(top, QAbstractItemView::PositionAtTop);
        } else {
            const int moved = m_tree->visualRect(top).top() - m_topRowY;
            bar->setValue(bar->value() + moved);
        }
    }
    // Rows read above the folder set from outside may have pushed it away.
    const QModelIndex current = m_tree->currentIndex();
    if (m_scrollPending && current.isValid())
        m_tree->scrollTo(current);
}

ETDirModel* ETDirView::model() const
{
    if (!m_model)
        const_cast<ETDirView*>(this)->makeModel();
    return m_model;
}

void ETDirView::makeModel()
{
    if (m_model)
        return;
    m_model = new ETDirModel(this);
    m_model->setLazyChildCount(m_lazyChildCount);
    m_tree->setModel(m_model);
    m_tree->setRootIndex(m_model->index(QStringLiteral("/")).parent());
    // The columns exist only with the model.
    m_tree->setColumnWidth(0, 400);
    for (int column = 1; column <= 3; ++column)
        m_tree->setColumnHidden(column, true);

    // There are no "/Volumes" here: the home folder and the folder where
    // removable media are mounted take their place.
    for (const QString& folder : startFolders()) {
        QModelIndex index = m_model->index(folder);
        while (index.isValid()) {
            m_tree->expand(index);
            index = index.parent();
        }
    }
    // Folders are read in the background, and folders come and go on disk:
    // the row at the top of the view keeps its place through every change,
    // so that the folder the user looks at or aims at stays under the eye
    // and the pointer. Only a folder set from outside, until the user turns
    // to the tree, is scrolled into view again as the folders leading to it
    // are read (their rows come after the folder-read signal).
    for (auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(m_model, signal, this, &ETDirView::keepTopRow);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ETDirView::keepTopRow);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, &ETDirView::restoreTopRow);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &ETDirView::restoreTopRow);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ETDirView::noteShownFolderLeaving);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ETDirView::followShownFolder);
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        if (m_scrollPending && m_tree->currentIndex().isValid())
            m_tree->scrollTo(m_tree->currentIndex());
    });
    // The folder set before was loaded then; now it is only selected.
    if (!m_pendingPath.isEmpty()) {
        const QModelIndex index = m_model->index(m_pendingPath);
        m_tree->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
        showFolder(index);
    }
    m_pendingPath.clear();
    m_pendingFolder.clear();
}

void ETDirView::noteShownFolderLeaving(const QModelIndex& parent, int first, int last)
{
    if (m_shownFolder.isEmpty() || !m_leavingFolder.isEmpty())
        return;
    for (QModelIndex index = m_model->index(m_shownFolder); index.isValid(); index = index.parent()) {
        if (index.parent() == parent && index.row() >= first && index.row() <= last) {
            m_leavingFolder = m_shownFolder;
            return;
        }
    }
}

void ETDirView::followShownFolder()
{
    const QString gone = std::exchange(m_leavingFolder, QString());
    if (gone.isEmpty())
        return;
    // After the model has finished the change that removed the rows (the
    // tree may have moved its mark to a neighbour meanwhile).
    QTimer::singleShot(0, this, [this, gone] {
        // The user chose another folder meanwhile: that stays.
        if (m_shownFolder != gone)
            return;
        QString folder = gone;
        while (!QFileInfo(folder).isDir()) {
            const QString parent = QFileInfo(folder).absolutePath();
            if (parent == folder)
                break;
            folder = parent;
        }
        const QModelIndex index = m_model->index(folder);
        m_tree->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
        // Still there (its folder read again, as "Aktualisieren" does): the
        // list and the rows the user looks at stay as they are.
        if (folder == gone)
            return;
        directoryChanged(index);
        showFolder(index);
    });
}

QStringList ETDirView::startFolders()
{
    QStringList folders;
    const QString home = QDir::homePath();
    if (QDir(home).exists())
        folders << home;
    // The user name comes from the password database, not the environment.
    if (const passwd* entry = getpwuid(getuid())) {
        const QString user = QString::fromLocal8Bit(entry->pw_name);
        for (const QString& media : {QStringLiteral("/media/") + user, QStringLiteral("/run/media/") + user})
            if (QDir(media).exists())
                folders << media;
    }
    return folders;
}

QString ETDirView::currentDirectory() const
{
    if (!m_model)
        return m_pendingFolder;
    const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : m_model->filePath(selected.first());
}

void ETDirView::setCurrentDirectory(const QString& path)
{
    // Paths use "/" only here; nothing to convert.
    if (path == currentDirectory())
        return;
    if (!m_model) {
        // What the model would select: any existing path, made absolute.
        m_pendingPath = path;
        m_pendingFolder = !path.isEmpty() && QFileInfo::exists(path) ? QDir(path).absolutePath() : QString();
        emit loadDirectory(m_pendingFolder);
        return;
    }
    const QModelIndex index = m_model->index(path);
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
    directoryChanged(index);
    showFolder(index);
}

void ETDirView::markDirectory(const QString& path)
{
    if (path == currentDirectory())
        return;
    if (!m_model) {
        m_pendingPath = path;
        m_pendingFolder = !path.isEmpty() && QFileInfo::exists(path) ? QDir(path).absolutePath() : QString();
        return;
    }
    const QModelIndex index = m_model->index(path);
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
    m_shownFolder = index.isValid() ? m_model->filePath(index) : QString();
    showFolder(index);
}

void ETDirView::showFolder(const QModelIndex& index)
{
    for (QModelIndex up = index; up.isValid(); up = up.parent())
        m_tree->expand(up);
    if (index.isValid())
        m_tree->scrollTo(index);
    m_scrollPending = index.isValid();
}

void ETDirView::directoryChanged(const QModelIndex& index)
{
    m_shownFolder = index.isValid() ? m_model->filePath(index) : QString();
    emit loadDirectory(m_shownFolder);
}

void ETDirView::refresh()
{
    // A model not yet made reads everything when it is.
    if (m_model)
        m_model->refresh();
}

void ETDirView::setLazyChildCount(bool on)
{
    m_lazyChildCount = on;
    if (m_model)
        m_model->setLazyChildCount(on);
}

void ETDirView::contextMenuEvent(QContextMenuEvent* event)
{
    contextMenu()->popup(event->globalPos());
}

QMenu* ETDirView::contextMenu()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* action = menu->addAction(tr("Aktualisieren"), this, &ETDirView::refresh);
    action->setShortcut(QKeySequence(QStringLiteral("F5")));
    return menu;
}

void ETDirView::showEvent(QShowEvent* event)
{
    makeModel();
    QWidget::showEvent(event);
    const QModelIndex current = m_tree->currentIndex();
    if (current.isValid())
        m_tree->scrollTo(current, QAbstractItemView::EnsureVisible);
}
