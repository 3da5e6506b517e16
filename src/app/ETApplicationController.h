#pragma once

#include "ETProductGroup.h"
#include "ETProgramModeID.h"

#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>

class ETController;
class ETPhotoFunModel;
class ETProductType;
class ETOrderableItemList;
class ETProgramMode;
class ETQuitHandler;
#include <QMainWindow>
class QSignalMapper;

// Knows the program modes, switches between them and receives the commands
// of the menus and tool bars, which it forwards through the current mode to
// that mode's controller. Runs the quit handlers when the program quits.
class ETApplicationController : public QObject
{
    Q_OBJECT

public:
    static ETApplicationController* instance();

    // The mode of the id, created on first demand and kept.
    ETProgramMode* programMode(ETProgramModeID id);
    // The switch protocol; false when the switch is refused.
    bool changeMode(ETProgramMode* next);
    ETProgramModeID currentModeID() const;
    ETProgramMode* currentMode() const { return m_currentMode; }
    ETController* currentController() const;
    bool isOnStartPage();

    bool modeChangeAllowed() const { return m_modeChangeAllowed; }
    void setModeChangeAllowed(bool allowed) { m_modeChangeAllowed = allowed; }

    // The main window's central stack of mode pages (set by the application
    // factory); null until then.
    QStackedWidget* modeStack() const { return m_modeStack; }
    void setModeStack(QStackedWidget* stack) { m_modeStack = stack; }
    QMainWindow* mainWindow() const { return m_mainWindow; }
    void setMainWindow(QMainWindow* window) { m_mainWindow = window; }
    QSignalMapper* signalMapper() const { return m_signalMapper; }

    void addItems(const ETOrderableItemList& items);
    void addQuitHandler(ETQuitHandler* handler);
    // Quit handlers in registration order, then removal of the work folders.
    void prepareQuit();
    // Before a photo product group is entered: asks the quality question when
    // the cart holds the other quality; the group to enter.
    ETProductGroup checkQualityChange(ETProductGroup group);

    // Opens a model in the editor (taken over by the editor); nothing for null.
    void openInEditor(ETPhotoFunModel* model);
    // A new product of the type with the theme in the editor. For a photo
    // book or calendar with the assistant wanted (and allowed by the editor
    // preferences) the assistant starts; a photo book first asks its binding
    // (chooseBookType).
    void newProject(const ETProductType& type, const QString& theme, bool startAssistant);
    // newProject with the template whose name or identifier is the text (a
    // frame, as a start product names it) on the first page: part of the
    // new product, put on before the editor shows it, so the product opens
    // unchanged with nothing to undo. Without such a template in the
    // registry, just newProject.
    void newProjectWithTemplate(const ETProductType& type, const QString& theme, const QString& templateIdentifier,
                                bool startAssistant);

signals:
    void programModeChanged(ETProgramModeID newMode);

public slots:
    void quitApplication();
    bool raiseHomePage();
    bool raiseOrderFinishScreen();
    bool changeTo(ETProgramModeID id);
    bool changeTo(int id);
    void save();
    void load();
    void undo();
    void redo();
    virtual void clipboardCut();
    virtual void clipboardCopy();
    virtual void clipboardPaste();
    void startAssistant();
    void sortRHSByDate();
    void sortRHSByFilename();
    void removeRHSCurrentlySelected();
    // "Bearbeiten > Löschen" and its key: the editor's marked frames, or
    // the marked lines of the prints or DVD page.
    void clearOrDeleteSelected();
    void selectAll();
    void selectAllItemView();
    void surfTo(const QString& address);
    void startBestShow();
    void loadProjectFromFile();
    void loadProjectFromFile(const QFileInfo& fileInfo);
    // The start page's "Projekt öffnen": with recent projects, the dialog
    // that offers them (and any other file through the file chooser);
    // without, the file chooser at once.
    void openRecentOrOtherProject();
    void gotoFotoBookMode();
    void gotoFotoMode(ETProductGroup group);

private:
    ETApplicationController();
    // Before the assistant of a new photo book starts: the book type dialog,
    // when the book's type has more than one binding the theme allows; the
    // book takes the chosen type. False when the user cancelled the dialog
    // (button, Escape or the window's close button): the assistant is not
    // wanted then.
    bool chooseBookType(ETPhotoFunModel* model);
    // The new product in the editor, with an empty history: the rest of
    // newProject after the document was made and set up.
    void openNewProject(ETPhotoFunModel* model, bool startAssistant);

    QMap<ETProgramModeID, ETProgramMode*> m_programModes;
    ETProgramMode* m_currentMode = nullptr;
    QSignalMapper* m_signalMapper = nullptr;
    bool m_modeChangeAllowed = true;
    QPointer<QMainWindow> m_mainWindow;
    QPointer<QStackedWidget> m_modeStack;
};
