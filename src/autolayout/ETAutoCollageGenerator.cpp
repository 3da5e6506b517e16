/*
 * Makes a layout on the spot by cutting a rectangle in two, again and again, until each part is
 * meant for a single picture. createModifications() takes an empty template for the page, adds the
 * frames from split() and puts template and pictures into one change record. The templates go into
 * a store that lives as long as the process, so each collage adds one for good.
 */
#include "ETAutoCollageGenerator.h"

#include "ETFotoBookPageBundle.h"
#include "ETMath.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageModification.h"
#include "ETTemplate.h"
#include "ETTemplateAreaDefinition.h"

#include <QDateTime>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// Generated templates outlive their collage: the page keeps its layout
// template and the undo history names it. They are few and small.
ETTemplate* keptForever(std::unique_ptr<ETTemplate> templ)
{
    static std::mutex mutex;
    static std::vector<std::unique_ptr<ETTemplate>> kept;
    const std::scoped_lock lock(mutex);
    // The vector may move its elements as it grows, but the templates themselves stay where they
    // are, so pointers given out earlier remain valid.
    kept.push_back(std::move(templ));
    return kept.back().get();
}

} // namespace

ETAutoCollageGenerator::ETAutoCollageGenerator(const ETImageList& theImages, ETPhotoFunPage* thePage, int theSpread)
    : images(theImages)
    , page(thePage)
    , spread(theSpread)
{
    ETMath::initRandomGenerator();
}

QList<ETPhotoFunPageModification*> ETAutoCollageGenerator::createModifications()
{
    QList<ETPhotoFunPageModification*> result;
    if (!page)
        return result;
    ETTemplate* collage = createCollageTemplate(page);
    // The frames are added to a copy of the list, which must be set back for the template to have
    // them. Without pictures split() returns nothing and the template gets no frames.
    ETTemplateAreaList areas = collage->areas();
    for (const ETTemplateAreaDefinition& definition : split(int(images.size()), collageRect(), 0.9))
        areas.append(definition);
    collage->setAreas(areas);
    // Template mode 1, the pictures overwrite the frames in order.
    auto* modification = new ETPhotoFunPageModification(1, 1, 1, 0, 0, 16);
    modification->templates.append(collage);
    modification->images = images;
    result.append(modification);
    return result;
}

ETTemplate* ETAutoCollageGenerator::createCollageTemplate(ETPhotoFunPage* page)
{
    auto templ = std::make_unique<ETTemplate>();
    templ->setName(QStringLiteral("temporary collage template"));
    // Each collage its own name: two collages never share an identifier.
    templ->setContentName(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    templ->setCategory(1);
    if (page) {
        templ->setPageTypeMask(uint(page->type()));
        templ->setProducts({page->modelProductType()});
        templ->setSize(page->usableSize());
    }
    return keptForever(std::move(templ));
}

QRect ETAutoCollageGenerator::collageRect() const
{
    if (!page)
        return QRect();
    // A page without buddies falls back to its own area even when a spread is wanted.
    if (spread && page->buddies())
        return QRect(QPoint(0, 0), page->buddies()->size());
    return QRect(QPoint(0, 0), page->usableSize());
}

// With f = 0.9 a value of 400 lands between 360 and 440. The result is cut to a whole number, so a
// small value drops by one on nearly any downward draw: 3 becomes 2, and 1 would become 0, which
// is raised to 1 so that no part ends up empty.
int ETAutoCollageGenerator::jitter(int v, int m, double f)
{
    const int sign = ETMath::random(0, 1) == 0 ? -1 : 1;
    const int r = ETMath::random(0, 100);
    int result = int(v * (1.0 + sign * (r / 100.0) * (1.0 - f)));
    if (result == 0)
        result = 1;
    if (result > m)
        result = m - 1;
    return result;
}

QList<ETTemplateAreaDefinition> ETAutoCollageGenerator::split(int n, const QRect& r, double f)
{
    QList<ETTemplateAreaDefinition> result;
    // An empty rectangle yields no frame even when pictures remain, so there can be fewer frames
    // than n.
    if (n <= 0 || r.isEmpty())
        return result;
    if (n == 1) {
        result.append(ETTemplateAreaDefinition(2, r, 0, true, 7, QString(), 0));
        return result;
    }
    const int x1 = r.left();
    const int y1 = r.top();
    const int x2 = r.right();
    const int y2 = r.bottom();
    // QRect's right and bottom are the last coordinates inside it, hence the + 1.
    const int w = x2 - x1 + 1;
    const int h = y2 - y1 + 1;
    // The first part gets about half the pictures: 7 give 3, varied to 2 or 3. With the factors
    // used here k stays between 1 and n - 1, so both parts get a picture and the recursion ends.
    const int k = jitter(n / 2, n, f);
    // Neighbouring frames share a strip two units wide, so no hairline gap
    // shows between them; the second part ends at the rectangle's own edge.
    QRect first;
    QRect second;
    // The cut goes across the longer side, which keeps the frames from becoming thin strips; a
    // square is cut across its height.
    if (w > h) {
        // The side is shared out in proportion to the pictures. With x1 = 0, w = 1000 and s = 400
        // the first part covers 0 to 400 and the second 399 to 999.
        const int s = jitter(k * w / n, w, f);
        first = QRect(x1, y1, s + 1, h);
        second = QRect(x1 + s - 1, y1, (x2 - x1) - s + 2, h);
    } else {
        const int s = jitter(k * h / n, h, f);
        first = QRect(x1, y1, w, s + 1);
        second = QRect(x1, y1 + s - 1, w, (y2 - y1) - s + 2);
    }
    // A smaller f means more variation, so deeper cuts vary more: f goes from 0.9 over 0.81 and
    // 0.729 to about 0.656 and stays there, a swing growing from 10 to about 34 percent.
    const double next = f >= 0.7 ? 0.9 * f : f;
    result += split(k, first, next);
    result += split(n - k, second, next);
    return result;
}
