#pragma once

#include "ETUndoCommandArea.h"

#include <QRect>

// Sets the area's rectangle; a resizable text lower than its text grows to hold it.
class ETUndoCommandAreaSetRect : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetRect(
        ETPhotoFunArea* area, const QRect& rect, const QString& text = QString(), QUndoCommand* parent = nullptr);

    int id() const override { return 2; }
    void doCoreAction() override;

    QRect rect() const { return myRect; }

private:
    QRect myRect;
};
