/*
 * Gathers a spread's page mementos and becomes the QObject parent of each non-null one.
 */
#include "ETMementoPageBundle.h"

ETMementoPageBundle::ETMementoPageBundle(const ETMementoList& pageMementos) : myPageMementos(pageMementos)
{
    for (ETMemento* memento : myPageMementos) {
        if (memento)
            memento->setParent(this);
    }
}
