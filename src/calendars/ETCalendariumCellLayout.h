#pragma once

#include <QFont>

// How the cells of one cell type are laid out: border size and sides, font,
// text alignment and paddings. Sizes are in drawing units (tenths of a
// millimetre). The defaults are those of a "cell" element without
// attributes, except for the alignment, which the reader sets.
class ETCalendariumCellLayout
{
public:
    ETCalendariumCellLayout() = default;

    int borderSize() const { return myBorderSize; }
    void setBorderSize(int size) { myBorderSize = size; }
    // Border sides: left 1, right 2, top 4, bottom 8.
    int borderType() const { return myBorderType; }
    void setBorderType(int sides) { myBorderType = sides; }
    QFont font() const { return myFont; }
    void setFont(const QFont& font) { myFont = font; }
    // Stored with a font of the file; nothing reads it.
    int maxFontSize() const { return myMaxFontSize; }
    void setMaxFontSize(int size) { myMaxFontSize = size; }
    Qt::Alignment textAlignment() const { return myTextAlignment; }
    void setTextAlignment(Qt::Alignment alignment) { myTextAlignment = alignment; }
    int paddingTop() const { return myPaddingTop; }
    int paddingBottom() const { return myPaddingBottom; }
    int paddingLeft() const { return myPaddingLeft; }
    int paddingRight() const { return myPaddingRight; }
    void setPaddings(int top, int bottom, int left, int right);

private:
    int myBorderSize = 2;
    int myBorderType = 0;
    QFont myFont;
    int myMaxFontSize = 0;
    Qt::Alignment myTextAlignment;
    int myPaddingTop = 0;
    int myPaddingBottom = 0;
    int myPaddingLeft = 0;
    int myPaddingRight = 0;
};
