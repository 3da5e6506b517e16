#include "ETNetworkingRedaction.h"

#include <QRegularExpression>

namespace {

// The names whose values never reach the log (the online services sign
// their requests with the program's key, a token and a signature; the
// photo service's special key stands in for the user's password).
const char kRedactionNames[] = R"((?:pwd|sec_answer|ocsid|remote_session_id|ticket_id|TID|sub_session_id|auth_token|api_key|api_sig|api_signature|key|debit_[\w-]*|cc_[\w-]*))";

QString redactionMark(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("not set") : QStringLiteral("set");
}

template <typename Replace>
QString redactionReplaceAll(const QString& text, const QRegularExpression& pattern, Replace replace)
{
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(last, match.capturedStart() - last);
        result += replace(match);
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

} // namespace

QString ETNetworkingRedaction::redact(const QString& text)
{
    const QString names = QString::fromLatin1(kRedactionNames);
    // <name ...>value</name> and <name/>.
    static const QRegularExpression element(QStringLiteral(R"(<(%1)(\s[^<>]*)?>([^<]*)</\1\s*>)").arg(names));
    static const QRegularExpression emptyElement(QStringLiteral(R"(<(%1)(\s[^<>]*)?/>)").arg(names));
    // name="value" or name='value' (attributes).
    static const QRegularExpression attribute(QStringLiteral(R"((?<![\w-])(%1)(\s*=\s*)(["'])(.*?)\3)").arg(names));
    // name=value in a query, a form or a plain list.
    static const QRegularExpression pair(QStringLiteral(R"((?<![\w-])(%1)=(?!["'])([^&\s<>"';]*))").arg(names));
    // scheme://user:password@host
    static const QRegularExpression userInfo(QStringLiteral(R"(([a-zA-Z][a-zA-Z0-9+.-]*://[^:/@\s]*):([^@/\s]*)@)"));

    QString result = redactionReplaceAll(text, element, [](const QRegularExpressionMatch& m) {
        return QStringLiteral("<%1%2>%3</%1>").arg(m.captured(1), m.captured(2), redactionMark(m.captured(3)));
    });
    result = redactionReplaceAll(result, emptyElement, [](const QRegularExpressionMatch& m) {
        return QStringLiteral("<%1>not set</%1>").arg(m.captured(1));
    });
    result = redactionReplaceAll(result, attribute, [](const QRegularExpressionMatch& m) {
        return m.captured(1) + m.captured(2) + m.captured(3) + redactionMark(m.captured(4)) + m.captured(3);
    });
    result = redactionReplaceAll(result, pair, [](const QRegularExpressionMatch& m) {
        return m.captured(1) + QLatin1Char('=') + redactionMark(m.captured(2));
    });
    result = redactionReplaceAll(result, userInfo, [](const QRegularExpressionMatch& m) {
        return m.captured(1) + QLatin1Char(':') + redactionMark(m.captured(2)) + QLatin1Char('@');
    });
    return result;
}

QString ETNetworkingRedaction::credentials(const QString& userAndPassword)
{
    const qsizetype colon = userAndPassword.indexOf(QLatin1Char(':'));
    const QString user = colon < 0 ? userAndPassword : userAndPassword.left(colon);
    const QString password = colon < 0 ? QString() : userAndPassword.mid(colon + 1);
    return user + QLatin1Char(':') + redactionMark(password);
}

QString ETNetworkingRedaction::forLog(const QString& text, qsizetype limit)
{
    const QString redacted = redact(text);
    if (limit <= 0 || redacted.size() <= limit)
        return redacted;
    const qsizetype tagEnd = redacted.lastIndexOf(QLatin1Char('>'), limit - 1);
    // Without a tag within the limit (no XML) the cut falls at the limit.
    const qsizetype kept = tagEnd >= 0 ? tagEnd + 1 : limit;
    return redacted.left(kept)
        + QStringLiteral(" [gekürzt: %1 von %2 Zeichen im Protokoll]").arg(kept).arg(redacted.size());
}
