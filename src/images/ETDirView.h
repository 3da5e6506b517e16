// The folder tree of the image browser and of the assistant's picture tab:
// a click on a folder, Return on it, or walking to it with the keys emits
// loadDirectory with its path.
// Folders read later or changed on disk never move the rows the user sees.
// The folder model, which reads the file system on a thread of its own, is
// made when the tree is first shown or its model is first asked for: the
// image browser is built at start but stays hidden until a mode shows it.
#pragma once

#include "ETDirTreeView.h"

#include <QPersistentModelIndex>
#include <QWidget>

class ETDirModel;
class QTreeView;
class QMenu;
class QModelIndex;

class ETDirView : public QWidget
{
    Q_OBJECT

public:
    explicit ETDirView(QWidget* parent = nullptr);

    // The path of the first selected folder; empty when none is selected.
    // Before the model is made: the folder last set, when it exists.
    QString currentDirectory() const;
    // Selects the folder and emits loadDirectory with it (empty when it does
    // not exist). Before the model is made, the folder is selected once the
    // model is made.
    void setCurrentDirectory(const QString& path);
    // Marks the folder as the one shown, without loadDirectory: the list was
    // loaded with it elsewhere (the photo viewer's folder button).
    void markDirectory(const QString& path);

    // The tree widget; its rows come with the model.
    QTreeView* tree() const { return m_tree; }
    // Makes the model on first use.
    ETDirModel* model() const;
    // Whether the model is made (and the file system read).
    bool isModelMade() const { return m_model != nullptr; }

    // The folders expanded at start: the home folder and the removable-media
    // folder of the user, where they exist.
    static QStringList startFolders();
    // The context menu (deleted when it closes), not yet shown.
    QMenu* contextMenu();

signals:
    void loadDirectory(const QString& path);

public slots:
    void directoryChanged(const QModelIndex& index);
    void refresh();
    void setLazyChildCount(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Makes the model, sets up the tree's columns and expands the start
    // folders and the folder set before.
    void makeModel();
    // Expands the folders leading to the folder and scrolls it into view.
    void showFolder(const QModelIndex& index);
    // Around a change of the folders read: the row at the top of the view
    // is taken before and put back at its place after.
    void keepTopRow();
    void restoreTopRow();
    // Around rows going from the tree: when the folder shown (or one above
    // it) is renamed or deleted on disk, the tree would mark a neighbour
    // while the list shows nothing; the nearest folder above it that is
    // still there is shown in both instead.
    void noteShownFolderLeaving(const QModelIndex& parent, int first, int last);
    void followShownFolder();

    ETDirTreeView* m_tree = nullptr;
    ETDirModel* m_model = nullptr;
    // A folder set from outside is scrolled to while its parents are read,
    // until the user turns to the tree.
    bool m_scrollPending = false;
    QPersistentModelIndex m_topRow;
    int m_topRowY = 0;
    bool m_lazyChildCount = false;
    // Before the model is made: the path last set and what it selects.
    QString m_pendingPath;
    QString m_pendingFolder;
    // The folder last handed to the list, and that folder while its row (or
    // a row above it) is being removed.
    QString m_shownFolder;
    QString m_leavingFolder;
};
