#include "ETPhotoFunPageNumber.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"

#include <QList>
#include <QPair>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The roman numerals from the largest, with the subtractive pairs; built
// once and only read afterwards.
const QList<QPair<QString, int>>& etRomanNumerals()
{
    static const QList<QPair<QString, int>> table{
        {QStringLiteral("M"), 1000}, {QStringLiteral("CM"), 900}, {QStringLiteral("D"), 500},
        {QStringLiteral("CD"), 400}, {QStringLiteral("C"), 100},  {QStringLiteral("XC"), 90},
        {QStringLiteral("L"), 50},   {QStringLiteral("XL"), 40},  {QStringLiteral("X"), 10},
        {QStringLiteral("IX"), 9},   {QStringLiteral("V"), 5},    {QStringLiteral("IV"), 4},
        {QStringLiteral("I"), 1}};
    return table;
}

} // namespace

ETPhotoFunPageNumber::ETPhotoFunPageNumber(const ETPhotoFunPosition& position, int changeable)
    : ETPhotoFunText(position, changeable, QString(), 0)
{
    setPageNumber(true);
    // The box of a number is twice its size high: the narrow margin of a
    // fixed text box, not the wide one of a new free text, lets the number
    // fit into it, so the box never grows past the page's edge.
    setDocumentMargin(NumberMargin);
    etRomanNumerals();
}

ETPhotoFunPageNumber::~ETPhotoFunPageNumber() = default;

QString ETPhotoFunPageNumber::formatNumber(int number, int format)
{
    QString text;
    switch (format) {
    case RomanLower:
    case RomanUpper:
        for (const QPair<QString, int>& numeral : etRomanNumerals()) {
            while (number >= numeral.second) {
                text += numeral.first;
                number -= numeral.second;
            }
        }
        return format == RomanLower ? text.toLower() : text;
    case LettersLower:
    case LettersUpper: {
        const QChar base = format == LettersLower ? QLatin1Char('a') : QLatin1Char('A');
        // Bijective base 26; a negative number has no letters either.
        while (number > 0) {
            --number;
            text.prepend(QChar(base.unicode() + number % 26));
            number /= 26;
        }
        return text;
    }
    default:
        return QString::number(number);
    }
}

ETPhotoFunPageNumber* ETPhotoFunPageNumber::onPage(ETPhotoFunPage* page)
{
    if (!page)
        return nullptr;
    for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
        if (auto* number = qobject_cast<ETPhotoFunPageNumber*>(area))
            return number;
    }
    return nullptr;
}

bool ETPhotoFunPageNumber::isLeftHandPage(ETPhotoFunPage* page)
{
    // A book's spreads begin with the left-hand page, which holds an odd
    // number here (the first inner spread shows pages 1 and 2); a page
    // alone on its spread counts as a printed book counts it: even pages
    // are left-hand pages.
    ETFotoBookPageBundle* spread = page ? page->buddies() : nullptr;
    if (spread && spread->isHorizontal() && spread->pages().size() > 1)
        return spread->firstPage() == page;
    return page && page->numberInBook() % 2 == 0;
}

QPair<int, int> ETPhotoFunPageNumber::alignmentsFor(int place)
{
    switch (place) {
    case 1:
    case 4:
        return {Qt::AlignLeft, Qt::AlignRight};
    case 2:
    case 5:
        return {Qt::AlignCenter, Qt::AlignCenter};
    default:
        return {Qt::AlignRight, Qt::AlignLeft};
    }
}

int ETPhotoFunPageNumber::alignmentOn(int place, ETPhotoFunPage* page)
{
    const QPair<int, int> alignments = alignmentsFor(place);
    return isLeftHandPage(page) ? alignments.first : alignments.second;
}

QString ETPhotoFunPageNumber::numberText() const
{
    ETPhotoFunPage* page = boundingPage();
    return formatNumber(page ? page->numberInBook() : 0, numberFormat);
}

void ETPhotoFunPageNumber::updateText()
{
    QString text = textTemplate;
    text.replace(QLatin1Char('%'), QStringLiteral("%1"));
    if (text.contains(QStringLiteral("%1")))
        text = text.arg(numberText(), 0, QLatin1Char(' '));
    // The number keeps the letters it has (size, family, weight, colour):
    // a renumbered page (pages inserted, removed or moved, or put back by
    // undo) shows its new number as the page numbering formatted it.
    QTextCharFormat letters;
    if (!document()->isEmpty()) {
        QTextCursor first(document());
        first.setPosition(1);
        letters = first.charFormat();
    }
    setHtml(text);
    if (letters.isValid() && !letters.properties().isEmpty()) {
        QTextCursor whole(document());
        whole.select(QTextCursor::Document);
        whole.mergeCharFormat(letters);
    }
    // Only the side: a centred number ("zentriert") is centred across its
    // box, not upright in it, as the numbering places it, so that numbers
    // stand alike however often the pages were renumbered.
    setTextAlignment(static_cast<Qt::AlignmentFlag>(numberAlignment & Qt::AlignHorizontal_Mask), true);
}
