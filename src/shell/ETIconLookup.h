#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

// Loads the program's own pictures (icons, the splash picture, header
// images) by their path relative to the resource folder. The picture
// loaders install their icon look-up here at program start; until then a
// plain look-up reads the file through the platform's resource path, falling
// back to the ".xpm" file of the same name.
class ETIconLookup
{
public:
    using Loader = std::function<QPixmap(const QString& relativeName)>;

    // The picture of the name; a null pixmap when nothing could be read.
    static QPixmap load(const QString& relativeName);
    // Installs the look-up (an empty function restores the plain one).
    static void setLoader(Loader loader);

private:
    static QPixmap loadFromResources(const QString& relativeName);
};
