#pragma once

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <mutex>

// Hands out file names that are neither on disk nor handed out before in
// this run ("photo.jpg", then "photo_1.jpg", "photo_2.jpg" ...). Names once
// handed out are never handed out again, even when no file was created.
// Requests from several threads are serialised.
class ETUniqueFileName
{
public:
    static ETUniqueFileName* instance();

    ETUniqueFileName();

    // The wanted file itself when it is free; otherwise "<base>_<n>.<suffix>"
    // in the same folder, where a base ending in "_<n>" counts on from n.
    QFileInfo uniqueFileInfo(const QFileInfo& wanted);

private:
    std::recursive_mutex m_mutex;
    QSet<QString> m_handedOut;
    const QRegularExpression m_numbered;
};
