// Shared set-up of the calendar tests: the resource folder, colour text for
// readable comparisons, and first calls of a singleton from two threads.
#pragma once

#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"
#include "ZelkTest.h"

#include <QColor>
#include <QThread>

#include <functional>
#include <latch>
#include <memory>

namespace CalendarTestSupport {

// Points the resource folder at a calendar fixture folder (relative to
// tests/fixtures/calendars; empty for the folder itself) and the writable
// resource folder at an empty one. Must run before the first list is asked.
inline bool useFixtures(const QString& folder = QString())
{
    QString path = ZelkTest::fixture(QStringLiteral("calendars"));
    if (!folder.isEmpty())
        path += QLatin1Char('/') + folder;
    return ETPlatformIndependent::setResourceDir(path)
        && ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")));
}

// "#aarrggbb" for a valid colour, "invalid/<alpha>" for an invalid one.
inline QString describe(const QColor& color)
{
    if (!color.isValid())
        return QStringLiteral("invalid/%1").arg(color.alpha());
    return color.name(QColor::HexArgb);
}

// Runs the call on two threads that start it at the same moment and answers
// what each got.
template <typename T>
QPair<T*, T*> callFromTwoThreads(const std::function<T*()>& call)
{
    std::latch start(2);
    T* first = nullptr;
    T* second = nullptr;
    std::unique_ptr<QThread> one(ETThreadSanitizer::createThread([&] {
        start.arrive_and_wait();
        first = call();
    }));
    std::unique_ptr<QThread> two(ETThreadSanitizer::createThread([&] {
        start.arrive_and_wait();
        second = call();
    }));
    one->start();
    two->start();
    ETThreadSanitizer::wait(one.get());
    ETThreadSanitizer::wait(two.get());
    return {first, second};
}

} // namespace CalendarTestSupport
