// What the image browser's similarity filter asks of the assistants' engine
// without depending on it: how different two pictures look on a grid of
// n x n cells, and which pictures were taken at the same occasion as one
// picture (its time cluster: a new occasion starts after a gap of more than
// ten minutes). The program installs the engine at its start, tests install
// doubles. Until one is installed every pair counts as different and every
// picture as an occasion of its own.
#pragma once

#include <QList>

class ETImage;
class ETProgressDisplay;

class ETImageSimilarity
{
public:
    virtual ~ETImageSimilarity();

    // 0.0 for equal renderings up to just under 1.0 for opposite colours;
    // 2.0 when a picture is missing or cannot be rendered.
    virtual double distance(ETImage* first, ETImage* second, int cells) = 0;
    // The pictures of the occasion that holds picture, in capture order;
    // empty when picture is not among pictures or the user cancelled in the
    // progress display (optional).
    virtual QList<ETImage*> occasionOf(const QList<ETImage*>& pictures, ETImage* picture,
                                       ETProgressDisplay* progress) = 0;

    // The installed service, or the fallback described above.
    static ETImageSimilarity* instance();
    // The installed service, or null while none is.
    static ETImageSimilarity* installed();
    // Installs the service (not owned; it must outlive its use); null
    // restores the fallback.
    static void install(ETImageSimilarity* service);
};
