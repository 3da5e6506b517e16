#pragma once

#include <QString>

class ETController;
class QObject;
class QWidget;

// What the action factory and registry ask of the parts above the shell: the
// objects that carry the commands out, and a few facts of the running program.
// The composition root installs its own context; until one is installed no
// receiver exists and no mode is current.
class ETActionContext
{
public:
    // The objects that receive the commands of the action table.
    enum Receiver {
        NoReceiver,
        ApplicationController,
        EditorController,
        LayoutChooser,
        BackgroundChooser,
        EditorPreferences,
        GeneralPreferences,
        LeftSideController,
        DVDModeController,
        AutoLayoutController,
        MainWindow,
        PreferencesDialog,
        HeadlineController,
        Owner,              // the factory's owner; nothing without one
        OwnerElseEditor     // the factory's owner, else the editor controller
    };

    virtual ~ETActionContext();

    // The process-wide object of the kind; null when there is none.
    virtual QObject* receiver(Receiver kind) const;
    // The object of the kind if it is there already, without making it;
    // null for an object that is made on first use and has not been. An
    // action whose receiver is not there yet finds it when triggered.
    virtual QObject* existingReceiver(Receiver kind) const;
    // Id of the current program mode; 5 when none is current.
    virtual int currentProgramMode() const;
    // Product kind of the model open in the editor (1 photo book); 0 when none.
    virtual int editorProductKind() const;
    // Product group of the prints mode's order; 0 when none.
    virtual int printsProductGroup() const;
    // A new quality light for action 105, registered with the editor; null
    // when the editor offers none.
    virtual QWidget* createQualityLight() const;
    // Whether the online picture search offers a service (action 95).
    virtual bool onlinePictureSearchOffered() const;
    // The controller of the current program mode; null when no mode is
    // current. Picture lists hand their commands and pictures to it.
    virtual ETController* currentController() const;

    // The installed context, or one that knows nothing.
    static ETActionContext* instance();
    // Installs the context (not owned); null restores the empty one.
    static void install(ETActionContext* context);
};
