#pragma once

#include "ETStartScreenAbstract.h"

#include <QHash>
#include <QList>

class ETPushButton;
class ETStartScreenAction;
class ETStartScreenButton;
class QGridLayout;
class QHBoxLayout;
class QScrollArea;
class QSignalMapper;
class QStackedWidget;
class QVBoxLayout;

// The listed start screen: a row of tab buttons along the top and, under
// it, one scrollable page per tab on which the start buttons, labels and
// picture carousels are arranged in a grid of a given number of columns.
class ETStartScreenListed : public ETStartScreenAbstract
{
    Q_OBJECT

public:
    // Takes ownership of the layout document.
    ETStartScreenListed(QDomDocument* layout, QWidget* parent);
    ~ETStartScreenListed() override;

    QWidget* tabBar() const { return m_tabBar; }
    QStackedWidget* pageStack() const { return m_pageStack; }
    QList<ETStartScreenButton*> tabButtons() const { return m_tabButtons; }
    QList<QScrollArea*> pages() const { return m_pages; }
    // Product buttons by item number; null where a product was not
    // available.
    QList<ETPushButton*> items() const { return m_items; }
    int defaultTab() const { return m_defaultTab; }
    ETStartScreenAction* actionOf(QWidget* button) const;

public slots:
    void refreshLayout() override;
    // Shows the tab and scrolls its page to the item's button.
    void raiseProduct(int tabPos, int itemPos) override;

protected slots:
    void raiseTab(int tabPos);
    void performAction(QObject* object);
    void setActiveButton(int tabPos);

private:
    void initLayout();
    void buildLayout();
    void createTabButton(const QDomElement& element);
    QWidget* createPage(const QDomElement& list);
    QWidget* createItem(const QDomElement& element, QWidget* page, int tabPos, int itemPos);
    void clearActions();

    QVBoxLayout* m_mainLayout = nullptr;
    QWidget* m_tabBar = nullptr;
    QHBoxLayout* m_tabBarLayout = nullptr;
    QStackedWidget* m_pageStack = nullptr;
    QSignalMapper* m_tabMapper = nullptr;
    QSignalMapper* m_actionMapper = nullptr;
    QList<ETStartScreenButton*> m_tabButtons;
    QList<QScrollArea*> m_pages;
    QList<ETPushButton*> m_items;
    int m_tabCount = 0;
    int m_itemCount = 0;
    int m_defaultTab = 0;
    QList<ETStartScreenAction*> m_actions;
    // The action of each button (or edit-mode label).
    QHash<QObject*, ETStartScreenAction*> m_actionOf;
};
