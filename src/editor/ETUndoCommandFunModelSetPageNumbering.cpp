/*
 * Copies a photo book's page-number settings into one value and back, and builds an undoable
 * change on that. The command holds a complete set for before and one for after, so it needs no
 * document snapshot. Undo and the run itself both go through apply, which writes one set and then
 * calls the refresh.
 */
#include "ETUndoCommandFunModelSetPageNumbering.h"

#include "ETPhotoFunModelFotoBook.h"

#include <utility>

ETUndoCommandFunModelSetPageNumbering::Settings ETUndoCommandFunModelSetPageNumbering::Settings::of(
    const ETPhotoFunModelFotoBook* book)
{
    Settings settings;
    // A null book gives the default settings, with firstPage at 1 and both font flags off.
    if (!book)
        return settings;
    settings.position = book->pageNumberPosition;
    settings.format = book->pageNumberFormat;
    settings.firstPage = book->firstNumberedPage;
    settings.margin = book->pageNumberMargin;
    settings.font = book->pageNumberFont;
    settings.fontSize = book->pageNumberFontSize;
    // Any flag other than 0 counts as set; applyTo writes it back as 1, so a stored 2 would come
    // back as 1.
    settings.bold = book->pageNumberFontFlags[0] != 0;
    settings.italic = book->pageNumberFontFlags[1] != 0;
    settings.text = book->pageNumberTemplate;
    settings.color = book->pageNumberColor;
    settings.outlineEnabled = book->pageNumberOutlineEnabled;
    settings.outlineColor = book->pageNumberOutlineColor;
    settings.outlineWidth = book->pageNumberOutlineWidth;
    settings.background = book->pageNumberBackground;
    return settings;
}

void ETUndoCommandFunModelSetPageNumbering::Settings::applyTo(ETPhotoFunModelFotoBook* book) const
{
    if (!book)
        return;
    // Must write the same fields that of() reads; one left out here would keep its new value after
    // an undo.
    book->pageNumberPosition = position;
    book->pageNumberFormat = format;
    book->firstNumberedPage = firstPage;
    book->pageNumberMargin = margin;
    book->pageNumberFont = font;
    book->pageNumberFontSize = fontSize;
    book->pageNumberFontFlags[0] = bold ? 1 : 0;
    book->pageNumberFontFlags[1] = italic ? 1 : 0;
    book->pageNumberTemplate = text;
    book->pageNumberColor = color;
    book->pageNumberOutlineEnabled = outlineEnabled;
    book->pageNumberOutlineColor = outlineColor;
    book->pageNumberOutlineWidth = outlineWidth;
    book->pageNumberBackground = background;
}

bool ETUndoCommandFunModelSetPageNumbering::Settings::operator==(const Settings& other) const
{
    // Compares every field of Settings; a field added there must be added here too, or sets
    // differing only in it would count as equal.
    return position == other.position && format == other.format && firstPage == other.firstPage
        && margin == other.margin && font == other.font && fontSize == other.fontSize && bold == other.bold
        && italic == other.italic && text == other.text && color == other.color
        && outlineEnabled == other.outlineEnabled && outlineColor == other.outlineColor
        && outlineWidth == other.outlineWidth && background == other.background;
}

ETUndoCommandFunModelSetPageNumbering::ETUndoCommandFunModelSetPageNumbering(ETPhotoFunModelFotoBook* book,
    const Settings& before, const Settings& after, std::function<void()> refresh, const QString& text,
    QUndoCommand* parent)
    : ETUndoCommand(text, parent, nullptr)
    , myBook(book)
    , myBefore(before)
    , myAfter(after)
    , myRefresh(std::move(refresh))
{
}

void ETUndoCommandFunModelSetPageNumbering::restoreStartMemento() { apply(myBefore); }

void ETUndoCommandFunModelSetPageNumbering::doCoreAction() { apply(myAfter); }

void ETUndoCommandFunModelSetPageNumbering::apply(const Settings& settings)
{
    // The QPointer is null once the book is destroyed; then nothing is written and the refresh is
    // not called either.
    if (!myBook)
        return;
    settings.applyTo(myBook);
    // Called after the write, so it sees the new settings. An empty std::function would throw when
    // called, hence the test.
    if (myRefresh)
        myRefresh();
}
