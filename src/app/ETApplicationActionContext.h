#pragma once

#include "ETActionContext.h"

// The action context of the running program: the process-wide controllers
// and panels as receivers, the application controller's current mode.
class ETApplicationActionContext : public ETActionContext
{
public:
    QObject* receiver(Receiver kind) const override;
    // The editor controller (with its empty document) is made when first
    // needed, not for the menus at start-up; the others as receiver().
    QObject* existingReceiver(Receiver kind) const override;
    int currentProgramMode() const override;
    int editorProductKind() const override;
    int printsProductGroup() const override;
    // The editor's quality light, handed to the editor controller, which
    // shows the current picture's level on it.
    QWidget* createQualityLight() const override;
    // Whether the image search offers a service (locr or GeoNames).
    bool onlinePictureSearchOffered() const override;
    ETController* currentController() const override;

    // Installs the one context of the program.
    static void install();
};
