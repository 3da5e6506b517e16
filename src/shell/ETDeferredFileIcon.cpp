#include "ETDeferredFileIcon.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>

namespace {

// Forwards every question to the icon of the file, made at the first one.
class ETDeferredFileIconEngine : public QIconEngine
{
public:
    explicit ETDeferredFileIconEngine(const QString& path)
        : myPath(path)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }

    // The file was there when the icon was made: the icon is taken for one
    // with a picture until it has read the file (tool buttons ask this when
    // they are laid out, long before they are drawn).
    bool isNull() override { return myRead ? myIcon.isNull() : false; }

    QString key() const override { return QStringLiteral("ETDeferredFileIconEngine"); }

    QIconEngine* clone() const override
    {
        auto* copy = new ETDeferredFileIconEngine(myPath);
        copy->myIcon = myIcon;
        copy->myRead = myRead;
        return copy;
    }

private:
    QIcon& icon()
    {
        if (!myRead) {
            myIcon = QIcon(myPath);
            myRead = true;
        }
        return myIcon;
    }

    const QString myPath;
    QIcon myIcon;
    bool myRead = false;
};

} // namespace

QIcon ETDeferredFileIcon::fromFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() ? QIcon(new ETDeferredFileIconEngine(file.absoluteFilePath())) : QIcon();
}
