// One SVG drawing of a decoration (clipart, fading, image mask). Parsing is
// slow, so the parsed renderer lives in ETSVGImageRendererCache and is made
// in the background; until it is there a placeholder is painted, and the
// drawing emits loaded when it arrives.
#pragma once

#include "ETImageCacheLoadMode.h"

#include <QFileInfo>
#include <QObject>
#include <QRectF>
#include <QString>

#include <atomic>

class QPainter;

class ETSVGImage : public QObject
{
    Q_OBJECT

public:
    explicit ETSVGImage(const QFileInfo& file, QObject* parent = nullptr);
    // Drops the drawing's renderer and job from the cache.
    ~ETSVGImage() override;

    QFileInfo file() const { return m_file; }
    QString absoluteFilePath() const { return m_absoluteFilePath; }
    QString fileName() const { return m_fileName; }

    // Paints the drawing scaled into the rectangle (mode: ETImageCacheLoadMode;
    // LOAD_NOW parses a missing drawing at once, every other mode paints the
    // placeholder and parses in the background).
    void render(QPainter* painter, const QRectF& target, int mode = BACKGROUND_DEFAULT,
                Qt::AspectRatioMode aspect = Qt::KeepAspectRatio);
    // Height / width of the drawing's default size, asked once (parses the
    // drawing at once when needed).
    double aspectRatio();

public slots:
    void changedDataInSVGImageCache();

signals:
    void loaded(const ETSVGImage* sender);

private:
    QFileInfo m_file;
    const QString m_absoluteFilePath;
    const QString m_fileName;
    std::atomic<double> m_aspectRatio {0.0};
};
