// The editor's access to the automatic layout as the program installs it:
// the layout controller lays pages out again, the collage generator makes
// collages, and the book or calendar builder runs the assistant, during
// which the program mode is not changed. install() also has the controller
// make its chooser anew whenever the editor mode is entered.
#pragma once

#include "ETAutoLayoutAccess.h"

class ETAutoLayoutAccessAdapter : public ETAutoLayoutAccess
{
public:
    void activate(bool on) override;
    bool isActive() const override;
    void fire(const ETPhotoFunPageList& pages) override;
    void relayout(ETPhotoFunPage* page, const QString& text, ETMacroListOfCommands* macro) override;
    bool hasSuggestion(ETPhotoFunPage* page) const override;
    ETTemplate* collageTemplate(ETPhotoFunPage* page) override;
    QList<ETPhotoFunPageModification*> collage(const ETImageList& images, ETPhotoFunPage* page, int spread) override;
    bool startAssistant(ETPhotoFunController* editor) override;

    // Installs the program's adapter (once per process is enough).
    static void install();
};
