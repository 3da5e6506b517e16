#pragma once

#include "ETUndoCommandArea.h"

// Sets the text of a text area: inserted as HTML at the cursor when the
// user is editing the area's text (its canvas item has keyboard focus),
// otherwise replacing the whole text. Undo always restores the whole area.
class ETUndoCommandAreaSetText : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetText(
        ETPhotoFunArea* area, const QString& html, const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 9; }
    void doCoreAction() override;

    QString html() const { return myHtml; }

private:
    QString myHtml;
};
