/*
 * Lets product code call the editor without knowing whether one is there. The static functions
 * hand over to ETInstalledService, and ETNoEditor answers with nulls, empty lists and zeros, so a
 * caller of instance() needs no check of its own before it asks.
 */
#include "ETEditorAccess.h"

#include "ETInstalledService.h"

namespace {

// The steps return 0, the same answer as a step that changed nothing. ETFotoBookConverter::convert
// therefore stops here when the page count has to change.
class ETNoEditor : public ETEditorAccess
{
public:
    ETController* controller() const override { return nullptr; }
    ETPhotoFunModel* currentModel() const override { return nullptr; }
    void refillPageCounts() override {}
    QList<ETPhotoFunPage*> currentPages() const override { return {}; }
    // With every bit set, a test of a binding against this mask succeeds, so no binding is ruled
    // out.
    int themeBindings() const override { return ~0; }
    void refillToolBars() override {}
    QUndoStack* undoStack() const override { return nullptr; }
    int changePageCount(ETPhotoFunModel*, int, int) override { return 0; }
    int setPageTemplates(ETPhotoFunPage*, const QList<ETTemplate*>&) override { return 0; }
    int removeAreas(ETPhotoFunPage*, int, int, int) override { return 0; }
    int removeContent(ETPhotoFunPage*, int) override { return 0; }
    int setTemplate(ETPhotoFunPage*, ETTemplate*, int) override { return 0; }
    int setPageLocked(ETPhotoFunPage*, int) override { return 0; }
    int setLayout(ETPhotoFunPage*, const ETPhotoFunAreaList&, int) override { return 0; }
    int setETImage(ETPhotoFunArea*, ETImage*) override { return 0; }
    int setBackgroundTemplate(ETPhotoFunBackground*, ETTemplate*) override { return 0; }
    int removePages(ETPhotoFunModel*, const ETPhotoFunPageList&) override { return 0; }
    int setCalendarDate(ETPhotoFunModel*, const QDate&) override { return 0; }
    int convertModel(ETPhotoFunModel*, const ETProductType&) override { return 0; }
    void connectModel(ETPhotoFunModel*, ETPhotoFunController*) override {}
    void disconnectModel(ETPhotoFunModel*, ETPhotoFunController*) override {}
    std::optional<ETEditorTextDefaults> textDefaults() const override { return std::nullopt; }
};
} // namespace

ETEditorAccess::~ETEditorAccess() = default;

// The three functions must name the same two template arguments: another pair would be a different
// class with its own static state.
ETEditorAccess* ETEditorAccess::instance()
{
    return ETInstalledService<ETEditorAccess, ETNoEditor>::instance();
}

ETEditorAccess* ETEditorAccess::installed()
{
    return ETInstalledService<ETEditorAccess, ETNoEditor>::installed();
}

void ETEditorAccess::install(ETEditorAccess* access)
{
    ETInstalledService<ETEditorAccess, ETNoEditor>::install(access);
}
