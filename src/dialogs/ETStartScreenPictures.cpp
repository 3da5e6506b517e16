#include "ETStartScreenPictures.h"

#include "ETImageLoader.h"
#include "ETStartScreenAbstract.h"

#include <QDir>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFuture>
#include <QHash>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

namespace {

struct ETStartScreenPictureStore
{
    std::mutex mutex;
    QHash<QString, QFuture<QImage>> pictures;
};

ETStartScreenPictureStore& etStartScreenPictureStore()
{
    static ETStartScreenPictureStore store;
    return store;
}

QString etStartScreenPictureKey(const QFileInfo& file)
{
    return QDir::cleanPath(file.absoluteFilePath());
}

bool etStartScreenNamesPicture(const QString& value)
{
    static const QStringList suffixes = {QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                         QStringLiteral(".gif"), QStringLiteral(".bmp"), QStringLiteral(".xpm")};
    for (const QString& suffix : suffixes) {
        if (value.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void etStartScreenCollectPictures(const QDomElement& element, QSet<QString>* names)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString value = attributes.item(i).nodeValue();
        if (etStartScreenNamesPicture(value))
            names->insert(value);
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        etStartScreenCollectPictures(child, names);
}

} // namespace

QImage ETStartScreenPictures::picture(const QFileInfo& file)
{
    const QString key = etStartScreenPictureKey(file);
    QFuture<QImage> pending;
    {
        std::scoped_lock lock(etStartScreenPictureStore().mutex);
        pending = etStartScreenPictureStore().pictures.value(key);
    }
    if (pending.isValid())
        return pending.result();
    return ETImageLoader::loadQImage(file);
}

void ETStartScreenPictures::preload(const QDomElement& layout)
{
    QSet<QString> names;
    etStartScreenCollectPictures(layout, &names);
    std::scoped_lock lock(etStartScreenPictureStore().mutex);
    for (const QString& name : std::as_const(names)) {
        const QFileInfo file = ETStartScreenAbstract::resourceFile(name);
        if (!file.isFile())
            continue;
        const QString key = etStartScreenPictureKey(file);
        if (etStartScreenPictureStore().pictures.contains(key))
            continue;
        const QString path = file.absoluteFilePath();
        etStartScreenPictureStore().pictures.insert(
            key, QtConcurrent::run([path] { return ETImageLoader::loadQImage(QFileInfo(path)); }));
    }
}

void ETStartScreenPictures::clear()
{
    QHash<QString, QFuture<QImage>> pictures;
    {
        std::scoped_lock lock(etStartScreenPictureStore().mutex);
        pictures.swap(etStartScreenPictureStore().pictures);
    }
    for (QFuture<QImage>& pending : pictures)
        pending.waitForFinished();
}
