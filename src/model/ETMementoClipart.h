#pragma once

#include "ETMementoArea.h"

class ETAbstractDecoration;

// Snapshot of a clipart area: the area part and the decoration it shows (not owned).
class ETMementoClipart : public ETMementoArea
{
    Q_OBJECT

public:
    ETMementoClipart(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page, int resizable,
                     ETAbstractDecoration* clipart, const QString& clipartName);

    // Area part and the same clipart.
    bool equals(const ETMemento* other) const override;
    // The area's values and "CONTENT", the clipart's name.
    QMap<QString, QString> toMap() const override;

    ETAbstractDecoration* clipart() const { return myClipart; }

private:
    ETAbstractDecoration* myClipart;
    // The clipart's unique name, as the area that holds it names it.
    QString myClipartName;
};
