/*
 * Gives the fallback answers: one page, one picture per page, one empty page, no content pages, a
 * start from scratch and nothing added to the settings record. A variant overrides only the
 * answers that differ for its product.
 */
#include "ETAutoBookDialogProductSettingsAbstract.h"

ETAutoBookDialogProductSettingsAbstract::ETAutoBookDialogProductSettingsAbstract(QWidget* parent,
                                                                                 ETController* controller,
                                                                                 const ETProductType& type)
    : QWidget(parent)
    , m_productType(type)
    , m_controller(controller)
{
}

bool ETAutoBookDialogProductSettingsAbstract::startFromScratch() const
{
    return true;
}

int ETAutoBookDialogProductSettingsAbstract::pageCount() const
{
    return 1;
}

double ETAutoBookDialogProductSettingsAbstract::imagesPerPage() const
{
    return 1.0;
}

int ETAutoBookDialogProductSettingsAbstract::emptyPages() const
{
    return 1;
}

int ETAutoBookDialogProductSettingsAbstract::contentPages(bool) const
{
    return 0;
}

// Leaves the record untouched, so an override has nothing to gain from calling this one.
void ETAutoBookDialogProductSettingsAbstract::completeSettings(ETAutoBookSettings&) const
{
}
