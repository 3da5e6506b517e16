#pragma once

#include "ETTemplateList.h"

#include <QDomNode>

// Reads the "content" elements of template index files (root "contents"):
// every book version of a content becomes a chain of theme-content
// templates, in file order. All templates of one content share a content
// number, counted process-wide from 101 in reading order; the counting and
// the reading of one content happen under one lock, so loading jobs on
// several threads get unique, increasing numbers.
class ETTemplateIndexReader
{
public:
    static ETTemplateIndexReader* instance();

    // The new templates of the content (the caller owns them), book version
    // after book version, each in chain order. A book version without a
    // "booktype" is skipped with a warning: its templates would serve no
    // product.
    ETTemplateList readContent(const QDomNode& content);

private:
    ETTemplateIndexReader() = default;
};
