/*
 * Shows templates as an icon grid, takes template drops on request and runs the context menu. A
 * right click goes through menuEntriesAt, which combines the template under the mouse with
 * currentEditorState and lets menuEntries decide; the chosen entry goes to applyMenuEntry.
 * menuEntries gets the editor's state as an argument, so its choice can be checked without an open
 * document. Drops are judged by the myAcceptDrops flag, which enableDrops sets, and end up as new
 * rows of the model.
 */
#include "ETTemplateListView.h"

#include "ETActionContext.h"
#include "ETPhotoFunController.h"
#include "ETTemplate.h"
#include "ETTemplateList.h"
#include "ETTemplateListDelegate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateRegistry.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

namespace {
// Background types of masks and theme contents, which get no menu.
constexpr int MenuForegroundMask = 2;
// Tested bit by bit, unlike the mask type above, which is compared as a whole: 2 & 0x1F4 is 0, so
// this test alone would let masks through.
constexpr int MenuContentPageBits = 0x1F4;
// A bit of the template's pageTypeMask, not of its background type.
constexpr uint MenuNormalPage = 16;
} // namespace

ETTemplateListView::ETTemplateListView(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(200, 150));
    setSpacing(8);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Has to follow setMovement, because Static movement switches dragging off.
    setDragEnabled(true);
    setResizeMode(QListView::Adjust);
    setItemDelegate(new ETTemplateListDelegate(this));
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(20);
}

ETTemplateListModel* ETTemplateListView::templateModel() const
{
    return qobject_cast<ETTemplateListModel*>(model());
}

void ETTemplateListView::enableDrops()
{
    myAcceptDrops = true;
    setDropIndicatorShown(true);
    // Qt ignores a value that is already set. Switching off first makes the next call a real
    // change, which the scroll area passes on to its viewport, where the drops arrive.
    setAcceptDrops(false);
    setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

ETTemplate* ETTemplateListView::selectedTemplate() const
{
    ETTemplateListModel* templates = templateModel();
    if (!templates || !selectionModel())
        return nullptr;
    // Goes by the current item, so it yields one template even when several are selected.
    return templates->templateAt(selectionModel()->currentIndex());
}

void ETTemplateListView::resizeIcons()
{
    if (!model())
        return;
    const QSize hint = model()->index(0, 0).data(Qt::SizeHintRole).toSize();
    // An empty list keeps the size of the last one.
    if (hint.isValid())
        setIconSize(hint);
}

void ETTemplateListView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    // Besides laying out the items anew, this clears the selection and the current item, so a
    // selection made before showing is lost.
    reset();
}

void ETTemplateListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (myAcceptDrops && ETTemplateList::canDecode(event->mimeData()))
        event->acceptProposedAction();
}

void ETTemplateListView::dragMoveEvent(QDragMoveEvent* event)
{
    // Replaces the base class's check of the model and the position: a drag that was let in may be
    // dropped anywhere in the list. dropEvent tests the data again.
    event->accept();
}

void ETTemplateListView::dropEvent(QDropEvent* event)
{
    if (!myAcceptDrops || !ETTemplateList::canDecode(event->mimeData()))
        return;
    ETTemplateList templates = ETTemplateList::fromMimeData(event->mimeData());
    // Identifiers the registry does not know make no rows.
    templates.removeAll(nullptr);
    // The templates go through appendTemplates wherever in the list they were dropped; the drop
    // position is not used.
    if (ETTemplateListModel* target = templateModel(); target && !templates.isEmpty())
        target->appendTemplates(templates);
    event->acceptProposedAction();
}

ETTemplateListView::EditorState ETTemplateListView::currentEditorState()
{
    EditorState state;
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    state.editorIsCurrent = editor && ETActionContext::instance()->currentController() == editor;
    if (!state.editorIsCurrent)
        return state;
    state.hasDocument = editor->photoFunModel() != nullptr;
    const ETProductType type = editor->currentProductType();
    // Without a document the defaults stay. horizontalPages is then true, and menuEntries offers
    // the left and right pages.
    if (state.hasDocument) {
        state.horizontalPages = type.horizontalPages();
        state.singleSided = type.isSingleSided();
        state.onePage = type.hasOnlyOnePage();
    }
    return state;
}

QList<ETTemplateListView::MenuEntry> ETTemplateListView::menuEntries(const ETTemplate* templ, const EditorState& state)
{
    if (!templ || templ->backgroundType() == MenuForegroundMask || (templ->backgroundType() & MenuContentPageBits))
        return {};
    const bool normal = templ->pageTypeMask() & MenuNormalPage;
    const bool user = ETTemplateRegistry::instance()->isUserTemplate(templ);
    // Deleting a user layout also needs the editor to be current, although the deletion itself
    // goes to the registry.
    if ((!normal && !user) || !state.editorIsCurrent)
        return {};
    QList<MenuEntry> entries;
    // A normal template in a two-sided product with horizontal pages gets strategies 4, 5 and 3 in
    // this order; a single-sided product leaves only 3, a one-page product none of them. The
    // numbers reach setTemplateOnAllPages unchanged. They must differ from each other and from
    // DeleteUserLayout (-1), since contextMenuEvent finds the chosen entry by its number.
    if (normal && !state.singleSided && !state.onePage) {
        if (!state.hasDocument || state.horizontalPages) {
            entries.append({tr("Auf alle linken Innenseiten"), 4});
            entries.append({tr("Auf alle rechten Innenseiten"), 5});
        } else {
            entries.append({tr("Auf alle oberen Innenseiten"), 6});
            entries.append({tr("Auf alle unteren Innenseiten"), 7});
        }
    }
    if (normal && !state.onePage)
        entries.append({tr("Auf alle Innenseiten"), 3});
    if (user)
        entries.append({tr("Eigenes Layout löschen"), DeleteUserLayout});
    return entries;
}

QList<ETTemplateListView::MenuEntry> ETTemplateListView::menuEntriesAt(const QPoint& viewportPosition) const
{
    const QModelIndex index = indexAt(viewportPosition);
    ETTemplateListModel* templates = templateModel();
    if (!index.isValid() || !templates)
        return {};
    return menuEntries(templates->templateAt(index), currentEditorState());
}

void ETTemplateListView::applyMenuEntry(ETTemplate* templ, const MenuEntry& entry)
{
    if (!templ)
        return;
    // Must be caught here, because -1 is no insertion strategy. The other branch relies on an
    // existing editor, which menuEntries ensures by giving entries only while the editor is
    // current.
    if (entry.strategy == DeleteUserLayout)
        ETTemplateRegistry::instance()->removeUserTemplate(templ);
    else
        ETPhotoFunController::instance()->setTemplateOnAllPages(templ, false, entry.strategy);
}

void ETTemplateListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QList<MenuEntry> entries = menuEntriesAt(event->pos());
    if (entries.isEmpty())
        return;
    // Entries exist only for a valid index and a template model, so neither is tested again. The
    // template is looked up before the menu opens, so scrolling meanwhile does not change which
    // one is meant.
    ETTemplate* templ = templateModel()->templateAt(indexAt(event->pos()));
    QMenu menu(this);
    for (const MenuEntry& entry : entries)
        menu.addAction(entry.text)->setData(entry.strategy);
    // The menu's own loop; the decision lies in menuEntries and applyMenuEntry.
    const QAction* chosen = menu.exec(event->globalPos());
    // Null when the menu was dismissed without a choice.
    if (!chosen)
        return;
    for (const MenuEntry& entry : entries) {
        if (entry.strategy == chosen->data().toInt())
            applyMenuEntry(templ, entry);
    }
}
