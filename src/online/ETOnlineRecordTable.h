// The photo records an online service's search made during the run, kept by
// the serial reference that their result pictures carry (a stale reference
// finds nothing, never a freed record). Records live until the table is
// cleared at the connector's end; any thread may keep or look up. Each kind
// of record has one table for the run (ofRun).
#pragma once

#include <QtGlobal>

#include <map>
#include <memory>
#include <mutex>

template <typename Record>
class ETOnlineRecordTable
{
public:
    // The table of the run for this kind of record.
    static ETOnlineRecordTable& ofRun()
    {
        static ETOnlineRecordTable table;
        return table;
    }
    // Takes the record over and answers its new reference.
    qint64 keep(Record* record)
    {
        std::scoped_lock lock(m_mutex);
        const qint64 reference = ++m_last;
        m_records[reference].reset(record);
        return reference;
    }
    // The record of the reference; null when there is none.
    Record* find(qint64 reference)
    {
        std::scoped_lock lock(m_mutex);
        const auto found = m_records.find(reference);
        return found == m_records.end() ? nullptr : found->second.get();
    }
    void clear()
    {
        std::scoped_lock lock(m_mutex);
        m_records.clear();
    }

private:
    std::mutex m_mutex;
    qint64 m_last = 0;
    std::map<qint64, std::unique_ptr<Record>> m_records;
};
