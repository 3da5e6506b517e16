#pragma once

#include "ETUndoCommandFunModel.h"
#include "ETProductType.h"

#include <QList>
#include <QPair>
#include <QPointer>

class ETMementoArea;
class ETPhotoFunArea;

// Converts a document to another product type (a gift to another product
// or size: the pages take the new shape, the areas are scaled to it). The
// snapshots span the whole document and every area's own state, so undo
// gives back the old product together with its frames as they were, and
// redo the converted ones: the product and its frames never part.
class ETUndoCommandFunModelConvert : public ETUndoCommandFunModel {
public:
    ETUndoCommandFunModelConvert(ETPhotoFunModel* model, const ETProductType& type, const QString& text = QString(),
                                 QUndoCommand* parent = nullptr);
    ~ETUndoCommandFunModelConvert() override;

    void createStartMemento() override;
    void createEndMemento() override;
    void restoreStartMemento() override;
    void restoreEndMemento() override;
    void doCoreAction() override;

    ETProductType productType() const { return myType; }

private:
    using AreaSnapshots = QList<QPair<QPointer<ETPhotoFunArea>, ETMementoArea*>>;
    void takeAreas(AreaSnapshots* snapshots);
    static void giveAreas(const AreaSnapshots& snapshots);
    static void clear(AreaSnapshots* snapshots);

    ETProductType myType;
    AreaSnapshots myStartAreas;
    AreaSnapshots myEndAreas;
};
