#pragma once

#include "ETMacro.h"

#include <QList>

class ETPhotoFunPage;
class ETTemplate;

// "Templates setzen": each template that the page accepts is applied to it in
// order. On a cover page a template with a background picture covers every
// page of the spread (but the inner side of a hole page, type 512), and the
// back side of a hole page (type 8192) gets the plain white template.
class ETMacroSetTemplates : public ETMacro {
public:
    ETMacroSetTemplates(ETUndoStack* stack, ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags);

    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunPage* myPage;
    QList<ETTemplate*> myTemplates;
    int myFlags;
};
