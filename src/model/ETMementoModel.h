#pragma once

#include "ETMemento.h"
#include "ETProductType.h"
#include "ETMementoTheme.h"

class ETMementoPageListModel;
class ETPhotoFunModel;
class ETTemplate;

// Snapshot of a whole document: its product type, theme (kept through a
// handle: the snapshot compares only its identifier), page list and the
// document's two default templates for new normal pages. It owns its page
// list memento unless another memento holds it. The product documents add
// their own values.
class ETMementoModel : public ETMemento
{
    Q_OBJECT

public:
    ETMementoModel(ETPhotoFunModel* model, const ETProductType& productType, const ETMementoTheme& theme,
                   ETMementoPageListModel* pageListMemento, ETTemplate* firstTemplate, ETTemplate* secondTemplate,
                   int kind);
    ~ETMementoModel() override;

    int type() const override { return myKind; }
    // Same kind and document, theme identifiers and product types equal, the
    // same page list memento object and the same two templates.
    bool equals(const ETMemento* other) const override;

    ETPhotoFunModel* model() const { return myModel; }
    ETMementoPageListModel* pageListMemento() const { return myPageListMemento; }
    ETProductType productType() const { return myProductType; }
    ETMementoTheme theme() const { return myTheme; }
    ETTemplate* firstTemplate() const { return myFirstTemplate; }
    ETTemplate* secondTemplate() const { return mySecondTemplate; }

private:
    int myKind;
    ETPhotoFunModel* myModel;
    ETMementoPageListModel* myPageListMemento;
    ETProductType myProductType;
    ETMementoTheme myTheme;
    ETTemplate* myFirstTemplate;
    ETTemplate* mySecondTemplate;
};
