// Screenshots a test saves for a person to look at: only when the
// environment variable ZELK_SCREENSHOTS names a folder, each as
// "<folder>/<name>.png". Without the variable nothing is saved and the
// helpers answer as if all went well, so a test runs the same either way.
#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace ZelkTest {

// The folder ZELK_SCREENSHOTS names, made where missing; empty without the
// variable or when the folder cannot be made.
inline QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("ZELK_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder;
}

// The path "<folder>/<name>.png" in the screenshot folder; empty without one.
inline QString screenshotPath(const QString& name)
{
    const QString folder = screenshotFolder();
    return folder.isEmpty() ? QString() : QDir(folder).absoluteFilePath(name + QStringLiteral(".png"));
}

// Saves the picture as "<name>.png" in the screenshot folder; false only
// when a folder is named and the file could not be written.
inline bool saveShot(const QImage& picture, const QString& name)
{
    const QString path = screenshotPath(name);
    return path.isEmpty() || picture.save(path);
}

inline bool saveShot(const QPixmap& picture, const QString& name)
{
    const QString path = screenshotPath(name);
    return path.isEmpty() || picture.save(path);
}

// A picture of the widget as it shows, saved as "<name>.png" in the
// screenshot folder; nothing without the folder or the widget. False only
// when the file could not be written.
inline bool shot(QWidget* widget, const QString& name)
{
    const QString path = screenshotPath(name);
    return path.isEmpty() || !widget || widget->grab().save(path);
}

} // namespace ZelkTest
