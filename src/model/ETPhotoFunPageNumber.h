// A page-number area: a text area whose text is made from a template such
// as "Seite %" ("%" stands for the number) and the running number of its
// page in one of five formats. The editor's page numbering writes the three
// fields and calls updateText; the page list model calls updateText again
// whenever pages are renumbered. The side a number stands at follows the
// place chosen for the book's numbers and the side of the page in its
// spread; the editor's numbering and the project reader both ask for it.
#pragma once

#include "ETPhotoFunText.h"

#include <QPair>

class ETPhotoFunPage;

class ETPhotoFunPageNumber : public ETPhotoFunText
{
    Q_OBJECT

public:
    // Number formats: 0 decimal (also any value other than 1 to 4), 1 roman
    // lower case, 2 roman upper case, 3 letters lower case, 4 letters upper case.
    enum NumberFormat { Decimal = 0, RomanLower = 1, RomanUpper = 2, LettersLower = 3, LettersUpper = 4 };

    // The space between a number's box and its letters.
    static constexpr qreal NumberMargin = 5.0;

    // An empty text marked as a page number.
    ETPhotoFunPageNumber(const ETPhotoFunPosition& position, int changeable);
    ~ETPhotoFunPageNumber() override;

    // The running number of the page the area lies on, in the number format.
    QString numberText() const;
    // Sets the text from the template ("%" becomes the number) and then the
    // alignment of the whole text.
    void updateText();

    // A number in a format: roman numerals have no upper limit, letters
    // count a, b, ..., z, aa, ab, ... (no zero digit); 0 gives the empty
    // text in both; decimal keeps the sign.
    static QString formatNumber(int number, int format);

    // The page-number area lying on the page (one read from a file may be
    // kept in the list of its spread's first page); null when none.
    static ETPhotoFunPageNumber* onPage(ETPhotoFunPage* page);
    // Whether the page is the left-hand one of its spread.
    static bool isLeftHandPage(ETPhotoFunPage* page);
    // (left-hand page, right-hand page) alignment of the numbers for a place
    // of the numbering (1 to 6): "außen" is the side away from the spine.
    static QPair<int, int> alignmentsFor(int place);
    // The alignment of the number on the page for the place.
    static int alignmentOn(int place, ETPhotoFunPage* page);

    QString textTemplate;
    int numberFormat = Decimal;
    int numberAlignment = Qt::AlignLeft;
};
