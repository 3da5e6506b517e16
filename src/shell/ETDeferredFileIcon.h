#pragma once

#include <QIcon>
#include <QString>

// An icon of a picture file that reads the file only when the icon is first
// drawn or measured. The action table gives a hundred actions an icon each
// when the menus are built at start-up; reading every file then (the
// toolkit opens each one to learn its sizes) costs time the first window
// does not need, as menus show no icons and most tool bars are not shown
// yet. Before the file is read the icon counts as one with a picture.
class ETDeferredFileIcon
{
public:
    // The icon of the file; a null icon when there is no such file.
    static QIcon fromFile(const QString& path);
};
