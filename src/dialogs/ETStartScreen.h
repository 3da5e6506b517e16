#pragma once

#include "ETStartScreenAbstract.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class ETPushButton;
class ETStartScreenAction;
class ETStartScreenInfoLabel;
class ETStartScreenSideWidget;
class ETStartScreenTabWidget;
class QSignalMapper;
class QStackedWidget;

// The start screen with freely placed elements: a column of side buttons on
// the left, for each side a row of tabs with one page per tab, and on the
// pages start buttons, labels and picture carousels at the positions the
// layout gives. An info box describes the start button under the mouse.
// In the layout edit mode the pages let their elements be dragged and the
// space key writes the layout.
class ETStartScreen : public ETStartScreenAbstract
{
    Q_OBJECT

public:
    // Takes ownership of the layout document.
    ETStartScreen(QDomDocument* layout, QWidget* parent);
    ~ETStartScreen() override;

    // Colours and picture of the layout root, read by the start page; null
    // colours when the layout gives none.
    const QColor* backgroundColor() const { return m_bgColor.get(); }
    const QColor* backgroundColor2() const { return m_bgColor2.get(); }
    QString backgroundPicture() const { return m_bgPicture; }

    QStackedWidget* pageStack() const { return m_pageStack; }
    ETStartScreenSideWidget* sideColumn() const { return m_sideColumn; }
    ETStartScreenInfoLabel* infoLabel() const { return m_infoLabel; }
    QList<ETStartScreenTabWidget*> tabRows() const { return m_tabRows; }
    QList<ETPushButton*> startButtons() const { return m_startButtons; }
    bool isSideColumnHidden() const { return m_sideHidden; }
    // The action behind a start button; null for other widgets.
    ETStartScreenAction* actionOf(QWidget* button) const;

    // The default start-screen background: a gradient from the appearance
    // colour 16 at (0, 0) to colour 17 at (1000, 1000).
    static void setDefaultBackground(QWidget* widget);

public slots:
    void performAction(QObject* object);
    void refreshLayout() override;
    void raiseProduct(int sidePos, int tabPos) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void buildLayout();
    void addElement(const QDomElement& element, QWidget* page, int sidePos, int tabPos);

private:
    void createInfoLabel();
    void moveElement(QWidget* widget, const QDomElement& element) const;

    QSignalMapper* m_actionMapper = nullptr;
    std::unique_ptr<QColor> m_bgColor;
    std::unique_ptr<QColor> m_bgColor2;
    std::unique_ptr<QColor> m_infoColor;
    QList<ETPushButton*> m_startButtons;
    QList<ETStartScreenTabWidget*> m_tabRows;
    int m_elementCounter = 0;
    bool m_sideHidden = false;
    QString m_bgPicture;
    QStackedWidget* m_pageStack = nullptr;
    ETStartScreenSideWidget* m_sideColumn = nullptr;
    ETStartScreenInfoLabel* m_infoLabel = nullptr;
    // The actions of the current build; they live as long as their buttons.
    QList<ETStartScreenAction*> m_actions;
    // The action of each button (or edit-mode label).
    QHash<QObject*, ETStartScreenAction*> m_actionOf;
};
