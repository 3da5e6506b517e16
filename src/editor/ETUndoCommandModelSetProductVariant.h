#pragma once

#include "ETUndoCommand.h"

#include <QPointer>
#include <QString>

class ETPhotoFunModel;

// Gives a gift its variant (the code of the colour of a mug's inside, the
// kind of a pendant ...) or, for a gift of several sizes, its size (the
// product parameter, "standard" or "xl"). Undo gives it back the value it
// had before; the pages stay as they are, so no snapshot of the document is
// taken. A document that went meanwhile is left alone.
class ETUndoCommandModelSetProductVariant : public ETUndoCommand {
public:
    // Which of the gift's two settings the command changes.
    enum Setting { Variant, Size };

    ETUndoCommandModelSetProductVariant(ETPhotoFunModel* model, const QString& variant,
                                        const QString& text = QString(), QUndoCommand* parent = nullptr,
                                        Setting setting = Variant);

    void createStartMemento() override;
    void restoreStartMemento() override;
    void doCoreAction() override;

    QString variant() const { return myVariant; }
    // The value before the first run; empty until then.
    QString previousVariant() const { return myPreviousVariant; }

private:
    void give(const QString& value);

    QPointer<ETPhotoFunModel> myModel;
    QString myVariant;
    QString myPreviousVariant;
    Setting mySetting;
};
