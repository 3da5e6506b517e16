/*
 * Keeps the values as given, the name also as a QFileInfo.
 */
#include "ETUploadStatusEntry.h"

ETUploadStatusEntry::ETUploadStatusEntry(const QUrl& uploadUrl, const QString& fileName, const QString& uploadId)
    : m_uploadUrl(uploadUrl)
    , m_fileName(fileName)
    , m_file(fileName)
    , m_uploadId(uploadId)
{
}
