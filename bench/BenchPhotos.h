// The benchmarks' generated photos: 12-megapixel pictures with the
// gradients, shapes and noise of a camera picture, the same for an index on
// every run, written once into a folder; and a plain way to spread work over
// threads.
#pragma once

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

// Calls work(0) to work(count - 1) on the given number of threads.
inline void benchRunOnThreads(int count, int threads, const std::function<void(int)>& work)
{
    std::atomic<int> next {0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(1, threads); ++t) {
        workers.emplace_back([&] {
            for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
                work(i);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
}

// A photo-like picture: gradients, shapes and noise, so that the JPEG has
// realistic entropy.
inline QImage benchPhoto(int index)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor::fromHsv((index * 37) % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((index * 37 + 150) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(static_cast<quint32>(index + 1));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 300; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256), 140));
        painter.drawEllipse(random.bounded(4000), random.bounded(3000), 50 + random.bounded(600),
                            50 + random.bounded(600));
    }
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = random.bounded(-12, 13);
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    return image;
}

// The files <stem><index>.jpg (index with the given number of digits) of
// photos 0 to count - 1 in the folder; missing ones are generated, on as
// many threads as there are processors.
inline QStringList benchPhotoFiles(const QString& folder, const QString& stem, int digits, int count)
{
    QDir().mkpath(folder);
    QStringList paths;
    std::vector<int> missing;
    for (int i = 0; i < count; ++i) {
        paths.append(QDir(folder).filePath(QStringLiteral("%1%2.jpg").arg(stem).arg(i, digits, 10, QLatin1Char('0'))));
        if (!QFileInfo::exists(paths.last()))
            missing.push_back(i);
    }
    if (!missing.empty()) {
        std::printf("generating %zu photos of 4000 x 3000 in %s ...\n", missing.size(), qPrintable(folder));
        std::fflush(stdout);
        benchRunOnThreads(int(missing.size()), QThread::idealThreadCount(), [&](int k) {
            benchPhoto(missing[size_t(k)]).save(paths.at(missing[size_t(k)]), "JPEG", 90);
        });
    }
    return paths;
}
