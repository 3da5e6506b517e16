// Compares two pictures by their colours on a coarse grid: both are sampled
// to gridSize x gridSize cells and the mean colour distance of the cells is
// the difference (0 equal, 1 black against white). Smaller is more similar;
// the limit is the largest difference its owner still counts as similar.
#pragma once

class ETImage;

class ETAutoSimilarityTester
{
public:
    explicit ETAutoSimilarityTester(int gridSize);
    virtual ~ETAutoSimilarityTester();

    int gridSize() const { return m_gridSize; }
    double limit() const { return m_limit; }
    void setLimit(double limit) { m_limit = limit; }

    // 1.0 when either picture is missing or cannot be sampled.
    virtual double difference(ETImage* first, ETImage* second);

private:
    int m_gridSize;
    double m_limit = 0.0;
};
