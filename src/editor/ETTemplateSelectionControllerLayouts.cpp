/*
 * Fills the combo box with picture counts on normal pages and with cover bindings on cover pages,
 * and turns the entry chosen into a model filter. The page type decides the purpose of the box,
 * and setting the purpose refills it. Each refill also resets the count filter, so a count chosen
 * earlier is lost after a product change or template reload.
 */
#include "ETTemplateSelectionControllerLayouts.h"

#include "ETActionContext.h"
#include "ETController.h"
#include "ETTemplate.h"
#include "ETTemplateConfig.h"
#include "ETTemplateListModel.h"
#include "ETTemplateRegistry.h"

#include <QDebug>
#include <QSet>

namespace {
constexpr int LayoutsCategory = 1;
constexpr uint LayoutsNormalPage = 16;
constexpr int LayoutsMaximumCount = 99;
} // namespace

ETTemplateSelectionControllerLayouts* ETTemplateSelectionControllerLayouts::instance()
{
    static ETTemplateSelectionControllerLayouts* chooser = new ETTemplateSelectionControllerLayouts;
    return chooser;
}

ETTemplateSelectionControllerLayouts::ETTemplateSelectionControllerLayouts()
{
    templateModel()->setTemplateCategory(LayoutsCategory);
    templateModel()->setAnyOrientation(false);
}

// Also serves as the search key in setIndexTo() and aboutToShow(), so entries and lookups must
// both be built here.
QString ETTemplateSelectionControllerLayouts::countText(int count)
{
    return count == 1 ? tr("1 Bild pro Seite") : tr("%1 Bilder pro Seite").arg(count);
}

QStringList ETTemplateSelectionControllerLayouts::countItems(const ETProductType& type)
{
    const ETTemplateList layouts = ETTemplateRegistry::instance()->templates(
        LayoutsCategory, type, false, 0, QString(), LayoutsNormalPage, ETTemplateConfig(-1, -1));
    // The set removes duplicates and the loop below restores ascending order: layouts with 4, 1
    // and 4 areas give entries for 1 and 4.
    QSet<int> counts;
    for (const ETTemplate* layout : layouts) {
        const int count = layout->areas().imageAreaCount();
        if (count > 0)
            counts.insert(count);
    }
    QStringList items {tr("Alles anzeigen...")};
    for (int n = 1; n <= LayoutsMaximumCount; ++n) {
        if (counts.contains(n))
            items.append(countText(n));
    }
    return items;
}

// "12 Bilder pro Seite" is cut to "12" and gives 12; "Alles" is no number, so toInt() gives 0.
// Translations of the entries must therefore keep the number in front.
int ETTemplateSelectionControllerLayouts::countFromText(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return (blank < 0 ? text : text.left(blank)).toInt();
}

void ETTemplateSelectionControllerLayouts::setComboBoxPurpose(ComboBoxPurpose purpose)
{
    ETTemplateSelectionController::setComboBoxPurpose(purpose);
    fillComboBox();
}

void ETTemplateSelectionControllerLayouts::setPageType(uint type)
{
    // Going on with an unchanged type would refill the box and discard the count the user has
    // chosen.
    if (type == pageType())
        return;
    ETTemplateSelectionController::setPageType(type);
    setComboBoxPurpose((type & ETTemplateListModel::CoverPageTypes) ? CoverList : ImageCounts);
    updateActionVisibility();
}

void ETTemplateSelectionControllerLayouts::fillComboBox()
{
    switch (comboBoxPurpose()) {
    case ImageCounts:
        fillImageCounts();
        break;
    case CoverList:
        fillCoverList();
        break;
    default:
        qWarning() << "ETTemplateSelectionControllerLayouts::fillComboBox() unbekannte purpose";
    }
}

void ETTemplateSelectionControllerLayouts::fillImageCounts()
{
    QComboBox* box = comboBox();
    if (!box)
        return;
    box->clear();
    box->addItems(countItems(productType()));
    // Matches the refilled box, which starts again at its first entry, "Alles anzeigen...".
    templateModel()->setCountFilter(0);
    box->setEnabled(box->count() > 1);
}

void ETTemplateSelectionControllerLayouts::fillCoverList()
{
    QComboBox* box = comboBox();
    if (!box)
        return;
    box->clear();
    const ETTemplateList covers = ETTemplateRegistry::instance()->templates(
        LayoutsCategory, productType(), false, 0, QString(), ETTemplateListModel::CoverPageTypes,
        ETTemplateConfig(-1, -1));
    // A bit mask of the bindings found: covers with 1 and 4 give 5, and a book binding of 2 makes
    // it 7. An alternative of 8 is then skipped below, as 8 & 7 is 0.
    int bindings = 0;
    for (const ETTemplate* cover : covers)
        bindings |= cover->bindings();
    const ETProductType type = productType();
    // The cover layouts offered are made for this book's cover pages, so
    // they fit its own binding too, whatever bindings their page types name
    // (a front cover's page type names the clamp binding only): the box
    // names at least the book's binding instead of staying empty.
    if (!covers.isEmpty())
        bindings |= type.binding();
    const QList<int> alternatives = type.alternativeBindings(bindings);
    const QStringList names = type.alternativeBindingNames(bindings);
    for (int i = 0; i < alternatives.size() && i < names.size(); ++i) {
        if (!(alternatives.at(i) & bindings))
            continue;
        box->addItem(names.at(i));
        if (alternatives.at(i) == type.binding())
            box->setCurrentIndex(box->count() - 1);
    }
    // The count filter clears the cover filter again: the list follows the
    // page type.
    templateModel()->setCoverFilter(bindings);
    templateModel()->setCountFilter(0);
    box->setEnabled(false);
}

void ETTemplateSelectionControllerLayouts::activeSubCategoryChanged(const QString& text)
{
    if (!comboBox())
        return;
    if (comboBoxPurpose() == ImageCounts)
        updateCountImages(text);
    else if (comboBoxPurpose() == CoverList)
        updateCoverlist(text);
}

void ETTemplateSelectionControllerLayouts::updateCountImages(const QString& text)
{
    if (comboBoxPurpose() != ImageCounts)
        return;
    templateModel()->setCountFilter(countFromText(text));
}

void ETTemplateSelectionControllerLayouts::updateCoverlist(const QString& text)
{
    const int binding = productType().typeWithBindingName(text).binding();
    // The count filter goes first because setting it clears the cover filter.
    templateModel()->setCountFilter(0);
    templateModel()->setCoverFilter(binding);
}

void ETTemplateSelectionControllerLayouts::setIndexTo(int count)
{
    QComboBox* box = comboBox();
    if (!box)
        return;
    const int index = box->findText(countText(count), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    // setCurrentIndex() does not send textActivated, so the filter is set by hand in the next
    // step.
    box->setCurrentIndex(index);
    updateCountImages(box->currentText());
}

// Presets the box and the filter from the active page: three image areas select "3 Bilder pro
// Seite" if that entry exists. A page without image areas leaves the last choice alone.
void ETTemplateSelectionControllerLayouts::aboutToShow()
{
    ETController* controller = ETActionContext::instance()->currentController();
    QComboBox* box = comboBox();
    if (comboBoxPurpose() != ImageCounts || !controller || !box)
        return;
    const int count = controller->countImageAreasOfActivePage();
    if (count <= 0)
        return;
    const int index = box->findText(countText(count), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index == 0)
        return;
    box->setCurrentIndex(index);
    updateCountImages(countText(count));
}
