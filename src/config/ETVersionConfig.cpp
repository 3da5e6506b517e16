/*
 * Answers version, build and distribution questions from one shared configuration that is read on
 * first use. An override held in memory is looked at before the file, and the numeric form and the
 * folder name both go through version(), so they follow the override too. Build and distribution
 * values come from the loaded file alone.
 */
#include "ETVersionConfig.h"

#include <QStringList>

ETVersionConfig* ETVersionConfig::instance()
{
    // Never deleted, so the pointer stays valid until the process ends.
    static ETVersionConfig* config = new ETVersionConfig();
    return config;
}

ETVersionConfig::ETVersionConfig()
    : ETXMLConfig(QStringLiteral("version.xml"), true)
{
}

void ETVersionConfig::setVersion(const QString& version)
{
    m_versionOverride = version;
}

QString ETVersionConfig::version() const
{
    if (!m_versionOverride.isEmpty())
        return m_versionOverride;
    return getAttribute(QStringLiteral("version"), QStringLiteral("number"), QStringLiteral("1.0.0"));
}

int ETVersionConfig::versionAsNumber() const
{
    // 32-bit arithmetic as stored in project and cart files; computed
    // unsigned so that an absurdly long version wraps instead of overflowing.
    quint32 value = 0;
    const QStringList parts = version().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (const QString& part : parts)
        value = value * 1000u + static_cast<quint32>(part.toInt(nullptr, 10));
    return static_cast<int>(value);
}

QString ETVersionConfig::versionDirectoryName() const
{
    QStringList parts = version().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // A part 7 becomes 007 and then 07, an empty part becomes 00, and 123 stays as it is.
    for (QString& part : parts) {
        if (part.size() < 3)
            part = (QStringLiteral("00") + part).right(2);
    }
    return parts.join(QLatin1Char('.'));
}

QDateTime ETVersionConfig::buildDate() const
{
    const QString text = getAttribute(QStringLiteral("build"), QStringLiteral("date"));
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    return QDateTime::fromString(text, Qt::ISODate);
}

QString ETVersionConfig::buildDateString() const
{
    return buildDate().toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString ETVersionConfig::distributionChannel() const
{
    return getAttribute(QStringLiteral("distribution"), QStringLiteral("channel"), QStringLiteral("default"));
}

QString ETVersionConfig::softwareSource() const
{
    return getAttribute(QStringLiteral("distribution"), QStringLiteral("softwaresource"), QStringLiteral("DL"));
}
