#pragma once

#include "ETMementoArea.h"

#include <QMap>

class ETTemplate;

// Snapshot of a page background: the area part and its templates by
// background type (the templates are not owned).
class ETMementoBackground : public ETMementoArea
{
    Q_OBJECT

public:
    ETMementoBackground(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page,
                        int resizable, int flags, const QMap<int, ETTemplate*>& templates);

    // The area part and the same template under every type.
    bool equals(const ETMemento* other) const override;

    QMap<int, ETTemplate*> templates() const { return myTemplates; }

private:
    QMap<int, ETTemplate*> myTemplates;
};
