#pragma once

#include "ETNetworkingAction.h"

// Logs the customer in: the action's key account is logged in after a
// reply without error, and the reply's sub sessions are taken. A refused
// login (no way to send its password safely) fails with its code unsent.
class ETNetworkingActionLogin : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionLogin(int keyAccount, const QString& requestName, const QString& document);

    // Fails every run with the code instead of sending.
    void refuse(int code) { m_refusal = code; }
    int refusal() const { return m_refusal; }

protected:
    ETNetworkingResult send() override;
    void handleResult(ETNetworkingResult& result) override;

private:
    int m_refusal = 0;
};
