#pragma once

#include "ETProductGroup.h"
#include "ETProgramModeID.h"

#include <QSet>
#include <QString>

#include <functional>

class ETController;
class ETProductType;
class QAbstractButton;
class QObject;
class QStackedWidget;
class QWidget;

// What the start screen asks of the application controller: the current
// program mode, switching modes, entering the prints mode, the question
// about photo prints of the other quality, new projects and opening a
// project; the document marks the main window modified through it. The composition root installs the application controller behind
// it; until one is installed, no mode is current and every command does
// nothing.
class ETApplicationControl
{
public:
    virtual ~ETApplicationControl();

    // The id of the current program mode; ProgramModeNone when none is.
    virtual ETProgramModeID currentModeID() const = 0;
    // Switches to the program mode of the id; false when the current mode
    // refused to be left.
    virtual bool changeTo(int modeId) = 0;
    // Switches to the start page.
    virtual bool raiseHomePage() = 0;
    // The prints mode for the cart's order of the product group.
    virtual void gotoFotoMode(ETProductGroup group) = 0;
    // The product group to enter for photo prints: the user may be asked to
    // convert prints of the other quality in the cart.
    virtual ETProductGroup checkQualityChange(ETProductGroup group) = 0;
    // A new product of the type with the theme, opened in the editor; the
    // assistant may start for a new photo book or calendar.
    virtual void newProject(const ETProductType& type, const QString& theme, bool startAssistant) = 0;
    // The same, then the template of the identifier (a frame) is applied.
    virtual void newProjectWithTemplate(const ETProductType& type, const QString& theme,
                                        const QString& templateIdentifier, bool startAssistant) = 0;
    // Lets the user choose a project file and opens it in the editor.
    virtual void loadProjectFromFile() = 0;
    // The start page's way to a project: the application may offer the
    // projects used last before the file chooser; by default the file
    // chooser (loadProjectFromFile).
    virtual void openProject();
    // The main window's stack of mode pages; null while there is none.
    virtual QStackedWidget* modeStack() const;
    // Makes the widget the page and the controller the controller of the
    // program mode of the id.
    virtual void setModePage(ETProgramModeID id, QWidget* page, ETController* controller);
    // The dock kinds the program mode of the id shows, and its mode button.
    virtual void setModeDocks(ETProgramModeID id, const QSet<int>& docks);
    virtual void setModeButton(ETProgramModeID id, QAbstractButton* button);
    // Runs the slot in the receiver's context each time the program mode of
    // the id is about to show its page.
    virtual void forwardAboutToShow(ETProgramModeID id, QObject* receiver, std::function<void()> slot);
    // Shows in the main window that the open document has unsaved changes:
    // runs the main window's mark (nothing before a main window is made).
    virtual void markModified();
    // The main window installs its mark when it is made. GUI thread only.
    static void setModifiedMark(std::function<void()> mark);

    // The installed controller, or one that does nothing.
    static ETApplicationControl* instance();
    // Installs the controller (not owned; it must outlive its use); null
    // restores the one that does nothing. GUI thread only.
    static void install(ETApplicationControl* control);
};
