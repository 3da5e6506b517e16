#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETProductType.h"

class ETPhotoFunModel;
class ETPhotoFunPage;
class ETTheme;

// Creates the new pages of a document and gives them their default templates.
class ETPhotoFunPageFactory
{
public:
    ETPhotoFunPageFactory(ETPhotoFunModel* model, const ETProductType& productType);
    // The product type is taken from the document.
    explicit ETPhotoFunPageFactory(ETPhotoFunModel* model);
    virtual ~ETPhotoFunPageFactory();

    // A new page of the type for the document's page list model; the caller owns it.
    ETPhotoFunPage* createPage(ETPhotoFunPageType type) const;
    // Applies the theme's default templates for the page's type and the
    // position, then sets the page's lock state; whether there were any.
    bool applyDefaultTemplates(ETPhotoFunPage* page, const ETTheme& theme, int position, int lockState) const;

private:
    ETPhotoFunModel* model;
    ETProductType productType;
};
