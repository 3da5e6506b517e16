#pragma once

#include <QString>

#include <mutex>

// The one shared PDF printer of the program; every use holds its lock.
// Created on the GUI thread at start.
class ETPDFPrinter
{
public:
    static ETPDFPrinter* instance();

    // The lock every user of the printer holds.
    std::recursive_mutex& mutex() { return m_mutex; }
    // The resolution pages are printed with.
    int resolution() const { return m_resolution; }

private:
    ETPDFPrinter() = default;

    std::recursive_mutex m_mutex;
    int m_resolution = 300;
};
