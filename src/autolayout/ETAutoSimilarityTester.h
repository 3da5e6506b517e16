// How different two pictures look: both are rendered as squares of
// cells x cells pixels and compared pixel by pixel (the colour differences
// summed over R, G and B), optionally weighting the centre more. 0.0 for
// equal renderings, just under 1.0 for opposite colours, 2.0 when a picture
// is missing or cannot be rendered. Distances of two files of one folder are
// remembered process-wide (ETAutoSimilarityCache), so repeated runs cost
// nothing. The image browser's filter renders from the thumbnails it shows;
// the picture rating from the medium pictures it rates, whose small
// renderings the image cache keeps. The tester is only read while it
// measures, so several threads may measure with one tester at once.
#pragma once

#include <QImage>
#include <QObject>

class ETImage;

class ETAutoSimilarityTester : public QObject
{
    Q_OBJECT

public:
    // Where the renderings come from.
    enum Samples {
        ThumbnailSamples, // ETImage::scaledImage
        MediumSamples,    // ETImageCache::mediumSample
    };

    explicit ETAutoSimilarityTester(int cells, Samples samples = ThumbnailSamples);

    int cells = 1;
    // Not used by the tester: its users compare distances with it.
    double threshold = 0.085;
    bool regressiveWeight = false;
    int centerWeight = 1;

    // One picture as measuring reads it: its file's folder and name (the
    // cache's key) and its rendering, each read on first use and kept, the
    // rendering for the cells and samples it was made for. Measuring a
    // picture against the many others of its cluster then reads each of
    // them once, not once a pair. Used by one thread at a time.
    class Subject
    {
    public:
        explicit Subject(ETImage* image = nullptr)
            : m_image(image)
        {
        }
        ETImage* image() const { return m_image; }

    private:
        friend class ETAutoSimilarityTester;
        ETImage* m_image = nullptr;
        bool m_named = false;
        QString m_folder;
        // The file's number in the pair cache.
        quint32 m_number = 0;
        // cells 0: no rendering made yet.
        int m_sampleCells = 0;
        Samples m_sampleKind = ThumbnailSamples;
        QImage m_sample;
    };

    double distance(ETImage* first, ETImage* second) const;
    // The same for pictures whose key and rendering may be kept already.
    double distance(Subject& first, Subject& second) const;
    // The weight of column x, row y: centerWeight for the middle cell (the
    // four middle cells of an even grid), 1 elsewhere; regressive: falling
    // linearly with the distance from the centre in cells (across plus
    // down).
    double cellWeight(int x, int y) const;

    // The picture's rendering of cells x cells pixels that distance compares.
    QImage sample(ETImage* image) const;
    // The distance of two renderings; 2.0 when either is null or smaller than
    // cells x cells.
    double distanceOfSamples(const QImage& first, const QImage& second) const;

    // The picture's square sample (ETImage::scaledImage), which the picture
    // keeps for one width only: the engine's threads take it one at a time.
    static QImage squareSample(ETImage* image, int width);

public slots:
    void setCountCells(int cells);
    void setCenterWeight(int weight);
    void setRegressiveWeight(bool on);

private:
    static void name(Subject& subject);
    const QImage& sampleOf(Subject& subject) const;

    Samples m_samples = ThumbnailSamples;
};
