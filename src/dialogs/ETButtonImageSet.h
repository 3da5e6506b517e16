#pragma once

#include <QFileInfo>
#include <QImage>
#include <QSize>

#include <functional>

// The four state pictures of a picture button, the files they are read
// from and an optional size to scale them to. A picture is read on first
// use, at most once; a missing pressed, disabled or hover picture is the
// normal picture with lowered colour saturation. Copied by value.
class ETButtonImageSet
{
public:
    ETButtonImageSet();

    // The state pictures, read or derived on first use.
    QImage normalImage();
    QImage downImage();
    QImage disabledImage();
    QImage overImage();

    // Pictures read afterwards are scaled to exactly this size; a width or
    // height below 1 means no scaling.
    void setSize(const QSize& size);
    QSize size() const { return m_size; }

    // The files the pictures are read from; emptied once read.
    QFileInfo normalFile() const { return m_normalFile; }
    QFileInfo downFile() const { return m_downFile; }
    QFileInfo disabledFile() const { return m_disabledFile; }
    QFileInfo overFile() const { return m_overFile; }
    void setNormalFile(const QFileInfo& file) { m_normalFile = file; }
    void setDownFile(const QFileInfo& file) { m_downFile = file; }
    void setDisabledFile(const QFileInfo& file) { m_disabledFile = file; }
    void setOverFile(const QFileInfo& file) { m_overFile = file; }

    // Reads the picture files; empty: the image loader. (The start screen
    // hands out the pictures it has read ahead.)
    using Reader = std::function<QImage(const QFileInfo&)>;
    void setReader(Reader reader) { m_reader = std::move(reader); }

    // Saturation factors of the derived pictures.
    static constexpr double DownSaturation = 0.5;
    static constexpr double DisabledSaturation = 0.5;
    static constexpr double OverSaturation = 0.7;

private:
    QImage picture(QImage& image, QFileInfo& file, double derivedSaturation);
    QImage readPicture(const QFileInfo& file) const;

    QImage m_normalImage;
    QImage m_downImage;
    QImage m_disabledImage;
    QImage m_overImage;
    QFileInfo m_normalFile;
    QFileInfo m_downFile;
    QFileInfo m_disabledFile;
    QFileInfo m_overFile;
    QSize m_size;
    Reader m_reader;
};
