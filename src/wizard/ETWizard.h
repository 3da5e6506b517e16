#pragma once

#include "ETWizardAbstract.h"

#include <QList>
#include <QString>

#include <functional>

class ETWizardScreen;

// A wizard whose pages belong to screens (ETWizardScreen): the screens
// decide whether their page applies, prepare it when it is shown, check the
// input and do the page's work when the user goes on or back. The wizard
// owns its screens; the pages belong to the page stack.
//
// Accepting may run the program update check afterwards; the check lives
// above this layer and is installed as a plain function by the program.
class ETWizard : public ETWizardAbstract
{
    Q_OBJECT

public:
    ETWizard();
    ~ETWizard() override;

    // Appends the screen and its page; next stays off for the page until
    // the screen's first integrity check.
    virtual void addScreen(ETWizardScreen* screen, bool backEnabled = true);
    ETWizardScreen* screenForPage(QWidget* page) const;
    ETWizardScreen* currentScreen() const { return m_currentScreen; }
    QList<ETWizardScreen*> screens() const { return m_screens; }

    bool appropriate(QWidget* page) const override;

    // Whether accepting runs the program update check afterwards.
    void setUpdateCheckAfterAccept(bool check) { m_updateCheckAfterAccept = check; }
    bool updateCheckAfterAccept() const { return m_updateCheckAfterAccept; }
    // The program update check (no price update follows); none by default.
    static void setUpdateCheck(std::function<void()> check);

public slots:
    void reject() override;
    void accept() override;
    void next() override;
    void back() override;
    // For textChanged signals: the text does not matter.
    virtual void checkIntegrity(const QString& text);
    virtual void checkIntegrity();
    void showPage(QWidget* page) override;

protected:
    // Runs first when the wizard is accepted or rejected.
    virtual void cleanup();
    void hideEvent(QHideEvent* event) override;

private:
    QList<ETWizardScreen*> m_screens;
    ETWizardScreen* m_currentScreen = nullptr;
    bool m_updateCheckAfterAccept = false;
};
