/*
 * Sorts the registry's background templates into hue groups once, then answers which of them suits
 * a set of photos. A lookup takes the photos' mean colour, turns its hue into a group key and
 * compares brightness within that group. The keys that fill() writes and those that hueKey()
 * answers must stay the same twelve steps, or templates are no longer found. Photos used as
 * backgrounds go a separate way that reads samplePage and leaves the groups alone.
 */
#include "ETAutoBackgroundPool.h"

#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETQualityScale.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

// The registry falls back to another background when the number is
// missing; the pool wants that number or nothing.
ETTemplate* poolBackgroundById(int id)
{
    ETTemplate* templ = ETTemplateRegistry::instance()->backgroundTemplateById(id, 16);
    return templ && templ->backgroundId() == id ? templ : nullptr;
}

} // namespace

ETAutoBackgroundPool::ETAutoBackgroundPool(int flags)
    : flags(flags)
{
    fill(flags);
}

ETImage* ETAutoBackgroundPool::photoBackgroundFor(const ETImageList& photos) const
{
    for (ETImage* photo : photos) {
        // The list order is the preference. The null test comes first because shape() is called
        // while the arguments are made.
        if (photo && photoSuitsBackground(photo, samplePage, photo->shape() == 2))
            return photo;
    }
    return nullptr;
}

bool ETAutoBackgroundPool::photoSuitsBackground(ETImage* photo, ETPhotoFunPage* page, bool wholeSpread)
{
    if (!photo || photo->isDamagedAsFarAsKnown())
        return false;
    if (!page)
        return true;
    // A page without a spread is judged by its own size, even with wholeSpread.
    const ETFotoBookPageBundle* spread = wholeSpread ? page->buddies() : nullptr;
    // Tenths of a millimetre.
    const QSize covered = spread ? spread->fullSize() : page->fullSize();
    const QSize pixels = photo->size();
    if (covered.isEmpty() || pixels.isEmpty())
        return false;
    // Covering the size, the photo's pixels per millimetre are those of its
    // tighter side.
    const double perMillimetre = std::min(10.0 * pixels.width() / covered.width(),
                                          10.0 * pixels.height() / covered.height());
    // A photo of 3000 x 2000 pixels on a page of 2100 x 2970 tenths gives 14.3 and 6.7 pixels per
    // millimetre, and the 6.7 is judged.
    return ETPhotoFunPageDisplay(*page).qualityLevel(perMillimetre) != ETQualityBad;
}

void ETAutoBackgroundPool::fill(int flags)
{
    if (flags & (4 | 8 | 16)) {
        for (ETTemplate* templ : ETTemplateRegistry::instance()->backgroundTemplates()) {
            const int fading = templ->fading();
            // Each fading belongs to one flag: 4 | 16 takes the fadings 2 and 0 and leaves out 1.
            if (((flags & 4) && fading == 2) || ((flags & 8) && fading == 1) || ((flags & 16) && fading == 0))
                groups[templ->hue()] << templ;
        }
    }
    if (flags & 64) {
        for (int id = 246; id <= 278; ++id)
            if (ETTemplate* templ = poolBackgroundById(id))
                groups[hueKey(templateColor(templ))] << templ;
    }
    // Filed last, so that on equal brightness bestBackground() prefers a coloured template, then
    // black, then white.
    for (const int id : {212, 201}) {
        if (!(flags & (id == 212 ? 2 : 1)))
            continue;
        if (ETTemplate* templ = poolBackgroundById(id))
            for (int key = 0; key < 360; key += 30)
                groups[key] << templ;
    }
}

int ETAutoBackgroundPool::hueKey(const QColor& colour)
{
    // Hue 44 gives 59 / 30 * 30 = 30 and hue 45 gives 60; 345 and above reach 360, which is key 0
    // again. Qt reports hue -1 for grey, and 14 / 30 is 0.
    const int key = (colour.hue() + 15) / 30 * 30;
    return key == 360 ? 0 : key;
}

QColor ETAutoBackgroundPool::brightestColor(const QImage& picture)
{
    QColor best = Qt::black;
    if (picture.isNull())
        return best;
    const QImage small = picture.scaled(3, 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int bestValue = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            const QColor cell = small.pixelColor(x, y);
            if (cell.value() > bestValue) {
                best = cell;
                bestValue = cell.value();
            }
        }
    return best;
}

QColor ETAutoBackgroundPool::imageColor(ETImage* image)
{
    if (!image)
        return Qt::black;
    const QColor cached = image->averageColor();
    if (cached.isValid())
        return cached;
    // The rating's sample of the medium picture, which the page shows too:
    // kept by the image cache, so a rated picture costs no decode here.
    const QColor colour = brightestColor(ETImageCache::instance()->mediumSample(image, 3));
    image->setAverageColor(colour);
    return colour;
}

QColor ETAutoBackgroundPool::averageColor(const ETImageList& images)
{
    // Avoids the division by zero below. Qt::gray is #a0a0a4, whose hue is 240, so the lookup then
    // uses key 240.
    if (images.isEmpty())
        return Qt::gray;
    int red = 0;
    int green = 0;
    int blue = 0;
    for (ETImage* image : images) {
        // A null entry counts as black and still counts in n, so it darkens the mean.
        const QColor colour = imageColor(image);
        red += colour.red();
        green += colour.green();
        blue += colour.blue();
    }
    const int n = int(images.size());
    return QColor(red / n, green / n, blue / n, 255);
}

QColor ETAutoBackgroundPool::templateColor(ETTemplate* templ)
{
    if (!templ)
        return Qt::black;
    // The black background thus competes with brightness 72, not with that of its preview.
    if (templ->backgroundId() == 212)
        return QColor(QStringLiteral("#484848"));
    return brightestColor(templ->preview());
}

ETTemplate* ETAutoBackgroundPool::bestBackground(const QColor& colour) const
{
    ETTemplate* best = nullptr;
    int bestDifference = 10000000;
    // value() answers an empty list for a missing key without inserting it, which leads to the
    // null result.
    for (ETTemplate* templ : groups.value(hueKey(colour))) {
        const int difference = std::abs(templateColor(templ).value() - colour.value());
        if (difference < bestDifference) {
            best = templ;
            bestDifference = difference;
        }
    }
    return best;
}

ETTemplate* ETAutoBackgroundPool::backgroundFor(const ETImageList& images)
{
    return bestBackground(averageColor(images));
}
