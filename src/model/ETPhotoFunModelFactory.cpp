/*
 * Turns a product type into a document, empty or read from a file, and passes connecting to a
 * controller on to the editor access object. The two creating methods differ for a kind without a
 * case: reading gives null, a new document becomes a gift.
 */
#include "ETPhotoFunModelFactory.h"

#include "ETEditorAccess.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunModelGift.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductKind.h"
#include "ETTemplateRegistry.h"

ETPhotoFunModelFactory* ETPhotoFunModelFactory::instance()
{
    // Never deleted, so the pointer stays valid until the process ends.
    static ETPhotoFunModelFactory* factory = new ETPhotoFunModelFactory;
    return factory;
}

ETPhotoFunModel* ETPhotoFunModelFactory::createModel(const ETProductType& type, const QFileInfo& file)
{
    // The book and calendar constructors read the file themselves, so the templates are loaded
    // before.
    ETTemplateRegistry::instance()->loadTemplates(type);
    switch (type.productKind()) {
    case ProductKindPhotoBook: return new ETPhotoFunModelFotoBook(file);
    case ProductKindCalendar: return new ETPhotoFunModelCalendar(file);
    case ProductKindGift:
    case ProductKindGreetingCard:
    case ProductKindDecoration: return new ETPhotoFunModelGift(file);
    default: return nullptr;
    }
}

ETPhotoFunModel* ETPhotoFunModelFactory::createEmptyModel(const ETProductType& type)
{
    ETTemplateRegistry::instance()->loadTemplates(type);
    switch (type.productKind()) {
    // The constructors are not told the type: a book starts as 6, a calendar as 112.
    case ProductKindPhotoBook: return new ETPhotoFunModelFotoBook;
    case ProductKindCalendar: return new ETPhotoFunModelCalendar;
    default: return new ETPhotoFunModelGift;
    }
}

void ETPhotoFunModelFactory::connectModel(ETPhotoFunModel* model, ETPhotoFunController* controller)
{
    ETEditorAccess::instance()->connectModel(model, controller);
}

void ETPhotoFunModelFactory::disconnectModel(ETPhotoFunModel* model, ETPhotoFunController* controller)
{
    ETEditorAccess::instance()->disconnectModel(model, controller);
}
