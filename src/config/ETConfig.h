#pragma once

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// Base of the preference groups kept in the platform settings store
// (organisation "Zelk Color", application "Kavel Vista Bureau"). The store is
// not kept open: each operation opens it, reads or writes, and closes it, and
// closing writes pending changes to disk. Keys are flat and shared by every
// preference group. Values are kept as text: a bool as "1"/"0", an int as its
// decimal text, a date as ISO 8601 text.
class ETConfig : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* OrganisationName = "Zelk Color";
    static constexpr const char* ApplicationName = "Kavel Vista Bureau";

    ETConfig();
    ~ETConfig() override;

    // Opens the store when it is not open.
    void openSettings();
    // Writes pending changes and closes the store when it is open.
    void closeSettings();
    bool isSettingsOpen() const { return m_settings != nullptr; }
    // The open settings object for parts that keep their own keys or key
    // groups in the store; null while the store is closed.
    QSettings* settings() const { return m_settings.get(); }

    // Reading; a missing key gives the default. Called with the store open.
    QString stringValue(const QString& key, const QString& defaultValue) const;
    bool boolValue(const QString& key, bool defaultValue) const;
    int intValue(const QString& key, int defaultValue) const;
    // The stored text read as an ISO 8601 date when it is not empty
    // (an invalid date when it is not ISO 8601); for an empty or missing
    // value the default, written first when storeDefault is true.
    QDate dateValue(const QString& key, const QDate& defaultValue, bool storeDefault);

    // Writing; called with the store open. A value this process did not
    // change (it equals the one it read) is not written over a value that
    // another copy of the program stored meanwhile: pressing "Ok" in one
    // copy's options keeps what was changed in the other.
    void setValue(const QString& key, const QString& value);
    void setValue(const QString& key, const char* value) { setValue(key, QString::fromUtf8(value)); }
    void setValue(const QString& key, const QByteArray& value);
    void setValue(const QString& key, bool value);
    void setValue(const QString& key, int value);

    bool contains(const QString& key) const;
    // Removes the key when the store is open; nothing when it is closed.
    void remove(const QString& key);
    // Opens the store, stores the int and closes the store.
    void saveValue(const QString& key, int value);

    // The program-start option for clearing stored settings: removes every
    // key of the store and the program's secrets.
    void clearSettings();

    // The text rules of the store: empty text, "0" and "false" in any case are
    // false, any other text is true; an int is the base-10 number of the text,
    // 0 when the text is not a number.
    static bool textToBool(const QString& text);
    static int textToInt(const QString& text);
    // A stored value as text. A hand-edited store may hold a list (an INI
    // value with commas): its items are joined with ",".
    static QString variantToText(const QVariant& value);

private:
    bool storeIsOpen(const char* operation) const;
    // What this process last read or wrote under the key, as stored text (a
    // missing key: the default it read in its place).
    static void remember(const QString& key, const QString& text);
    // Whether writing the text would only put back the value this process
    // read while another copy of the program (same store) has since stored
    // another one: the other copy's change is kept then.
    bool wouldUndoOtherCopy(const QString& key, const QString& text) const;
    static void forgetAll();

    std::unique_ptr<QSettings> m_settings;
};
