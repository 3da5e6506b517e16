// The folder model of the folder tree: the file system from "/", folders
// and drives only, with a few well-known top-level folders shown under
// their German names.
#pragma once

#include <QFileSystemModel>
#include <QIcon>

class ETDirModel : public QFileSystemModel
{
    Q_OBJECT

public:
    explicit ETDirModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The file system model reads folders on demand and has no lazy child
    // count to switch; the setting is kept for the preference.
    void setLazyChildCount(bool on) { m_lazyChildCount = on; }
    bool lazyChildCount() const { return m_lazyChildCount; }
    // Reads every folder read so far again from disk.
    void refresh();
    // The paths of the folders whose contents have been read.
    QStringList foldersRead() const;

private:
    // Made on first use: looking them up in the icon theme is slow, and
    // the tree may stay hidden.
    mutable QIcon m_folderIcon;
    mutable QIcon m_driveIcon;
    bool m_lazyChildCount = false;
};
