/*
 * Merges the lab's file listings into one list, with the upload id as the key.
 */
#include "ETUploadStatusList.h"

void ETUploadStatusList::read(const QDomElement& content)
{
    for (QDomElement file = content.firstChildElement(); !file.isNull(); file = file.nextSiblingElement()) {
        // A missing or unreadable number reads as 0, so the next file is asked.
        if (m_totalBytes == 0)
            m_totalBytes = file.firstChildElement(QStringLiteral("total_bytes")).text().trimmed().toLongLong();
        const QString fileName = file.firstChildElement(QStringLiteral("filename")).text();
        const QString url = file.firstChildElement(QStringLiteral("uplurl")).text();
        const QString id = file.firstChildElement(QStringLiteral("uplid")).text();
        // Without an id a file could not be recognised when listed again.
        if (id.isEmpty())
            continue;
        // A known entry keeps its first address and name.
        if (ETUploadStatusEntry* known = find(id))
            known->addAttempt();
        else
            m_entries.push_back(std::make_unique<ETUploadStatusEntry>(QUrl(url), fileName, id));
    }
}

ETUploadStatusEntry* ETUploadStatusList::find(const QString& uploadId) const
{
    for (const auto& entry : m_entries) {
        if (entry->uploadId() == uploadId)
            return entry.get();
    }
    return nullptr;
}
