// The assistants' engine behind the image browser's similarity filter: the
// look comparison of ETAutoSimilarityTester on the filter's grid, and the
// occasion of a picture as its time cluster of ETClusterGenerator (gaps of
// more than ten minutes split). Installed by the program at its start.
#pragma once

#include "ETImageSimilarity.h"

class ETAutoImageSimilarity : public ETImageSimilarity
{
public:
    static ETAutoImageSimilarity* instance();

    double distance(ETImage* first, ETImage* second, int cells) override;
    QList<ETImage*> occasionOf(const QList<ETImage*>& pictures, ETImage* picture,
                               ETProgressDisplay* progress) override;
};
