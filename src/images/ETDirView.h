// The folder tree of the image browser and of the assistant's picture tab:
// a click on a folder emits loadDirectory with its path.
#pragma once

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
    QString currentDirectory() const;
    void setCurrentDirectory(const QString& path);

    QTreeView* tree() const { return m_tree; }
    ETDirModel* model() const { return m_model; }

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
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTreeView* m_tree = nullptr;
    ETDirModel* m_model = nullptr;
    bool m_scrollPending = false;
};
