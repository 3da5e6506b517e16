#pragma once

class ETPhotoFunPageListModel;
class ETProgressDialogController;

// Steps that every reader of project files takes alike.
class ETProjectReaderSteps
{
public:
    // The readers make the pages' areas with their notifications held back;
    // afterwards every page's areas notify again, each page one step of the
    // progress.
    static void resumeAreaSignals(const ETPhotoFunPageListModel* pages, ETProgressDialogController& progress);
};
