#include "ETDirModel.h"

ETDirModel::ETDirModel(QObject* parent)
    : QFileSystemModel(parent)
{
    setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    setRootPath(QStringLiteral("/"));
}

QVariant ETDirModel::data(const QModelIndex& index, int role) const
{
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

void ETDirModel::refresh()
{
    // Setting the root path again makes the model read the tree anew.
    setRootPath(QString());
    setRootPath(QStringLiteral("/"));
}
