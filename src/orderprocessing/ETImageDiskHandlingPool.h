#pragma once

#include <QString>

// The pictures prepared for an order: they are written into two work
// folders of the private temporary folder, removed when the program quits.
class ETImageDiskHandlingPool
{
public:
    static ETImageDiskHandlingPool* instance();
    virtual ~ETImageDiskHandlingPool();

    // Pictures converted for the order.
    virtual QString imageFolder() const;
    // Small copies of those pictures.
    virtual QString thumbnailFolder() const;

protected:
    ETImageDiskHandlingPool() = default;
};
