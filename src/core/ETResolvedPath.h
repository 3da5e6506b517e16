// Paths with their symbolic links followed, for the checks that a file the
// program writes or reads stays inside its folder: a link already in the
// folder must not lead out of it.
#pragma once

#include <QString>

class ETResolvedPath
{
public:
    // The path with every symbolic link resolved: the canonical path of its
    // deepest existing part with the rest appended. Empty when a part is a
    // link that leads nowhere (writing there would create the link's target).
    static QString of(const QString& cleanAbsolutePath);
    // Whether the resolved path lies strictly below the resolved folder.
    static bool isBelow(const QString& path, const QString& folder);
};
