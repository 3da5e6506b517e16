#pragma once

#include "ETMementoArea.h"
#include "ETTextOutline.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

// Snapshot of a text area (page numbers included): the area part, the text
// as HTML, the spine-text flag, the text box colour and the size range.
// The font, colour and second text are carried along for the layout export.
// The text margin, the vertical centring and the paragraphs set flush left
// come along so that undo puts them back with the text; like the colour they
// are not compared. So does the letter outline: the HTML carries its pen,
// but the text saves and prints the outline it keeps itself.
class ETMementoText : public ETMementoArea
{
    Q_OBJECT

public:
    ETMementoText(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page, int resizable,
                  const QString& html, const QFont& font, const QColor& textColour, const QString& secondText,
                  int isSpineText);

    // Area part, both texts, fonts and text colours.
    bool equals(const ETMemento* other) const override;
    // As equals(), but with the texts compared as their HTML reads back:
    // runs of formats that the HTML does not carry (spelling marks, and
    // their removal, split a text into such runs) make no difference.
    bool showsSameText(const ETMemento* other) const;

    QString html() const { return myHtml; }
    QFont font() const { return myFont; }
    QColor textColor() const { return myTextColour; }
    QString secondText() const { return mySecondText; }
    int isSpineText() const { return myIsSpineText; }
    QColor backgroundColor() const { return myBackgroundColour; }
    void setBackgroundColor(const QColor& colour) { myBackgroundColour = colour; }
    int minimumTextSize() const { return myMinimumTextSize; }
    int maximumTextSize() const { return myMaximumTextSize; }
    void setTextSizeRange(int minimum, int maximum);
    // The margin around the text (the outer frame's, which the HTML does
    // not carry); negative: not taken.
    double textMargin() const { return myTextMargin; }
    void setTextMargin(double margin) { myTextMargin = margin; }
    bool isVerticallyCentered() const { return myVerticallyCentered; }
    void setVerticallyCentered(bool on) { myVerticallyCentered = on; }
    // The numbers of the paragraphs set flush left: the HTML leaves their
    // alignment out, and read back they would take the alignment the text
    // gives paragraphs without one of their own (a page number on a left
    // page would move to the middle).
    QList<int> leftAlignedBlocks() const { return myLeftAlignedBlocks; }
    void setLeftAlignedBlocks(const QList<int>& blocks) { myLeftAlignedBlocks = blocks; }
    ETTextOutline outline() const { return myOutline; }
    void setOutline(const ETTextOutline& outline) { myOutline = outline; }

private:
    QString myHtml;
    QFont myFont;
    QColor myTextColour;
    QColor myBackgroundColour;
    QString mySecondText;
    int myIsSpineText;
    int myMinimumTextSize = -1;
    int myMaximumTextSize = -1;
    double myTextMargin = -1.0;
    bool myVerticallyCentered = false;
    QList<int> myLeftAlignedBlocks;
    ETTextOutline myOutline{false, QColor(), 1};
};
