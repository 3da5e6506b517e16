// A way of making a thumbnail from a file. The thumbnail loaders form a
// chain tried by descending priority: reduced-size decoding first, a full
// decode scaled down last. The built-in loaders are entered on the chain's
// first use; loaders keep no state and run on any thread.
#pragma once

#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QSize>

#include <memory>

class ETMetaData;

class ETThumbLoader
{
public:
    virtual ~ETThumbLoader();

    int priority() const { return m_priority; }

    // A new picture about the requested size, or null.
    virtual std::unique_ptr<QImage> load(const QFileInfo& file, const QSize& size, ETMetaData* metaData) = 0;

    // Adds a loader (which must live until the program ends) and keeps the
    // chain sorted by descending priority.
    static void registerLoader(ETThumbLoader* loader);
    static QList<ETThumbLoader*> loaders();

    // The first picture a loader of the chain gives; null when all fail.
    static std::unique_ptr<QImage> loadThumb(const QFileInfo& file, const QSize& size, ETMetaData* metaData);
    static QImage loadThumbImage(const QFileInfo& file, const QSize& size, ETMetaData* metaData);

protected:
    explicit ETThumbLoader(int priority);

private:
    const int m_priority;
};
