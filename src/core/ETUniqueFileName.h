#pragma once

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <mutex>

// Hands out file names that are neither on disk nor handed out before in
// this run ("photo.jpg", then "photo_1.jpg", "photo_2.jpg" ...). Names once
// handed out are not handed out again, even when no file was created,
// until their folder is released (emptied for a new order).
// Requests from several threads are serialised.
class ETUniqueFileName
{
public:
    static ETUniqueFileName* instance();

    ETUniqueFileName();

    // The wanted file itself when it is free; otherwise "<base>_<n>.<suffix>"
    // in the same folder, where a base ending in "_<n>" counts on from n.
    QFileInfo uniqueFileInfo(const QFileInfo& wanted);
    // The folder was emptied: the names handed out in it and below it are
    // free again (an order folder emptied for the next order gives that
    // order the names of the first one).
    void release(const QString& folder);
    // A name handed out whose file was never made (its copy failed, on a
    // full disk): free again, so that the next try takes that name, not the
    // next number, which may be the name of another file still to come
    // ("IMG_0012.jpg" counts on to "IMG_0013.jpg"). A name whose file
    // exists stays taken.
    void giveBack(const QFileInfo& file);

private:
    std::recursive_mutex m_mutex;
    QSet<QString> m_handedOut;
    const QRegularExpression m_numbered;
};
