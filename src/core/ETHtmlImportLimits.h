// Bounds on rich text read from files before the toolkit imports it. The
// toolkit's HTML import and text layout recurse once per nesting level (a few
// thousand levels overflow the stack) and take time that grows far faster
// than the text where tables or blocks nest (22 nested tables take most of a
// minute), and a text of several megabytes takes minutes. A text beyond the
// bounds is not imported as HTML: its plain text is kept instead. Tables
// cost most: the import builds every cell a column or row span asks for
// (100 rows spanning 100000 columns took a minute and 800 MB), and lays out a
// nested table again for every pass of the tables around it, so spans,
// tables and cells are bounded too. The bounds lie far above any text this
// program writes (a handful of levels, a few kilobytes, no tables).
#pragma once

#include <QString>

class ETHtmlImportLimits
{
public:
    // Elements nested deeper than this are refused.
    static constexpr int MaximumDepth = 32;
    // HTML longer than this (UTF-16 units, about 1 MB of text) is refused.
    static constexpr qsizetype MaximumSize = 1024 * 1024;
    // The plain text kept of a refused HTML text is cut to this length.
    static constexpr qsizetype MaximumPlainTextSize = 32 * 1024;
    // A cell spanning more columns or rows than this is refused.
    static constexpr qint64 MaximumSpan = 100;
    // More tables than this in one text are refused.
    static constexpr qint64 MaximumTables = 100;
    // The cells of all tables of a text (rows times columns of each, spans
    // included) must stay within this.
    static constexpr qint64 MaximumCells = 1000;
    // And so must the cells weighed by nesting: a table's cells count twice
    // for every table it lies in (ten tables of one cell, each in the one
    // before, weigh 1023).
    static constexpr qint64 MaximumTableCost = 1024;

    // Whether the HTML stays within every bound. Linear in the text.
    static bool isAcceptable(const QString& html);
    // The deepest nesting of the HTML's elements, counted as an HTML reader
    // builds them (end tags that are left out close their element where
    // HTML says so, empty elements add no level); counting stops at stopAt.
    static int depth(const QString& html, int stopAt = MaximumDepth + 1);
    // The text of the HTML without its markup: paragraphs, line breaks and
    // table rows as new lines, runs of white space as one blank, character
    // references decoded; the head, styles and scripts left out. At most
    // MaximumPlainTextSize characters.
    static QString plainText(const QString& html);
    // What a reader hands to a text area: the HTML when it is acceptable,
    // else its plain text as simple HTML paragraphs (refused then set).
    static QString boundedHtml(const QString& html, bool* refused = nullptr);
    // How many texts boundedHtml refused on the calling thread so far: a
    // reader tells its user how many of its texts lost their formatting.
    static qint64 refusedOnThisThread();
};
