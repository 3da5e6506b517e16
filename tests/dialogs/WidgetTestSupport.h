// Resource folders with generated pictures for the widget tests.
#pragma once

#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace WidgetTestSupport {

// A new empty resource folder (with an empty writable folder) made current;
// answers its path.
inline QString useNewResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ETPlatformIndependent::setResourceDir(resources))
        return QString();
    if (!ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))))
        return QString();
    return resources;
}

// The repository's resource folder made current.
inline bool useShippedResources()
{
    return ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir())
        && ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")));
}

inline QImage solidPicture(const QSize& size, const QColor& color)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(color);
    return picture;
}

// Writes a PNG below the folder (parents created).
inline bool writePicture(const QString& folder, const QString& name, const QImage& picture)
{
    const QString path = folder + QLatin1Char('/') + name;
    return QDir().mkpath(QFileInfo(path).path()) && picture.save(path, "PNG");
}

inline QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The mouse pointer entering and leaving a widget.
inline void sendEnter(QWidget* widget, const QPointF& position = QPointF(2, 2))
{
    QEnterEvent event(position, position, widget->mapToGlobal(position));
    QCoreApplication::sendEvent(widget, &event);
}
inline void sendLeave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// Removes every override cursor; answers how many there were.
inline int removeOverrideCursors()
{
    int count = 0;
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++count;
    }
    return count;
}

} // namespace WidgetTestSupport
