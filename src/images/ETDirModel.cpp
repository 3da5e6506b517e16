#include "ETDirModel.h"

#include "ETDirIconProvider.h"
#include "ETLazyIconEngine.h"

#include <QFileIconProvider>

ETDirModel::ETDirModel(QObject* parent)
    : QFileSystemModel(parent)
{
    // Before the root is set: the provider serves the gathering thread,
    // which may still run while the model is destroyed, so it lives as long
    // as the program (it keeps no state).
    static ETDirIconProvider provider;
    setIconProvider(&provider);
    setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    setRootPath(QStringLiteral("/"));
}

QVariant ETDirModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole && index.isValid() && index.column() == 0) {
        // The model holds folders and drives only.
        // The theme is asked only when an icon is first drawn: a hidden
        // tree measuring its rows needs no lookup.
        if (fileInfo(index).isRoot()) {
            if (m_driveIcon.isNull())
                m_driveIcon = ETLazyIconEngine::icon([] { return QFileIconProvider().icon(QFileIconProvider::Drive); });
            return m_driveIcon;
        }
        if (m_folderIcon.isNull())
            m_folderIcon = ETLazyIconEngine::icon([] { return QFileIconProvider().icon(QFileIconProvider::Folder); });
        return m_folderIcon;
    }
    const QVariant value = QFileSystemModel::data(index, role);
    // Only the entries right below the model's root are renamed; nested
    // folders of the same name keep theirs. Under "/" these names do not
    // occur on Linux, so the table never fires here.
    if (index.isValid() && !index.parent().isValid() && value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("Pictures"))
            return tr("Bilder", "Übler Hack, damit der 'Pictures'-Ordner als 'Bilder' angezeigt wird.");
        if (text == QLatin1String("Desktop"))
            return tr("Desktop", "Lokaler Name des 'Desktop'-Ordners");
        if (text == QLatin1String("Originals"))
            return tr("iPhoto Gallery", "Lokaler Name des 'iPhoto Galery'-Ordners auf dem Mac");
        if (text == QLatin1String("Volumes"))
            return tr("Geräte", "Lokaler Name des 'Volumes'-Ordners auf dem Mac");
    }
    return value;
}

QStringList ETDirModel::foldersRead() const
{
    QStringList folders;
    QList<QModelIndex> pending {QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        for (int row = 0; row < rowCount(parent); ++row) {
            const QModelIndex child = index(row, 0, parent);
            // A folder whose rows have been asked for cannot fetch more.
            if (!canFetchMore(child)) {
                folders << filePath(child);
                pending << child;
            }
        }
    }
    return folders;
}

void ETDirModel::refresh()
{
    // The file system model reads a folder once and then relies on change
    // notices, which shares and some file systems never send. It forgets
    // the listing of the folder that stops being its root path: each folder
    // read so far is made the root path in turn, and then read again.
    const QStringList folders = foldersRead();
    for (const QString& folder : folders)
        setRootPath(folder);
    setRootPath(QString());
    setRootPath(QStringLiteral("/"));
    for (const QString& folder : folders)
        fetchMore(index(folder));
}
