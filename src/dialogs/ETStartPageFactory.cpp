/*
 * Creates the start page and registers it, together with the controller made in the constructor,
 * as the page of its program mode. createPage picks the page's form from the content of the start
 * page widget, and buildStartPage adds the result to the stack.
 */
#include "ETStartPageFactory.h"

#include "ETApplicationControl.h"
#include "ETStartPageController.h"
#include "ETStartPageWidget.h"
#include "ETStartScreen.h"
#include "ETStartScreenListed.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>

ETStartPageFactory::ETStartPageFactory()
    : ETFactory(new ETStartPageController)
{
}

ETStartPageFactory* ETStartPageFactory::instance()
{
    // Created at the first call and never deleted.
    static ETStartPageFactory* factory = new ETStartPageFactory;
    return factory;
}

int ETStartPageFactory::buildStartPage()
{
    ETApplicationControl* application = ETApplicationControl::instance();
    QStackedWidget* stack = application->modeStack();
    QWidget* page = createPage(stack);
    // Leaves before anything is added to the stack or registered.
    if (!page)
        return 255;
    if (stack)
        stack->addWidget(page);
    application->setModePage(ProgramModeStartPage, page, controller());
    return 0;
}

QWidget* ETStartPageFactory::createPage(QWidget* pageStack)
{
    m_widget = new ETStartPageWidget(pageStack);
    QWidget* page = nullptr;
    if (auto* screen = qobject_cast<ETStartScreen*>(m_widget->content())) {
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        // The scroll area takes ownership of the start page widget.
        area->setWidget(m_widget);
        // The order matters: both colours are tested before they are dereferenced, and a second
        // colour counts only when a first one is set.
        if (!screen->backgroundPicture().isEmpty()) {
            // The start page widget paints the picture.
        } else if (!screen->backgroundColor()) {
            ETStartScreen::setDefaultBackground(area);
        } else if (screen->backgroundColor2()) {
            ETStartScreenAbstract::setBackground(area, *screen->backgroundColor(), *screen->backgroundColor2(), 1000,
                                                 1000, 0, 0);
        } else {
            ETStartScreenAbstract::setBackground(area, *screen->backgroundColor());
        }
        page = area;
    } else if (auto* listed = qobject_cast<ETStartScreenListed*>(m_widget->content())) {
        // Here the content itself becomes the page, while m_widget still refers to the start page
        // widget that created it.
        page = listed;
    } else {
        delete m_widget;
        // Keeps startPageWidget() from returning the deleted widget.
        m_widget = nullptr;
        return nullptr;
    }
    if (pageStack) {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        pageStack->resize(available.width(), available.height());
    }
    return page;
}
