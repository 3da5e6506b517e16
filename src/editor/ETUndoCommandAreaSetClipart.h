/*
 * Keeps the decoration from construction until the command runs, as a plain pointer this class
 * never deletes, so it must outlive every run of the command.
 */
#pragma once

#include "ETUndoCommandArea.h"

class ETAbstractDecoration;

// Shows another clipart in the clipart area.
class ETUndoCommandAreaSetClipart : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetClipart(ETPhotoFunArea* area, ETAbstractDecoration* clipart, const QString& text = QString(),
        QUndoCommand* parent = nullptr);

    int id() const override { return 90; }
    void doCoreAction() override;

    ETAbstractDecoration* clipart() const { return myClipart; }

private:
    ETAbstractDecoration* myClipart;
};
