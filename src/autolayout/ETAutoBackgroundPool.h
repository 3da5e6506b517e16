// The backgrounds the assistants may give their pages, filed under hue keys
// in 30-degree steps: white and black under every key, the registry's
// coloured backgrounds of the allowed strengths under their own hue, and a
// set of numbered colour backgrounds under the key of their colour. For a
// set of photos the pool answers the background of the photos' hue whose
// brightness is nearest to theirs. A photo's colour is the brightest cell
// of a 3 x 3 rendering of its medium picture (the rating's), kept in its
// metadata. Photos that are to be a page's background themselves must be
// whole and good enough for the page (or spread) they cover. Made per
// assistant run; the pool holds only the registry's templates, it owns none.
#pragma once

#include "ETImageList.h"
#include "ETTemplateList.h"

#include <QColor>
#include <QMap>

class ETImage;
class ETPhotoFunPage;
class ETTemplate;
class QImage;

class ETAutoBackgroundPool
{
public:
    // flags: 1 white, 2 black, 4 subtle, 8 medium, 16 strong backgrounds,
    // 64 the numbered colour backgrounds.
    explicit ETAutoBackgroundPool(int flags);

    int flags = 0;
    // Templates by hue key 0, 30, ..., 330.
    QMap<int, ETTemplateList> groups;
    // A page of the product being filled, the size photo backgrounds are
    // judged at; without one only damaged photos are refused.
    ETPhotoFunPage* samplePage = nullptr;

    // The first of the photos that may be a page's photo background (of the
    // whole spread for a landscape photo, of the page otherwise); null when
    // none may.
    ETImage* photoBackgroundFor(const ETImageList& photos) const;
    // Whether the photo may cover the page (its whole spread with
    // wholeSpread) as background: it is not damaged, and covering that size
    // does not put it below the product's quality limit. Without a page
    // only the damage counts.
    static bool photoSuitsBackground(ETImage* photo, ETPhotoFunPage* page, bool wholeSpread);

    // The background for the photos; null when the pool has none for their
    // colour.
    ETTemplate* backgroundFor(const ETImageList& images);
    // The integer mean of the photos' colours; grey without photos.
    QColor averageColor(const ETImageList& images);
    // The template under the colour's hue key whose brightness is nearest
    // (the first of equals); null when the key holds none.
    ETTemplate* bestBackground(const QColor& colour) const;
    // A dark grey for the black background, else its brightest cell.
    static QColor templateColor(ETTemplate* templ);
    // The photo's cached colour, computed and kept on first use.
    static QColor imageColor(ETImage* image);
    // The brightest cell of the picture shrunk to 3 x 3 without smoothing
    // (column by column, the first of equals); black for a black picture.
    static QColor brightestColor(const QImage& picture);
    // The hue rounded to 30-degree steps; 0 for grey.
    static int hueKey(const QColor& colour);

private:
    void fill(int flags);
};
