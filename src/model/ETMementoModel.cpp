/*
 * Holds the top of a document's snapshot and compares it shallowly. The page list is matched by
 * address, so a newly made page list memento makes two snapshots differ even when its pages are
 * unchanged.
 */
#include "ETMementoModel.h"

#include "ETMementoPageListModel.h"

ETMementoModel::ETMementoModel(ETPhotoFunModel* model, const ETProductType& productType, const ETMementoTheme& theme,
                               ETMementoPageListModel* pageListMemento, ETTemplate* firstTemplate,
                               ETTemplate* secondTemplate, int kind)
    : myKind(kind)
    , myModel(model)
    , myPageListMemento(pageListMemento)
    , myProductType(productType)
    , myTheme(theme)
    , myFirstTemplate(firstTemplate)
    , mySecondTemplate(secondTemplate)
{
    // A page list memento that already has a parent stays with it, and that parent must then
    // outlive this snapshot.
    if (myPageListMemento && !myPageListMemento->parent())
        myPageListMemento->setParent(this);
}

ETMementoModel::~ETMementoModel() = default;

bool ETMementoModel::equals(const ETMemento* other) const
{
    if (!other || other->type() != type())
        return false;
    // The static cast relies on type() values being distinct between memento classes.
    const auto* model = static_cast<const ETMementoModel*>(other);
    return model->myModel == myModel && model->myTheme.id() == myTheme.id()
           && model->myProductType == myProductType && model->myPageListMemento == myPageListMemento
           && model->myFirstTemplate == myFirstTemplate && model->mySecondTemplate == mySecondTemplate;
}
