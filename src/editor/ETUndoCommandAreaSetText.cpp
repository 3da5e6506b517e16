/*
 * Puts the kept HTML into a text area by one of two routes; an area that is not a text area stays
 * unchanged.
 */
#include "ETUndoCommandAreaSetText.h"

#include "ETGraphicsItemText.h"
#include "ETPhotoFunAbstractTextArea.h"

ETUndoCommandAreaSetText::ETUndoCommandAreaSetText(
    ETPhotoFunArea* area, const QString& html, const QString& text, QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myHtml(html)
{
}

void ETUndoCommandAreaSetText::doCoreAction()
{
    auto* text = dynamic_cast<ETPhotoFunAbstractTextArea*>(myArea);
    if (!text)
        return;
    // The item may be null; the text then goes in through setHtml.
    ETGraphicsItemText* item = text->textItem();
    if (item && item->hasFocus()) {
        item->insertHtml(myHtml);
        return;
    }
    text->setHtml(myHtml);
}
