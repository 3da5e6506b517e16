// A picture loader for files ending in ".meet" (JPEG data inside) that
// shows whether pictures are decoded side by side without timing anything:
// each load waits, up to a bound, until the expected number of loads run at
// the same time, and the loader records the most it saw at once. Loads one
// after another each wait the bound out and leave the count at 1.
#pragma once

#include "ETImageLoader.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class MeetingLoader : public ETImageLoader
{
public:
    // Entered for "meet" on first use; lives until the program ends, as
    // every loader must.
    static MeetingLoader* instance()
    {
        static MeetingLoader* const loader = [] {
            auto* made = new MeetingLoader();
            ETImageLoader::registerLoader(QStringLiteral("meet"), made);
            return made;
        }();
        return loader;
    }

    // From now on loads wait for loads more to run at once; the count
    // starts again.
    void expect(int loads)
    {
        std::scoped_lock lock(m_mutex);
        m_wanted = loads;
        m_most = 0;
        m_loads = 0;
    }
    // Lets every waiting load and every later one go on at once.
    void release()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_wanted = 0;
        }
        m_met.notify_all();
    }
    // The most loads seen at once, and the loads, since expect().
    int most() const
    {
        std::scoped_lock lock(m_mutex);
        return m_most;
    }
    int loads() const
    {
        std::scoped_lock lock(m_mutex);
        return m_loads;
    }

    QString name() const override { return QStringLiteral("meeting"); }
    using ETImageLoader::save;
    bool save(const QImage&, const QString&, int, SaveFormat) override { return false; }
    std::unique_ptr<QImage> load(const QString& path, ETMetaData*) override
    {
        {
            std::unique_lock lock(m_mutex);
            ++m_loads;
            m_most = std::max(m_most, ++m_running);
            m_met.notify_all();
            m_met.wait_for(lock, std::chrono::seconds(5), [this] { return m_most >= m_wanted; });
            --m_running;
        }
        QImage picture;
        if (!picture.load(path, "JPEG"))
            return nullptr;
        return std::make_unique<QImage>(picture);
    }

private:
    MeetingLoader() : ETImageLoader(100) {}

    mutable std::mutex m_mutex;
    std::condition_variable m_met;
    int m_wanted = 1;
    int m_running = 0;
    int m_most = 0;
    int m_loads = 0;
};
