#include "ETConfig.h"

#include "ETSecretStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

ETConfig::ETConfig()
    : QObject(nullptr)
{
    // The store is named after the program; without a program name there is
    // no way to find it.
    const QStringList arguments = QCoreApplication::arguments();
    const QString programName = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).baseName();
    if (programName.isEmpty())
        qFatal("programname unknown, cannot access registry");
}

ETConfig::~ETConfig()
{
    closeSettings();
}

void ETConfig::openSettings()
{
    if (m_settings)
        return;
    m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromLatin1(OrganisationName),
                                             QString::fromLatin1(ApplicationName));
}

void ETConfig::closeSettings()
{
    if (!m_settings)
        return;
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qWarning("ETConfig::closeSettings() the settings store could not be written");
    m_settings.reset();
}

bool ETConfig::storeIsOpen(const char* operation) const
{
    if (m_settings)
        return true;
    qWarning("ETConfig::%s() called while the settings store is closed", operation);
    return false;
}

QString ETConfig::variantToText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool ETConfig::textToBool(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return false;
    return text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

int ETConfig::textToInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString ETConfig::stringValue(const QString& key, const QString& defaultValue) const
{
    if (!storeIsOpen("stringValue") || !m_settings->contains(key))
        return defaultValue;
    return variantToText(m_settings->value(key));
}

bool ETConfig::boolValue(const QString& key, bool defaultValue) const
{
    if (!storeIsOpen("boolValue") || !m_settings->contains(key))
        return defaultValue;
    return textToBool(variantToText(m_settings->value(key)));
}

int ETConfig::intValue(const QString& key, int defaultValue) const
{
    if (!storeIsOpen("intValue") || !m_settings->contains(key))
        return defaultValue;
    return textToInt(variantToText(m_settings->value(key)));
}

QDate ETConfig::dateValue(const QString& key, const QDate& defaultValue, bool storeDefault)
{
    const QString text = stringValue(key, QString());
    if (!text.isEmpty())
        return QDate::fromString(text, Qt::ISODate);
    if (storeDefault)
        setValue(key, defaultValue.toString(Qt::ISODate));
    return defaultValue;
}

void ETConfig::setValue(const QString& key, const QString& value)
{
    if (storeIsOpen("setValue"))
        m_settings->setValue(key, value);
}

void ETConfig::setValue(const QString& key, const QByteArray& value)
{
    if (storeIsOpen("setValue"))
        m_settings->setValue(key, value);
}

void ETConfig::setValue(const QString& key, bool value)
{
    setValue(key, QStringLiteral("%1").arg(value ? 1 : 0));
}

void ETConfig::setValue(const QString& key, int value)
{
    setValue(key, QStringLiteral("%1").arg(value));
}

bool ETConfig::contains(const QString& key) const
{
    return storeIsOpen("contains") && m_settings->contains(key);
}

void ETConfig::remove(const QString& key)
{
    if (m_settings)
        m_settings->remove(key);
}

void ETConfig::saveValue(const QString& key, int value)
{
    openSettings();
    setValue(key, value);
    closeSettings();
}

void ETConfig::clearSettings()
{
    const bool wasOpen = isSettingsOpen();
    openSettings();
    m_settings->clear();
    if (!wasOpen)
        closeSettings();
    ETSecretStore::instance()->removeProgramSecrets();
}
