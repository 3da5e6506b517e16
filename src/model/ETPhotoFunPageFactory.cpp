/*
 * Creates pages for a document and applies default templates to them through the direct document
 * steps. The product type is taken once, at construction, and later supplies the templates for a
 * theme, page type and position.
 */
#include "ETPhotoFunPageFactory.h"

#include "ETDocumentDirectSteps.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETTheme.h"

ETPhotoFunPageFactory::ETPhotoFunPageFactory(ETPhotoFunModel* theModel, const ETProductType& type)
    : model(theModel), productType(type)
{
}

ETPhotoFunPageFactory::ETPhotoFunPageFactory(ETPhotoFunModel* theModel)
    : model(theModel), productType(theModel ? theModel->productType() : ETProductType(0))
{
}

ETPhotoFunPageFactory::~ETPhotoFunPageFactory() = default;

ETPhotoFunPage* ETPhotoFunPageFactory::createPage(ETPhotoFunPageType type) const
{
    return new ETPhotoFunPage(model ? model->pageListModel() : nullptr, type);
}

bool ETPhotoFunPageFactory::applyDefaultTemplates(ETPhotoFunPage* page, const ETTheme& theme, int position,
                                                  int lockState) const
{
    if (!page)
        return false;
    const QList<ETTemplate*> templates = productType.defaultTemplates(theme.id(), page->type(), position, true);
    for (ETTemplate* templ : templates)
        ETDocumentDirectSteps::access()->setTemplate(page, templ, 0);
    // The lock state is set after the templates and also when there were none, so a result of
    // false does not mean an untouched page.
    ETDocumentDirectSteps::access()->setPageLocked(page, lockState);
    return !templates.isEmpty();
}
