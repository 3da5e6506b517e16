#pragma once

#include "ETCrazyDialog.h"

#include <QMap>

class ETPreferencesTab;
class QGridLayout;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;

// The options dialog "Optionen": a list of nine pages on the left, the
// current page on the right. Every opening fills all pages from the
// preference groups; OK writes them back, page by page in ascending tab-id
// order (the editor pages store the editor group that earlier pages only
// set); Cancel writes nothing. One dialog per process, kept with its pages.
class ETPreferencesDialog : public ETCrazyDialog
{
    Q_OBJECT

public:
    // Tab ids of the pages.
    enum TabId {
        ImagesTab = 0,
        AssistantsTab = 1,
        WindowsTab = 2,
        AboutTab = 3,
        SpeedTab = 4,
        NetworkTab = 5,
        EditorTab = 6,
        FoldersTab = 7,
        BorderAndShadowTab = 8
    };

    // The one dialog; the first call creates it.
    static ETPreferencesDialog* instance();
    ~ETPreferencesDialog() override;

    // Makes the page of the id current: its entry becomes the list's current
    // entry, scrolled into view, and the page is raised. An id without a
    // page changes nothing.
    void showTab(int id);
    // Appends the entry and the page and files the page under the entry's
    // tab id.
    void addTab(QStandardItem* item, ETPreferencesTab* page);
    // The list entry of a page: label, picture "icons/preferences/<icon>.png"
    // and tab id.
    QStandardItem* createTabItem(const QString& label, const QString& iconName, int id);

    // The page of an id (null when none), the list and the page stack.
    ETPreferencesTab* page(int id) const { return m_pages.value(id); }
    QList<int> tabIds() const { return m_pages.keys(); }
    QListView* pageList() const { return m_list; }
    QStackedWidget* pageStack() const { return m_stack; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    // Puts OK and Cancel into row 1 of the grid: OK in column 2 and Cancel in
    // column 3 when OK comes first, the other way round otherwise.
    static void placeButtons(QGridLayout* grid, QPushButton* ok, QPushButton* cancel, bool okFirst);

public slots:
    // Every page reads its settings, then the dialog runs modally.
    int exec() override;
    // Every page writes its settings, then the dialog closes.
    void accept() override;
    // A click on an entry raises its page.
    void changeTab(const QModelIndex& index);

private:
    ETPreferencesDialog();

    QListView* m_list = nullptr;
    QStandardItemModel* m_model = nullptr;
    QStackedWidget* m_stack = nullptr;
    QMap<int, ETPreferencesTab*> m_pages;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
