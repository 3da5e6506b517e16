#include "ETMacroSetETImage.h"

#include "ETConfigEditor.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETUndoCommandAreaOptiFillContent.h"
#include "ETUndoCommandAreaResizeToImage.h"
#include "ETUndoCommandAreaSetABK.h"
#include "ETUndoCommandAreaSetBorder.h"
#include "ETUndoCommandAreaSetPhoto.h"
#include "ETUndoCommandAreaSetShadow.h"

#include <QObject>

ETMacroSetETImage::ETMacroSetETImage(ETUndoStack* stack, ETPhotoFunArea* area, ETImage* image)
    : ETMacro(stack)
    , myArea(area)
    , myImage(image)
{
}

QString ETMacroSetETImage::text() const
{
    return QObject::tr("Bild setzen");
}

int ETMacroSetETImage::doCoreAction()
{
    if (!myImage || !myArea)
        return 1;
    const QString undoText = text();
    const ETConfigEditor* preferences = ETConfigEditor::instance();
    push(new ETUndoCommandAreaSetPhoto(myArea, myImage, undoText));
    if (myArea->hasDefaultBorder())
        push(new ETUndoCommandAreaSetBorder(myArea, preferences->defaultBorderWidth(),
                                            preferences->defaultBorderColor(), undoText));
    else
        push(new ETUndoCommandAreaSetBorder(myArea, 0, QColor(QStringLiteral("#808080")), undoText));
    if (myArea->canHaveShadow())
        push(new ETUndoCommandAreaSetShadow(myArea, preferences->defaultShadow(), undoText));
    if (myArea->isResizable() && ETMacro::adjustFramesToPhotos())
        push(new ETUndoCommandAreaResizeToImage(myArea, undoText));
    push(new ETUndoCommandAreaOptiFillContent(myArea, undoText));
    const int correction = preferences->defaultOptimization() && myImage->useABK() ? 1 : 0;
    push(new ETUndoCommandAreaSetABK(myArea, correction, undoText));
    return 1;
}
