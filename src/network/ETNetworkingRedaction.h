#pragma once

#include <QString>

// The one place that takes secrets out of what the network layer logs:
// request and reply bodies, addresses and form fields. The values of the
// session ids, passwords, security answers, tickets, bank and card data
// ("pwd", "sec_answer", "ocsid", "remote_session_id", "ticket_id", "TID",
// "debit_*", "cc_*", "sub_session_id") become "set" or "not set", whether
// they stand as XML elements, XML attributes or name=value pairs of a query
// or form; a password in an address's user part becomes "set".
class ETNetworkingRedaction
{
public:
    static QString redact(const QString& text);
    // redact() of the whole text, then, beyond limit characters, cut after
    // the last whole tag within the limit (never inside a tag, an attribute
    // or a value) with a note of what was left out, so that what the log
    // shows reads as complete elements.
    static QString forLog(const QString& text, qsizetype limit);
    // "user:password" as the log shows it: "user:set" ("user:not set"
    // without a password).
    static QString credentials(const QString& userAndPassword);
};
