#include "ETEditorAccess.h"

#include "ETInstalledService.h"

namespace {

class ETNoEditor : public ETEditorAccess
{
public:
    ETController* controller() const override { return nullptr; }
    ETPhotoFunModel* currentModel() const override { return nullptr; }
    void refillPageCounts() override {}
    int changePageCount(ETPhotoFunModel*, int, int) override { return 0; }
    int setPageTemplates(ETPhotoFunPage*, const QList<ETTemplate*>&) override { return 0; }
};
} // namespace

ETEditorAccess::~ETEditorAccess() = default;

ETEditorAccess* ETEditorAccess::instance()
{
    return ETInstalledService<ETEditorAccess, ETNoEditor>::instance();
}

void ETEditorAccess::install(ETEditorAccess* access)
{
    ETInstalledService<ETEditorAccess, ETNoEditor>::install(access);
}
