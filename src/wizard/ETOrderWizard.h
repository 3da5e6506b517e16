#pragma once

#include "ETWizard.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class ETLabSession;
class ETOrder;

// The order wizard: the state its screens share (CD order, burner, login
// path and branch, login e-mail, new user, the lab session of the run,
// made fresh with the wizard, so that no run carries the session or order
// ids of an earlier one) and the end of the order:
// accepting ends every open lab session normally, rejecting first cancels
// the current screen's work and ends them with "abort" (a screen whose work
// can no longer be cancelled keeps the wizard open). Either way every
// key account's session is forgotten, no order of the cart keeps a coupon
// typed in the wizard, and the orders the lab took in this run are emptied:
// they stay in the cart until then, so that the last page can confirm them.
class ETOrderWizard : public ETWizard
{
    Q_OBJECT

public:
    ETOrderWizard();
    ~ETOrderWizard() override;

    virtual void setCDOrder(bool cdOrder) { m_cdOrder = cdOrder; }
    virtual bool isCDOrder() const { return m_cdOrder; }
    // The CD image written by the processing screen; empty when a disc was
    // burnt.
    virtual void setCDImagePath(const QString& path) { m_cdImagePath = path; }
    virtual QString cdImagePath() const { return m_cdImagePath; }
    virtual void setBurnParameters(const QString& burnerName, int speed);
    virtual int burnSpeed() const { return m_burnSpeed; }
    virtual QString burnDevice() const { return m_burnDevice; }
    // Off also clears the order branch and the forgotten password.
    virtual void setLoginPath(bool loginPath);
    virtual bool isLoginPath() const { return m_loginPath; }
    virtual void setOrderBranch(bool orderBranch) { m_orderBranch = orderBranch; }
    virtual bool isOrderBranch() const { return m_loginPath && m_orderBranch; }
    virtual void setPasswordForgotten(bool forgotten) { m_passwordForgotten = forgotten; }
    virtual bool isPasswordForgotten() const { return m_loginPath && m_passwordForgotten; }
    virtual void setLoginEmail(const QString& email) { m_loginEmail = email; }
    virtual QString loginEmail() const { return m_loginEmail; }
    virtual void setNewUser(bool newUser) { m_newUser = newUser; }
    virtual bool isNewUser() const { return m_newUser; }
    // The conversation with the lab of this run; its requests and the order
    // run carry its ids.
    std::shared_ptr<ETLabSession> labSession() const { return m_labSession; }
    // The orders the lab took in this run; their lines are removed when the
    // wizard ends, whichever way it ends.
    void addPlacedOrders(const QList<ETOrder*>& orders);
    // Whether the lab has taken an order of this run.
    bool hasPlacedOrders() const { return !m_placedOrders.isEmpty(); }

public slots:
    void accept() override;
    void reject() override;

protected:
    void cleanup() override;

private:
    // Ends the open lab sessions ("normal" or "abort") without asking the
    // user (a failure is logged), then forgets every session; false when
    // the lab did not answer.
    bool endSessions(bool normal);

    bool m_cdOrder = false;
    QString m_cdImagePath;
    QString m_burnDevice;
    int m_burnSpeed = 0;
    bool m_loginPath = false;
    bool m_orderBranch = false;
    bool m_passwordForgotten = false;
    QString m_loginEmail;
    bool m_newUser = false;
    QList<QPointer<ETOrder>> m_placedOrders;
    std::shared_ptr<ETLabSession> m_labSession;
};
