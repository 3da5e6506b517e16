// The photo book's assistant run: asks whether existing content is
// overwritten, appended to or left alone, shows the assistant dialog with
// the book's texts and fills the book with the photo book compiler.
#pragma once

#include "ETAutoBookBuilderAbstract.h"

class ETAutoBookBuilder : public ETAutoBookBuilderAbstract
{
public:
    explicit ETAutoBookBuilder(ETPhotoFunController* editor);

    bool askForExistingContent(bool* overwrite) override;
    ETAutoBookDialog* createDialog(bool overwrite) override;
    ETAutoBookCompilerAbstract* createCompiler() override;
};
