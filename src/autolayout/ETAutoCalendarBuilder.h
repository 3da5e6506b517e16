// The calendar's assistant run: the book's run with the calendar's question
// (overwrite or leave alone), the dialog's calendar texts and the calendar
// compiler, which fills the months.
#pragma once

#include "ETAutoBookBuilderAbstract.h"

class ETAutoCalendarBuilder : public ETAutoBookBuilderAbstract
{
public:
    explicit ETAutoCalendarBuilder(ETPhotoFunController* editor);

    bool askForExistingContent(bool* overwrite) override;
    ETAutoBookDialog* createDialog(bool overwrite) override;
    ETAutoBookCompilerAbstract* createCompiler() override;
};
