#pragma once

#include "ETMementoArea.h"

class ETAbstractDecoration;

// Snapshot of a clipart area: the area part and the decoration it shows (not owned).
class ETMementoClipart : public ETMementoArea
{
    Q_OBJECT

public:
    ETMementoClipart(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page, int resizable,
                     ETAbstractDecoration* clipart);

    // Area part and the same clipart.
    bool equals(const ETMemento* other) const override;
    // The area's values and "CONTENT", the clipart's name.
    QMap<QString, QString> toMap() const override;

    ETAbstractDecoration* clipart() const { return myClipart; }

private:
    ETAbstractDecoration* myClipart;
};
