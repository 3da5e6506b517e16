#pragma once

#include "ETMemento.h"
#include "ETMementoList.h"

class ETPhotoFunPageListModel;

// Snapshot of a document's page list: one page memento per page, in order.
// It owns the page mementos it was made with that no other memento holds.
class ETMementoPageListModel : public ETMemento
{
    Q_OBJECT

public:
    ETMementoPageListModel(ETPhotoFunPageListModel* model, const ETMementoList& pageMementos);
    ~ETMementoPageListModel() override;

    int type() const override { return PageListModel; }
    // Same kind, the same page list model and the same page memento objects
    // in the same order (not compared deeply).
    bool equals(const ETMemento* other) const override;

    ETPhotoFunPageListModel* pageListModel() const { return myModel; }
    const ETMementoList& pageMementos() const { return myPageMementos; }

private:
    ETPhotoFunPageListModel* myModel;
    ETMementoList myPageMementos;
};
