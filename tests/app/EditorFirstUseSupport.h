// Checks shared by the tests of the editor made on first need: what the main
// window holds of the editor before and after it was first needed.
#pragma once

#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETApplicationFactory.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETProgramMode.h"
#include "ETRoot.h"

#include <QMainWindow>
#include <QStackedWidget>
#include <QTabWidget>

namespace EditorFirstUse {

// The docks only the editor fills.
inline QList<DockWidgetType> editorDocks()
{
    return {Product_Properties, Storyboard, Layout_Selection, Background_Selection, Frame_Selection};
}

// The start page's stack place 1 is the editor's; empty when nothing of the
// editor is there, otherwise what is.
inline QString editorAbsent()
{
    if (ETPhotoFunController::instanceIfMade())
        return QStringLiteral("the editor controller was made");
    ETApplicationController* application = ETApplicationController::instance();
    if (application->programMode(ProgramModeEditor)->widget())
        return QStringLiteral("the editor page was made");
    if (ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>())
        return QStringLiteral("a canvas view is in the window");
    for (DockWidgetType type : editorDocks()) {
        ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(type);
        if (!dock || dock->widget() || !dock->isHidden())
            return QStringLiteral("dock %1 is missing, filled or shown").arg(int(type));
    }
    return QString();
}

// Empty when the editor page sits at the stack's place 1 (after the start
// page) with its canvas, and every editor dock holds its panel in its place:
// the layout, design and frame docks tabbed with the pictures.
inline QString editorInPlace()
{
    ETApplicationController* application = ETApplicationController::instance();
    QStackedWidget* stack = application->modeStack();
    QWidget* page = application->programMode(ProgramModeEditor)->widget();
    if (!page || page->objectName() != QLatin1String("editor") || stack->indexOf(page) != 1)
        return QStringLiteral("the editor page is not at place 1");
    if (!page->findChild<ETGraphicsPagesView*>())
        return QStringLiteral("the editor page has no canvas");
    if (application->programMode(ProgramModeEditor)->controller() != ETPhotoFunController::instanceIfMade())
        return QStringLiteral("the editor mode has another controller");
    if (ETRoot::mainWindow()->findChild<QWidget*>(QStringLiteral("editorPlaceholder")))
        return QStringLiteral("the placeholder is still there");
    QMainWindow* window = ETRoot::mainWindow();
    ETDockWidgetManager* manager = ETDockWidgetManager::instance();
    for (DockWidgetType type : editorDocks()) {
        ETDockWidget* dock = manager->dockWidget(type);
        if (!dock || !dock->widget() || dock->parentWidget() != window)
            return QStringLiteral("dock %1 is empty").arg(int(type));
    }
    if (window->dockWidgetArea(manager->dockWidget(Product_Properties)) != Qt::LeftDockWidgetArea)
        return QStringLiteral("the product properties left the left side");
    const QList<QDockWidget*> tabbed = window->tabifiedDockWidgets(manager->dockWidget(File_Selection));
    for (DockWidgetType type : {Layout_Selection, Background_Selection, Frame_Selection}) {
        if (!tabbed.contains(manager->dockWidget(type)))
            return QStringLiteral("dock %1 is not tabbed with the pictures").arg(int(type));
    }
    const auto tabTexts = [manager](DockWidgetType type) {
        QStringList texts;
        if (auto* tabs = manager->dockWidget(type)->findChild<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
        return texts;
    };
    if (tabTexts(Layout_Selection) != QStringList({QStringLiteral("Seitenlayout"), QStringLiteral("Passepartout")}))
        return QStringLiteral("layout tabs: ") + tabTexts(Layout_Selection).join(QLatin1Char(','));
    if (tabTexts(Background_Selection)
        != QStringList({QStringLiteral("Hintergrund"), QStringLiteral("Inhalte"), QStringLiteral("Clipart")}))
        return QStringLiteral("design tabs: ") + tabTexts(Background_Selection).join(QLatin1Char(','));
    return QString();
}

} // namespace EditorFirstUse
