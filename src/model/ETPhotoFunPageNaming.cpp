/*
 * Builds the translated caption of a spread from its index and the product type of its first page.
 * The product's naming style picks the wording; inner book spreads are named by their pages
 * instead, and calendar sheets through the page's list model. The single shared instance keeps no
 * state between calls.
 */
#include "ETPhotoFunPageNaming.h"

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductType.h"

#include <algorithm>

namespace {

// The caption of an inner book spread: its normal pages by number and its
// hole page extra, joined with " + ".
QString etBookSpreadName(const ETPhotoFunDoublePage& spread)
{
    QString name;
    for (ETPhotoFunPage* page : spread.pages()) {
        QString part;
        if (page->isNormalPage())
            part = QObject::tr("Seite") + QLatin1Char(' ') + QString::number(page->numberInBook());
        else if (page->isOfType(HOLEPAGEEXTRA))
            part = QObject::tr("Deckblatt Innenseite");
        // Pages of other kinds add neither text nor separator, so a spread made only of them gets
        // an empty caption. Normal pages 4 and 5 give "Seite 4 + Seite 5".
        if (part.isEmpty())
            continue;
        if (!name.isEmpty())
            name += QStringLiteral(" + ");
        name += part;
    }
    return name;
}

} // namespace

ETPhotoFunPageNaming* ETPhotoFunPageNaming::instance()
{
    // Created on the first call and never deleted, so the pointer stays valid until the program
    // ends.
    static ETPhotoFunPageNaming* const naming = new ETPhotoFunPageNaming();
    return naming;
}

ETPhotoFunPageNaming::ETPhotoFunPageNaming() = default;

ETPhotoFunPageNaming::~ETPhotoFunPageNaming() = default;

QString ETPhotoFunPageNaming::doublePageName(const ETPhotoFunDoublePage& spread, int index) const
{
    const ETPhotoFunPageList pages = spread.pages();
    if (pages.isEmpty())
        return QObject::tr("unbekannt");
    ETPhotoFunPage* first = pages.first();
    const ETProductType type = first->productType();
    switch (type.pageNamingStyle()) {
    case PAGE_NAMING_BOOK:
        // A book without cover pages (a stapled booklet) starts with its inner pages.
        if (index == 0 && std::any_of(pages.cbegin(), pages.cend(), [](ETPhotoFunPage* p) { return p->isCover(); }))
            return QObject::tr("Einband");
        return etBookSpreadName(spread);
    case PAGE_NAMING_CALENDAR:
        if (index == 0)
            return QObject::tr("Titelblatt");
        // A page without a list model gets an empty caption.
        return first->model() ? first->model()->pageName(first) : QString();
    case PAGE_NAMING_SINGLE_SIDED_CARD:
        // Single-sided, the back is index 0 and the front index 1; otherwise one outer spread at
        // index 0 has a name. Higher indices give an empty string.
        if (type.isSingleSided()) {
            if (index == 0)
                return QObject::tr("Rückseite");
            return index == 1 ? QObject::tr("Vorderseite") : QString();
        }
        return index == 0 ? QObject::tr("Außenseite") : QString();
    case PAGE_NAMING_BOTH_SIDED_CARD: {
        if (!type.isSingleSided())
            return index == 0 ? QObject::tr("Außenseite") : QObject::tr("Innenseite");
        if (index == 0)
            return QObject::tr("Rückseite");
        if (index == 1)
            return QObject::tr("Vorderseite");
        // Without a list model the pages count as lying side by side.
        const bool sideBySide = first->model() ? first->model()->horizontalPages() : true;
        // Indices 0 and 1 are handled above, so 2 is the left or upper inner side and 3 the right
        // or lower one.
        if (index % 2 == 0)
            return sideBySide ? QObject::tr("linke Innenseite") : QObject::tr("obere Innenseite");
        return sideBySide ? QObject::tr("rechte Innenseite") : QObject::tr("untere Innenseite");
    }
    case PAGE_NAMING_MEMORY:
        // The index counts from zero, the caption from one: index 0 gives "Kartenpaar 1".
        return QObject::tr("Kartenpaar") + QLatin1Char(' ') + QString::number(index + 1);
    case PAGE_NAMING_COLLEGE_BLOCK:
        return index == 0 ? QObject::tr("Vorderseite") : QObject::tr("Rückseite");
    default:
        return QObject::tr("unbekannt");
    }
}
