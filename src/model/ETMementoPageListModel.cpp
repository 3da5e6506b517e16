/*
 * Keeps a document's page mementos in order and compares them by identity.
 */
#include "ETMementoPageListModel.h"

ETMementoPageListModel::ETMementoPageListModel(ETPhotoFunPageListModel* model, const ETMementoList& pageMementos)
    : myModel(model), myPageMementos(pageMementos)
{
    // Takes the page mementos that nobody holds yet; they go with this one.
    for (ETMemento* memento : pageMementos) {
        // A memento with a parent is only referred to, so its holder must outlive this list.
        if (memento && !memento->parent())
            memento->setParent(this);
    }
}

ETMementoPageListModel::~ETMementoPageListModel() = default;

bool ETMementoPageListModel::equals(const ETMemento* other) const
{
    if (!other || other->type() != type())
        return false;
    const auto* list = static_cast<const ETMementoPageListModel*>(other);
    // The casts to the base list select QList's comparison of pointers; without them ETMementoList
    // would call equals() on the pages.
    return list->myModel == myModel && static_cast<const QList<ETMemento*>&>(list->myPageMementos)
                                           == static_cast<const QList<ETMemento*>&>(myPageMementos);
}
