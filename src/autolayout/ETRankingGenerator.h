// Rates every picture of a cluster list: the evaluators chosen by the
// assistant's filter flags (1 similarity, 2 sharpness, 4 exposure,
// 8 colourfulness, 16 faces, 32 landscape) give each item its static rank,
// the near-copies inside a cluster its dynamic rank; one background job per
// cluster, while the GUI thread waits under the progress display. The
// result is every item, ascending by score: read it from the end to go from
// best to worst.
#pragma once

#include <QList>
#include <QObject>

class ETClusterItem;
class ETClusterList;
class ETEvaluatorAbstract;
class ETProgressDisplay;

class ETRankingGenerator : public QObject
{
    Q_OBJECT

public:
    // progress (optional) shows the rating and carries the cancel.
    ETRankingGenerator(int filterFlags, ETProgressDisplay* progress);
    ~ETRankingGenerator() override;

    // Appends the evaluators of the set bits in the order sharpness,
    // exposure, colourfulness, similarity (weight 1.5), faces, landscape.
    void setEvaluators(int filterFlags);
    void clearEvaluators();
    const QList<ETEvaluatorAbstract*>& evaluators() const { return m_evaluators; }

    // Empty when the user cancelled before; equal scores keep their order
    // (cluster after cluster, item after item).
    QList<ETClusterItem*> rank(ETClusterList* clusters);
    static bool lessByScore(const ETClusterItem* a, const ETClusterItem* b);

private:
    QList<ETEvaluatorAbstract*> m_evaluators;
    ETProgressDisplay* const m_progress;
};
