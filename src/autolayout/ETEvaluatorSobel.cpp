/*
 * Scores sharpness from an edge energy that is measured when none is stored, then kept with the
 * picture.
 */
#include "ETEvaluatorSobel.h"

#include "ETClusterItem.h"
#include "ETImage.h"

#include <cmath>

ETEvaluatorSobel::ETEvaluatorSobel(double weight)
    : ETEvaluatorAbstract(weight)
{
    m_filter.setType(3);
}

double ETEvaluatorSobel::evaluate(ETClusterItem* item)
{
    ETImage* image = item ? item->image : nullptr;
    if (!image)
        return 0.0;
    double energy = image->sharpness();
    if (energy == 0.0) {
        const QImage rendering = image->imageForSize(QSize(500, 500), 0);
        energy = rendering.isNull() ? 0.0 : m_filter.edgeEnergy(rendering, 1);
        image->setSharpness(energy);
    }
    if (energy < 1000.0)
        return energy * 0.5;
    // Both branches meet at 500: 999 scores 499.5, 1000 scores 500 and 11000 only 510.
    return 500.0 + std::sqrt(std::sqrt(energy - 1000.0));
}
