/*
 * Keeps preferences as text in a QSettings store and stops one running copy of the program from
 * undoing what another stored meanwhile. Reads record the text they saw in a process-wide table,
 * and setValue() for text checks that table before it writes. The table is shared by all
 * preference objects under a mutex; the QSettings object belongs to one ETConfig and has no lock.
 * Callers open the store, read or write, then close it: with the store closed a read gives the
 * default and setValue() only logs a warning.
 */
#include "ETConfig.h"

#include "ETSecretStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <mutex>

namespace {

// The store's keys are shared by every preference group: one record of what
// this process read or wrote, for all of them.
struct KnownValues
{
    std::mutex mutex;
    QHash<QString, QString> texts;
};

KnownValues& knownValues()
{
    static KnownValues known;
    return known;
}

} // namespace

ETConfig::ETConfig()
    : QObject(nullptr)
{
    // The store is named after the program; without a program name there is
    // no way to find it.
    const QStringList arguments = QCoreApplication::arguments();
    // arguments() is empty without a QCoreApplication, so one must exist before a preference
    // object is built; qFatal() ends the process.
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
    // sync() writes the pending changes, so status() has to be asked after it to tell of a failed
    // write.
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
    // toString() gives empty text for a list of several items. An INI value 1,1,8 arrives as three
    // items and becomes "1,1,8" again.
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
    // A number beyond the int range fails too: "3000000000" gives 0.
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

void ETConfig::remember(const QString& key, const QString& text)
{
    KnownValues& known = knownValues();
    std::scoped_lock lock(known.mutex);
    known.texts.insert(key, text);
}

void ETConfig::forgetAll()
{
    KnownValues& known = knownValues();
    std::scoped_lock lock(known.mutex);
    known.texts.clear();
}

// Example: this process read "5", then another copy stored "7". Saving "5" gives true and the 7
// stays; saving "6" differs from the record, gives false and is written. A key without a record is
// written too.
bool ETConfig::wouldUndoOtherCopy(const QString& key, const QString& text) const
{
    QString read;
    {
        KnownValues& known = knownValues();
        std::scoped_lock lock(known.mutex);
        const auto it = known.texts.constFind(key);
        if (it == known.texts.constEnd())
            return false;
        read = it.value();
    }
    // A key removed meanwhile is written again: only a value stored by
    // someone else is kept.
    if (text != read || !m_settings->contains(key))
        return false;
    return variantToText(m_settings->value(key)) != read;
}

QString ETConfig::stringValue(const QString& key, const QString& defaultValue) const
{
    if (!storeIsOpen("stringValue"))
        return defaultValue;
    const QString text = m_settings->contains(key) ? variantToText(m_settings->value(key)) : defaultValue;
    // A default is recorded as well, so saving it unchanged does not replace a value another copy
    // has stored by then.
    remember(key, text);
    return text;
}

bool ETConfig::boolValue(const QString& key, bool defaultValue) const
{
    return textToBool(stringValue(key, QLatin1String(defaultValue ? "1" : "0")));
}

int ETConfig::intValue(const QString& key, int defaultValue) const
{
    if (!storeIsOpen("intValue"))
        return defaultValue;
    // stringValue() below would record empty text for a missing key. With a default of 5 the
    // record has to be "5" to match the text setValue() makes of an unchanged 5.
    if (!m_settings->contains(key)) {
        remember(key, QString::number(defaultValue));
        return defaultValue;
    }
    return textToInt(stringValue(key, QString()));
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
    // A dropped write leaves the record as it was, so saving the same text again is dropped again.
    if (!storeIsOpen("setValue") || wouldUndoOtherCopy(key, value))
        return;
    m_settings->setValue(key, value);
    remember(key, value);
}

void ETConfig::setValue(const QString& key, const QByteArray& value)
{
    if (!storeIsOpen("setValue"))
        return;
    // Bytes are written without the check for another copy. The record is read back so that it has
    // the form stringValue() would see.
    m_settings->setValue(key, value);
    remember(key, variantToText(m_settings->value(key)));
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
    if (!m_settings)
        return;
    m_settings->remove(key);
    KnownValues& known = knownValues();
    std::scoped_lock lock(known.mutex);
    known.texts.remove(key);
}

void ETConfig::saveValue(const QString& key, int value)
{
    openSettings();
    setValue(key, value);
    closeSettings();
}

void ETConfig::clearSettings()
{
    // Members already loaded keep their values, so a later save() of a group writes them back.
    const bool wasOpen = isSettingsOpen();
    openSettings();
    m_settings->clear();
    forgetAll();
    if (!wasOpen)
        closeSettings();
    ETSecretStore::instance()->removeProgramSecrets();
}
