// A wizard screen for the frame tests: its page, whether it applies, what
// atShow, autoAdvance and checkIntegrity answer, and a record of every call
// the wizard made on it.
#pragma once

#include "ETWizard.h"
#include "ETWizardScreenCDBranch.h"
#include "ETWizardScreenNetOrderBranch.h"
#include "ETWizardScreenNetSecurityBranch.h"

#include <QLabel>
#include <QStringList>

#include <functional>

namespace WizardTest {

class Screen : public ETWizardScreenOrder
{
public:
    // The page is a label showing the name, which is also its object name.
    Screen(ETWizard* wizard, const QString& name)
        : ETWizardScreenOrder(wizard)
        , m_name(name)
    {
        auto* page = new QLabel(name);
        page->setObjectName(name);
        setWidget(page);
    }

    bool checkIntegrity() override
    {
        record(QStringLiteral("checkIntegrity"));
        return integrity;
    }
    bool atNext() override
    {
        record(QStringLiteral("atNext"));
        return goesOn;
    }
    bool atBack() override
    {
        record(QStringLiteral("atBack"));
        return goesBack;
    }
    bool atShow() override
    {
        record(QStringLiteral("atShow"));
        return shows;
    }
    bool appropriate() override { return applies; }
    bool autoAdvance() override
    {
        record(QStringLiteral("autoAdvance"));
        return advances;
    }
    bool cancel() override
    {
        record(QStringLiteral("cancel"));
        if (onCancel)
            onCancel();
        return cancels;
    }

    void makeFinal() { setFinal(true); }
    int count(const QString& call) const { return int(log->count(m_name + QLatin1Char('.') + call)); }

    bool integrity = true;
    bool goesOn = true;
    bool goesBack = true;
    bool shows = true;
    // What cancel() answers: false keeps the wizard open.
    bool cancels = true;
    bool applies = true;
    bool advances = false;
    std::function<void()> onCancel;
    // "name.call" in call order; screens may share one log.
    QStringList ownCalls;
    QStringList* log = &ownCalls;

private:
    void record(const QString& call) { *log << m_name + QLatin1Char('.') + call; }

    QString m_name;
};

// A screen of a branch class that overrides nothing else.
template<class Branch>
class BranchScreen : public Branch
{
public:
    explicit BranchScreen(ETWizard* wizard)
        : Branch(wizard)
    {
        Branch::setWidget(new QWidget);
    }
};

} // namespace WizardTest
