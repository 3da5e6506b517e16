#pragma once

#include "ETUndoCommandArea.h"

#include <QPoint>

// Shifts the picture inside the area by the offset.
class ETUndoCommandAreaMoveContent : public ETUndoCommandArea {
public:
    ETUndoCommandAreaMoveContent(
        ETPhotoFunArea* area, const QPoint& offset, const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 5; }
    void doCoreAction() override;

    QPoint offset() const { return myOffset; }

private:
    QPoint myOffset;
};
