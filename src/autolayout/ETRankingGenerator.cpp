/*
 * Turns filter flags into a set of evaluators and ranks a cluster list with them. The constructor
 * builds the set, which this object owns until clearEvaluators() or the destructor deletes it.
 * rank() hands the same evaluators to one job per cluster, waits for the jobs and then sorts the
 * items by the scores they produced.
 */
#include "ETRankingGenerator.h"

#include "ETAutoJobSet.h"
#include "ETCluster.h"
#include "ETClusterItem.h"
#include "ETClusterList.h"
#include "ETEvaluatorColorfulness.h"
#include "ETEvaluatorExposure.h"
#include "ETEvaluatorFace.h"
#include "ETEvaluatorLandscape.h"
#include "ETEvaluatorSimilarity.h"
#include "ETEvaluatorSobel.h"
#include "ETProgressDisplay.h"
#include "ETRankingBackgroundJob.h"

#include <algorithm>

ETRankingGenerator::ETRankingGenerator(int filterFlags, ETProgressDisplay* progress)
    : QObject(nullptr)
    , m_progress(progress)
{
    setEvaluators(filterFlags);
}

ETRankingGenerator::~ETRankingGenerator()
{
    clearEvaluators();
}

// Adds to the present set without emptying it, so call clearEvaluators() first to replace it.
// Flags 3 give sharpness and then similarity.
void ETRankingGenerator::setEvaluators(int filterFlags)
{
    if (filterFlags & 2)
        m_evaluators << new ETEvaluatorSobel(1.0);
    if (filterFlags & 4)
        m_evaluators << new ETEvaluatorExposure(1.0);
    if (filterFlags & 8)
        m_evaluators << new ETEvaluatorColorfulness(1.0);
    if (filterFlags & 1) {
        auto* similarity = new ETEvaluatorSimilarity(1.0);
        similarity->weight = 1.5;
        m_evaluators << similarity;
    }
    if (filterFlags & 16)
        m_evaluators << new ETEvaluatorFace(1.0);
    if (filterFlags & 32)
        m_evaluators << new ETEvaluatorLandscape(1.0);
}

void ETRankingGenerator::clearEvaluators()
{
    qDeleteAll(m_evaluators);
    m_evaluators.clear();
}

bool ETRankingGenerator::lessByScore(const ETClusterItem* a, const ETClusterItem* b)
{
    return a->score() < b->score();
}

QList<ETClusterItem*> ETRankingGenerator::rank(ETClusterList* clusters)
{
    if (!clusters || (m_progress && m_progress->wasCanceled()))
        return {};
    if (m_progress)
        m_progress->setLabelText(tr("Bilder werden bewertet..."));
    ETAutoJobSet jobs;
    for (ETCluster* cluster : std::as_const(clusters->clusters))
        jobs.add(new ETRankingBackgroundJob(cluster, m_evaluators, jobs.stopFlag()));
    // The jobs use the shared evaluators and write the ranks, so sorting has to wait for them. A
    // cancel during the wait still returns the complete list.
    jobs.wait(m_progress);
    QList<ETClusterItem*> items = clusters->allItems();
    // Stable, so that equal scores come out the same on every run.
    std::stable_sort(items.begin(), items.end(), &ETRankingGenerator::lessByScore);
    return items;
}
