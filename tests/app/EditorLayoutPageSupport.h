// A book's page laid out as a user does it in the editor's window: a new
// photo book at its first inner spread, a layout with a title double-clicked
// onto its left page, "Auto-Layout" switched off and photos dropped onto the
// layout's first frame — the start of the tests of what layouts and their
// sample texts do to a filled page.
#pragma once

#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTestWidgets.h"

#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QUrl>

namespace EditorLayoutPage {

// The file names of the photos in the frames lying on the page, sorted (a
// spread keeps the frames of its later pages in its first page's list).
inline QStringList photoNames(ETPhotoFunPage* page)
{
    QStringList names;
    for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(IMAGEAREA)) {
        if (ETImage* image = area->image())
            names << image->fileInfo().fileName();
    }
    names.sort();
    return names;
}

// The left page of a new book's first inner spread with the layout and the
// photos (files) dropped onto its first frame; null when a step failed.
inline ETPhotoFunPage* withLayoutAndPhotos(const QString& layout, const QStringList& photos)
{
    {
        ZelkScriptedRequester scripted;
        AppTest::scriptLeavingEditor(scripted);
        if (!AppTest::startProductFromEditor(QStringLiteral("BKQ6")))
            return nullptr;
    }
    if (!AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln"))
        || !QTest::qWaitFor([] { return ETPhotoFunController::instance()->visiblePages().size() == 2; }))
        return nullptr;
    ETPhotoFunPage* page = ETPhotoFunController::instance()->visiblePages().first();
    if (!AppTest::doubleClickLayout(layout) || !QTest::qWaitFor([page] {
            return !page->areasOnPage(30).filterByType(TEXTAREA).isEmpty()
                   && !page->areasOnPage(30).filterByType(IMAGEAREA).isEmpty();
        }))
        return nullptr;
    // A click on an empty frame selects it: "Auto-Layout" can be switched off.
    ETPhotoFunArea* frame = page->areasOnPage(30).filterByType(IMAGEAREA).value(0);
    if (!frame || !frame->graphicsItem())
        return nullptr;
    ETGraphicsPagesView* view = EditorWindow::view();
    const QPoint onFrame = view->mapFromScene(frame->graphicsItem()->sceneBoundingRect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onFrame);
    QCoreApplication::processEvents();
    if (!EditorWindow::switchAutoLayout(false))
        return nullptr;
    // Dropped onto the first frame, they fill it and the empty ones.
    QMimeData dropped;
    QList<QUrl> urls;
    for (const QString& file : photos)
        urls << QUrl::fromLocalFile(file);
    dropped.setUrls(urls);
    ZelkTest::dropOnto(view->viewport(), onFrame, &dropped);
    QCoreApplication::processEvents();
    return page;
}

// The drag data of the layout of that name in the layout panel's list, as
// the list hands it to a drag; null when the list does not offer it.
inline QMimeData* layoutDragData(const QString& name)
{
    ETTemplateListView* list = AppTest::layoutPanelList();
    auto* layouts = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    if (!layouts)
        return nullptr;
    QModelIndex named;
    const bool offered = QTest::qWaitFor([layouts, &named, &name] {
        for (int row = 0; row < layouts->rowCount(); ++row) {
            const QModelIndex index = layouts->index(row, 0);
            if (ETTemplate* layout = layouts->templateAt(index); layout && layout->name() == name)
                named = index;
        }
        return named.isValid();
    });
    return offered ? layouts->mimeData({named}) : nullptr;
}

} // namespace EditorLayoutPage
