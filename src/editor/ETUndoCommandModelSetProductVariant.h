#pragma once

#include "ETUndoCommand.h"

#include <QPointer>
#include <QString>

class ETPhotoFunModel;

// Gives a gift its variant (the code of the colour of a mug's inside, the
// kind of a pendant ...). Undo gives it back the variant it had before; the
// pages stay as they are, so no snapshot of the document is taken. A
// document that went meanwhile is left alone.
class ETUndoCommandModelSetProductVariant : public ETUndoCommand {
public:
    ETUndoCommandModelSetProductVariant(ETPhotoFunModel* model, const QString& variant,
                                        const QString& text = QString(), QUndoCommand* parent = nullptr);

    void createStartMemento() override;
    void restoreStartMemento() override;
    void doCoreAction() override;

    QString variant() const { return myVariant; }
    // The variant before the first run; empty until then.
    QString previousVariant() const { return myPreviousVariant; }

private:
    QPointer<ETPhotoFunModel> myModel;
    QString myVariant;
    QString myPreviousVariant;
};
