#include "ETNetworkingError.h"

ETNetworkingError::ETNetworkingError(int code)
    : m_code(code)
{
}

void ETNetworkingError::raise(int code, const QString& detail)
{
    m_code = code;
    m_detail = detail;
    qWarning("ETNetworkingError::raise(%d) %s", code, detail.toLatin1().constData());
}

void ETNetworkingError::clear()
{
    m_code = 0;
    m_detail.clear();
}
