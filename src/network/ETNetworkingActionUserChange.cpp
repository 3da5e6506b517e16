/*
 * Passes the caller's document and progress text on to the base class without checking either.
 */
#include "ETNetworkingActionUserChange.h"

ETNetworkingActionUserChange::ETNetworkingActionUserChange(int keyAccount, const QString& document,
                                                           const QString& progressText)
    : ETNetworkingAction(keyAccount, QStringLiteral("userchange_request"), document, progressText)
{
}
