#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class ETLabSession;
class ETOrderWizard;
class ETProgressDialogController;
class ETRequesterController;
class ETWizard;
class QGridLayout;
class QLayoutItem;
class QWidget;

// One page of the order wizard and what it does: the subclass builds the
// page in its constructor (setWidget, and setLayout for a customer form),
// says whether the page applies to the current order (appropriate), fetches
// what it shows (atShow), checks the input (checkIntegrity) and sends what
// the user entered when they go on (atNext); false keeps the user on the
// page. A screen that overrides nothing is always shown and lets the user
// on at once. The wizard owns its screens; the page belongs to the wizard's
// page stack.
class ETWizardScreen : public QObject
{
    Q_OBJECT

public:
    explicit ETWizardScreen(ETWizard* wizard);
    ~ETWizardScreen() override;

    ETWizard* wizard() const { return m_wizard; }
    // The wizard as the order wizard; null for another wizard.
    ETOrderWizard* orderWizard() const;
    QWidget* widget() const { return m_page; }
    QGridLayout* layout() const { return m_layout; }
    // A final screen hides "Weiter >", "< Zurück" and "Abbrechen" and
    // enables the finish button when it is shown.
    bool isFinal() const { return m_final; }

    // Tab goes through the page's form as the user reads it: by the rows of
    // its grid, in a row from left to right (the fields are made in
    // another order: the city before the postal code it stands right of).
    // The wizard calls it when it takes the screen.
    void arrangeTabOrder();

    virtual bool checkIntegrity();
    virtual bool atNext();
    virtual bool atBack();
    virtual bool atShow();
    virtual bool appropriate();
    // True makes the wizard go on right after showing the page.
    virtual bool autoAdvance();

public slots:
    // The order wizard calls it on the current screen when the user cancels;
    // false when the screen's work can no longer be cancelled (the lab has
    // taken the order), and the wizard stays open.
    virtual bool cancel();

protected:
    void setWidget(QWidget* page) { m_page = page; }
    void setLayout(QGridLayout* layout) { m_layout = layout; }
    void setFinal(bool final) { m_final = final; }

    // Next and back of this screen's page, the wizard's "Abbrechen" button.
    void setNextEnabled(bool enabled);
    void setBackEnabled(bool enabled);
    void setCancelEnabled(bool enabled);
    bool isCancelEnabled() const;
    void rejectWizard();

    // The lab session of the order wizard's run, which every request of
    // the screen belongs to; outside an order wizard one of the screen's
    // own.
    std::shared_ptr<ETLabSession> labSession() const;

    // The order wizard's state (false for another wizard).
    bool isCDOrder() const;
    bool isLoginPath() const;
    bool isOrderBranch() const;
    bool isPasswordForgotten() const;

    static ETRequesterController* requester();
    static bool isGreatBritain();

    // The progress display of the screen's requests (null when none).
    ETProgressDialogController* progress() const { return m_progress; }
    void setProgress(ETProgressDialogController* progress) { m_progress = progress; }
    // After a request: false at once when it went well (ok); otherwise the
    // last network error with the retry question over the wizard, the
    // progress display closed meanwhile; true when the user wants a retry.
    bool askRetryAfterNetworkError(bool ok);

    // Customer form operations over this screen's page and form layout.
    void addField(const QString& key, int row, int column, bool wide = false, bool markRequired = true);
    // The form's message line, which fieldsValid() fills; with tellMissing
    // it names the mandatory fields still empty too.
    void addFieldMessages(int row, int column, int columnSpan, bool tellMissing = false);
    // The first widget below parent (depth-first, in child order) with the
    // object name; null when none.
    static QWidget* findField(QWidget* parent, const QString& name);
    bool fieldsValid();
    bool fieldsUnchanged();
    void storeFields();
    void loadFields();

private:
    // The widgets of a layout item, those of a nested layout in its order.
    static void arrangeTabOrderWidgets(QLayoutItem* item, QList<QWidget*>* widgets);

    ETWizard* m_wizard = nullptr;
    QWidget* m_page = nullptr;
    QGridLayout* m_layout = nullptr;
    ETProgressDialogController* m_progress = nullptr;
    bool m_final = false;
    mutable std::shared_ptr<ETLabSession> m_ownSession;
};
