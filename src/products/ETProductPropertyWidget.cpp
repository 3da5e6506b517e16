/*
 * Keeps the side panel in step with the edited product and turns decoration choices into
 * conversions of the document. setProductType() picks the stack page, refreshes that page's
 * choices and then the name label. The decoration slots work the other way: they ask
 * ETProductTypeConfigDeco for a matching type and hand it to convertDocument(). No document state
 * is kept here; controller and model are fetched from ETEditorAccess at each call, and a missing
 * one quietly ends the step that needs it.
 */
#include "ETProductPropertyWidget.h"

#include "ETController.h"
#include "ETEditorAccess.h"
#include "ETLogger.h"
#include "ETPhotoFunModel.h"
#include "ETProductAbstract.h"
#include "ETProductKind.h"
#include "ETProductTypeConfigDeco.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Longer product names wrap onto a second line.
constexpr int LongestUnwrappedName = 40;

} // namespace

ETProductPropertyWidget::ETProductPropertyWidget(QWidget* parent)
    : QWidget(parent)
    , myPageStack(new QStackedWidget(this))
    , myProductLabel(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(myProductLabel);
    layout->addWidget(myPageStack);
}

void ETProductPropertyWidget::insertWidget(QWidget* page, int index)
{
    // Pages are selected by their Page number, so they should go in from 0 to 4: the stack appends
    // a page whose index lies past the end, and an insertion in the middle shifts the later pages.
    myPageStack->insertWidget(index, page);
}

int ETProductPropertyWidget::pageForKind(int kind)
{
    switch (kind) {
    case ProductKindPhotoBook: return BookPage;
    case ProductKindCalendar: return CalendarPage;
    case ProductKindGift: return GiftPage;
    case ProductKindDecoration: return DecorationPage;
    default: return OtherPage;
    }
}

void ETProductPropertyWidget::setProductType(ETProductType newProductType)
{
    const int page = pageForKind(newProductType.productKind());
    myPageStack->setCurrentIndex(page);
    if (page == BookPage)
        ETEditorAccess::instance()->refillPageCounts();
    else if (page == DecorationPage)
        fillDecorationChoices(newProductType);
    // The label takes its name from the current model, not from newProductType, so it shows
    // whatever product the model holds at this moment.
    updateProductLabel();
}

void ETProductPropertyWidget::fillDecorationChoices(const ETProductType& type)
{
    ETController* editor = ETEditorAccess::instance()->controller();
    if (!editor)
        return;
    const ETProductTypeConfigDeco* deco = ETProductTypeConfigDeco::instance();
    const QString group = deco->decoGroup(type);
    editor->setComboItems(DecorationGroupRole, deco->decoGroups(), QVariant(group));
    editor->setComboItems(DecorationSizeRole, deco->decoSizes(group), deco->decoSizeLabel(type));
}

void ETProductPropertyWidget::updateProductLabel()
{
    const ETPhotoFunModel* model = ETEditorAccess::instance()->currentModel();
    const ETProductAbstract* product = model ? model->product() : nullptr;
    if (!product)
        return;
    const QString name = product->name();
    myProductLabel->setText(tr("<b>%1</b>").arg(name));
    // A name of 40 characters stays on one line, one of 41 may wrap.
    myProductLabel->setWordWrap(name.size() > LongestUnwrappedName);
    // Wrapping changes the height the label needs, so the surrounding layout is told to ask for
    // the size again.
    updateGeometry();
}

void ETProductPropertyWidget::setDekoGroup(QString theGroupName, QVariant theUserData)
{
    // Text data wins over the visible name, even when it is empty; the one-argument form passes an
    // invalid QVariant and so uses the name.
    const QString group =
        theUserData.metaType().id() == QMetaType::QString ? theUserData.toString() : theGroupName;
    ETLogger::instance()->log(QStringLiteral("CP: dekogroup=%1").arg(group));
    ETController* editor = ETEditorAccess::instance()->controller();
    if (!editor)
        return;
    const ETProductType current = editor->currentProductType();
    const ETProductTypeConfigDeco* deco = ETProductTypeConfigDeco::instance();
    // Choosing the group the document already has ends here, without a conversion or an extra undo
    // step.
    if (group == deco->decoGroup(current))
        return;
    convertDocument(deco->decoNearestType(current, group));
}

void ETProductPropertyWidget::setDekoGroup(QString theGroupName)
{
    setDekoGroup(theGroupName, QVariant());
}

void ETProductPropertyWidget::setDekoSize(QString newSize)
{
    ETLogger::instance()->log(QStringLiteral("CP: dekosize=%1").arg(newSize));
    ETController* editor = ETEditorAccess::instance()->controller();
    if (!editor)
        return;
    const ETProductTypeConfigDeco* deco = ETProductTypeConfigDeco::instance();
    if (newSize == deco->decoSizeLabel(editor->currentProductType()))
        return;
    // The size is looked up within the group shown in the combo box, so that choice must be filled
    // before a size can be resolved.
    const QString group = editor->value(DecorationGroupRole).toString();
    convertDocument(deco->decoTypeFor(group, newSize));
}

void ETProductPropertyWidget::convertDocument(const ETProductType& type)
{
    // One undoable step: undo gives back the old product with its pages and
    // frames, never the new product with the old frames.
    ETEditorAccess* access = ETEditorAccess::instance();
    if (ETPhotoFunModel* model = access->currentModel())
        access->convertModel(model, type);
}

void ETProductPropertyWidget::checkPagesCount(uint pages)
{
    ETEditorAccess* access = ETEditorAccess::instance();
    ETController* editor = access->controller();
    const ETPhotoFunModel* model = access->currentModel();
    if (!editor || !model)
        return;
    // The combo box is set by position, not by page number; the model translates the count into
    // its step.
    editor->setComboIndex(PagesRole, model->stepForPageCount(int(pages)));
}
