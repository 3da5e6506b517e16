#pragma once

#include "ETUploadStatusEntry.h"

#include <QDomElement>
#include <QString>

#include <memory>
#include <vector>

// The files of one order that the lab still needs, in the order it listed
// them, for one upload call: every start answer is merged in (an upload id
// listed again counts one more attempt), uploaded files leave. The order's
// byte total is the first one other than 0 that the lab answered.
class ETUploadStatusList
{
public:
    // Merges a start answer's content element: one child per file with
    // "total_bytes", "filename", "uplurl" and "uplid".
    void read(const QDomElement& content);
    // The entry with that upload id; null when there is none.
    ETUploadStatusEntry* find(const QString& uploadId) const;

    qint64 totalBytes() const { return m_totalBytes; }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    ETUploadStatusEntry* at(int index) const { return m_entries.at(size_t(index)).get(); }
    void removeAt(int index) { m_entries.erase(m_entries.begin() + index); }

private:
    std::vector<std::unique_ptr<ETUploadStatusEntry>> m_entries;
    qint64 m_totalBytes = 0;
};
