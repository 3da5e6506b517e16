// Collages: when no layout holds the pictures of a page, a one-off layout
// ("temporary collage template") divides the page, or its whole spread, into
// one picture frame per picture, with some random variation, and comes back
// as a page change for the undo manager.
#pragma once

#include "ETImageList.h"

#include <QList>
#include <QRect>

class ETPhotoFunPage;
class ETPhotoFunPageModification;
class ETTemplate;
class ETTemplateAreaDefinition;

class ETAutoCollageGenerator
{
public:
    // spread != 0: the collage covers the page's spread (its frames then lie
    // on the spread's first page), else the page.
    ETAutoCollageGenerator(const ETImageList& images, ETPhotoFunPage* page, int spread);

    // One change: the collage template and the pictures, which go into its
    // frames in order. The caller owns the record; the template stays alive
    // with the program, since the pages and the undo history name it.
    QList<ETPhotoFunPageModification*> createModifications();

    // An empty layout ("temporary collage template") for the page: its type,
    // product and size; kept alive like the collage templates.
    static ETTemplate* createCollageTemplate(ETPhotoFunPage* page);
    // The rectangle the collage divides, in the coordinates of the page (or
    // of the spread's first page).
    QRect collageRect() const;
    // n frames dividing r; the variation shrinks with the factor f.
    static QList<ETTemplateAreaDefinition> split(int n, const QRect& r, double f);
    // v varied by up to (1 - f) of itself; 0 becomes 1, above m becomes m - 1.
    static int jitter(int v, int m, double f);

private:
    ETImageList images;
    ETPhotoFunPage* page;
    int spread;
};
