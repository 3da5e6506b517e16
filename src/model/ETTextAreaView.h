#pragma once

#include <QColor>
#include <QString>

class QTextCursor;

// What a text area asks of the canvas item that shows and edits its
// document: handing over the document, placing the cursor, formatting the
// selection or the whole text (wholeArea), the margin and the spelling
// check. The text's canvas item implements it beside ETAreaView.
class ETTextAreaView
{
public:
    virtual ~ETTextAreaView();

    // Starts showing the area's document.
    virtual void takeDocument() = 0;
    virtual void setTextCursor(const QTextCursor& cursor) = 0;
    virtual void textBold(bool on, bool wholeArea) = 0;
    virtual void textItalics(bool on, bool wholeArea) = 0;
    virtual void textUnderlined(bool on, bool wholeArea) = 0;
    virtual void setAlignment(Qt::Alignment alignment, bool wholeArea) = 0;
    virtual void setTextFamily(QString family, bool wholeArea) = 0;
    virtual void setTextSize(uint size, bool wholeArea) = 0;
    virtual void setColor(QColor colour, bool wholeArea) = 0;
    virtual void setBGColor(QColor colour, bool wholeArea) = 0;
    virtual void setTextMargin(qreal width, bool wholeArea) = 0;
    // The margin of the frame holding the end of the document.
    virtual double textMargin() const = 0;
    // Marks every misspelt word of the text.
    virtual void spellCheckArea() = 0;
};
