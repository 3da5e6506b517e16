#pragma once

#include "ETMemento.h"
#include "ETPhotoFunPosition.h"

#include <QColor>
#include <QMap>
#include <QString>

class ETPhotoFunArea;
class ETPhotoFunPage;

// Snapshot of the state every area shares: position, resizable flag, flag
// word and border. The kinds with more state derive from it.
class ETMementoArea : public ETMemento
{
    Q_OBJECT

public:
    ETMementoArea(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page, int resizable,
                  int flags);

    int type() const override { return Area; }
    // Positions, resizable flags, flags and borders equal (area and page are not compared).
    bool equals(const ETMemento* other) const override;
    // The held values as decimal texts under the keys the layout export reads.
    virtual QMap<QString, QString> toMap() const;

    ETPhotoFunArea* area() const { return myArea; }
    ETPhotoFunPage* page() const { return myPage; }
    int resizable() const { return myResizable; }
    ETPhotoFunPosition position() const { return myPosition; }
    int flags() const { return myFlags; }
    int borderWidth() const { return myBorderWidth; }
    void setBorderWidth(int width) { myBorderWidth = width; }
    QColor borderColor() const { return myBorderColor; }
    void setBorderColor(const QColor& colour) { myBorderColor = colour; }
    // The area's own changeable flag, which restoring puts back; -1 until the
    // originator fills it (restoring then takes the resizable flag). The
    // resizable flag alone would lose it where the page forbids resizing.
    int changeable() const { return myChangeable; }
    void setChangeable(int changeable) { myChangeable = changeable; }

private:
    ETPhotoFunArea* myArea;
    ETPhotoFunPage* myPage;
    int myResizable;
    ETPhotoFunPosition myPosition;
    int myFlags;
    int myBorderWidth = 0;
    QColor myBorderColor;
    int myChangeable = -1;
};
