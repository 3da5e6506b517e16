#pragma once

#include "ETTemplateInsertionStrategy.h"

#include <QListView>
#include <QList>
#include <QString>

class ETTemplate;
class ETTemplateListModel;

// The icon grid of a template chooser or of an assistant's list. Templates
// are dragged from it onto pages; a right click on a template offers to put
// it on all inner pages of one kind, or to delete the user's own layout.
// Drops of templates are taken only after enableDrops (the assistant's list
// into which the user collects backgrounds).
class ETTemplateListView : public QListView
{
    Q_OBJECT

public:
    // What the editor tells about the open product, for the context menu.
    struct EditorState
    {
        // The current program mode's controller is the editor.
        bool editorIsCurrent = false;
        bool hasDocument = false;
        bool horizontalPages = true;
        bool singleSided = false;
        bool onePage = false;
    };
    // One entry of the context menu: its text and the insertion strategy
    // it applies with (DeleteUserLayout deletes the user's layout).
    struct MenuEntry
    {
        QString text;
        int strategy;
        bool operator==(const MenuEntry& other) const = default;
    };
    static constexpr int DeleteUserLayout = -1;

    explicit ETTemplateListView(QWidget* parent = nullptr);

    // Several templates can be selected, template drops are taken.
    void enableDrops();
    bool acceptsTemplateDrops() const { return myAcceptDrops; }
    ETTemplate* selectedTemplate() const;

    // The editor's answers now (no editor current: editorIsCurrent false).
    static EditorState currentEditorState();
    // The context-menu entries for the template in that state, in menu
    // order; empty when no menu is shown.
    static QList<MenuEntry> menuEntries(const ETTemplate* templ, const EditorState& state);
    // The entries for the item at the viewport position (none beside the items).
    QList<MenuEntry> menuEntriesAt(const QPoint& viewportPosition) const;
    // Carries out the chosen entry on the template.
    static void applyMenuEntry(ETTemplate* templ, const MenuEntry& entry);

public slots:
    // The icon size becomes the first row's size hint (after a rebuild).
    void resizeIcons();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ETTemplateListModel* templateModel() const;

    bool myAcceptDrops = false;
};
