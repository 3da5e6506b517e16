#pragma once

#include "ETApplicationControl.h"

// The application controller as the start screen and the start page see
// it; installed by the application factory.
class ETApplicationControlAdapter : public ETApplicationControl
{
public:
    static ETApplicationControlAdapter* instance();

    ETProgramModeID currentModeID() const override;
    bool changeTo(int modeId) override;
    bool raiseHomePage() override;
    void gotoFotoMode(ETProductGroup group) override;
    ETProductGroup checkQualityChange(ETProductGroup group) override;
    void newProject(const ETProductType& type, const QString& theme, bool startAssistant) override;
    void newProjectWithTemplate(const ETProductType& type, const QString& theme, const QString& templateIdentifier,
                                bool startAssistant) override;
    void loadProjectFromFile() override;
    // The projects used last, when there are any, then the file chooser.
    void openProject() override;
    QStackedWidget* modeStack() const override;
    void setModePage(ETProgramModeID id, QWidget* page, ETController* controller) override;
    void setModeDocks(ETProgramModeID id, const QSet<int>& docks) override;
    void setModeButton(ETProgramModeID id, QAbstractButton* button) override;
    void forwardAboutToShow(ETProgramModeID id, QObject* receiver, std::function<void()> slot) override;
    void markModified() override;
};
