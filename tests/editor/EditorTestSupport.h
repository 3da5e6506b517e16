// Documents of the editor-controller tests: photo books with a given number
// of pages (back cover, spine, front cover, then normal pages), the 13-page
// calendar and the type-200 gift of the document fixtures.
#pragma once

#include "../model/DocumentTestSupport.h"
#include "ETFotoBookPageBundle.h"
#include "ETLogger.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETUndoCommandRemovePages.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ZelkTest.h"

#include <memory>

// Spreads travel through test data tables (declared here once: the test files
// of a unity batch share one translation unit).
Q_DECLARE_METATYPE(ETFotoBookPageBundle*)

namespace EditorTestSupport {

constexpr int BookType = 6;
constexpr int CalendarType = 113;
constexpr int GiftType = 200;

// A photo book with the three cover pages and that many normal pages.
inline std::unique_ptr<ETPhotoFunModel> book(int normalPages)
{
    std::unique_ptr<ETPhotoFunModel> model = DocumentTestSupport::document(BookType);
    ETPhotoFunPageListModel* pages = model->pageListModel();
    const int now = pages->count() - 3;
    if (now > normalPages) {
        ETPhotoFunPageList extra;
        for (int i = 3 + normalPages; i < pages->count(); ++i)
            extra.append(pages->page(i));
        // The removed pages belong to the command, which the cleared stack deletes.
        ETUndoManager::instance()->undoStack()->push(new ETUndoCommandRemovePages(model.get(), extra));
    } else if (now < normalPages) {
        model->insertPages(DocumentTestSupport::newPages(model.get(), normalPages - now), pages->count());
    }
    ETUndoManager::instance()->undoStack()->clear();
    return model;
}

inline std::unique_ptr<ETPhotoFunModel> calendar()
{
    std::unique_ptr<ETPhotoFunModel> model = DocumentTestSupport::document(CalendarType);
    ETUndoManager::instance()->undoStack()->clear();
    return model;
}

// Removes the pages (the stack then deletes them).
inline void removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages)
{
    ETUndoManager::instance()->undoStack()->push(new ETUndoCommandRemovePages(model, pages));
    ETUndoManager::instance()->undoStack()->clear();
}

// Documents whose cover pages stand apart in different ways, for the tests
// of spreads: each kind with a few inner pages.
enum CoverKind {
    BackSpineFront, // back cover, spine, front cover, 4 normal pages (7 pages)
    FrontAlone,     // front cover, 4 normal pages
    FrontAloneOdd,  // front cover, 3 normal pages
    FrontAndBack,   // front cover, 4 normal pages, back cover at the end
    NoCover,        // 4 normal pages
    CalendarCover,  // title sheet and 12 months
    Gift            // one page
};

inline std::unique_ptr<ETPhotoFunModel> coverKind(CoverKind kind)
{
    if (kind == BackSpineFront)
        return book(4);
    if (kind == CalendarCover)
        return calendar();
    // BKQ8: front cover and normal pages; BKQ11: normal pages only.
    const int productType = kind == Gift ? GiftType : kind == FrontAlone || kind == FrontAloneOdd ? 8 : 11;
    const int keep = kind == Gift ? 1 : kind == FrontAlone ? 5 : 4;
    std::unique_ptr<ETPhotoFunModel> model = DocumentTestSupport::document(productType);
    ETPhotoFunPageListModel* pages = model->pageListModel();
    ETPhotoFunPageList extra;
    for (int i = keep; i < pages->count(); ++i)
        extra.append(pages->page(i));
    if (!extra.isEmpty())
        removePages(model.get(), extra);
    if (kind == FrontAndBack) {
        model->insertPages(DocumentTestSupport::newPages(model.get(), 1, FRONTCOVER), 0);
        model->insertPages(DocumentTestSupport::newPages(model.get(), 1, BACKCOVER), pages->count());
    }
    ETUndoManager::instance()->undoStack()->clear();
    return model;
}

// The program log so far (closed for reading; the next entry opens it again).
inline QString logText()
{
    ETLogger::instance()->close();
    return QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(ETLogger::defaultPath())));
}

} // namespace EditorTestSupport
