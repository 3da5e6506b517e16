#include "ETMacroCreateAndFillTextArea.h"

#include "ETEnumRegistryTypes.h"
#include "ETGraphicsItemText.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAbstractTextArea.h"
#include "ETUndoCommandAreaSetText.h"

#include <QObject>

ETMacroCreateAndFillTextArea::ETMacroCreateAndFillTextArea(ETUndoStack* stack, const ETPhotoFunPosition& position,
                                                           const QString& text, int fontSize, int alignment,
                                                           const QColor& colour)
    : ETMacroCreateArea(stack, position, TEXTAREA)
    , myText(text)
    , myFontSize(fontSize)
    , myAlignment(alignment)
    , myColour(colour)
{
}

QString ETMacroCreateAndFillTextArea::text() const
{
    return QObject::tr("Textbereich hinzufügen");
}

int ETMacroCreateAndFillTextArea::doCoreAction()
{
    if (ETMacroCreateArea::doCoreAction() == 0 || !myCreatedArea)
        return 0;
    push(new ETUndoCommandAreaSetText(myCreatedArea, myText, QString()));
    auto* item = dynamic_cast<ETGraphicsItemText*>(myCreatedArea->graphicsItem());
    if (!item || !myColour.isValid())
        return 1;
    item->setAlignment(Qt::Alignment(myAlignment), true);
    // Text sizes are kept in units of 1/2.36 point.
    item->setTextSize(static_cast<uint>(myFontSize * 2.36), true);
    item->setColor(myColour, true);
    // The formats went straight to the document: the text once more, now
    // formatted, folds into the text step above, so that undo and redo
    // bring the formatted text back and not the bare one.
    if (auto* textArea = dynamic_cast<ETPhotoFunAbstractTextArea*>(myCreatedArea))
        push(new ETUndoCommandAreaSetText(myCreatedArea, textArea->toHtml(), QString()));
    return 1;
}
