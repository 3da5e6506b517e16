#include "ETApplicationControl.h"

#include "ETInstalledService.h"

#include <utility>

namespace {

// Before the application controller is installed: no mode, no effect.
class ETNoApplicationControl : public ETApplicationControl
{
public:
    ETProgramModeID currentModeID() const override { return ProgramModeNone; }
    // False reads to the caller like a mode that refused to be left.
    bool changeTo(int) override { return false; }
    bool raiseHomePage() override { return false; }
    void gotoFotoMode(ETProductGroup) override {}
    // The group comes back unchanged, so the caller goes on with its own choice.
    ETProductGroup checkQualityChange(ETProductGroup group) override { return group; }
    void newProject(const ETProductType&, const QString&, bool) override {}
    void newProjectWithTemplate(const ETProductType&, const QString&, const QString&, bool) override {}
    void loadProjectFromFile() override {}
};
} // namespace

ETApplicationControl::~ETApplicationControl() = default;

// Goes through the virtual method, so a controller that overrides only loadProjectFromFile()
// serves both ways in.
void ETApplicationControl::openProject()
{
    loadProjectFromFile();
}

QStackedWidget* ETApplicationControl::modeStack() const
{
    return nullptr;
}

void ETApplicationControl::setModePage(ETProgramModeID, QWidget*, ETController*)
{
}

void ETApplicationControl::setModeDocks(ETProgramModeID, const QSet<int>&)
{
}

void ETApplicationControl::setModeButton(ETProgramModeID, QAbstractButton*)
{
}

void ETApplicationControl::forwardAboutToShow(ETProgramModeID, QObject*, std::function<void()>) {}

namespace {

// A static inside a function is built on first use, so the mark can be set whatever the order in
// which other static objects are initialised.
std::function<void()>& applicationControlModifiedMark()
{
    static std::function<void()> mark;
    return mark;
}

} // namespace

// Calling an empty std::function throws, hence the test; setting an empty mark turns marking off
// again.
void ETApplicationControl::markModified()
{
    if (applicationControlModifiedMark())
        applicationControlModifiedMark()();
}

void ETApplicationControl::setModifiedMark(std::function<void()> mark)
{
    applicationControlModifiedMark() = std::move(mark);
}

ETApplicationControl* ETApplicationControl::instance()
{
    return ETInstalledService<ETApplicationControl, ETNoApplicationControl>::instance();
}

void ETApplicationControl::install(ETApplicationControl* control)
{
    ETInstalledService<ETApplicationControl, ETNoApplicationControl>::install(control);
}
