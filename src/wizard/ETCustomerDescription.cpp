/*
 * Answers questions about customer fields from one constant table. The key lists walk that table
 * directly and so keep its order, while group, label, protocol name, sizes and pattern go through
 * a hash built from it on the first look-up. The hash entries point back into the table and add
 * the compiled pattern. Neither changes afterwards, and a key without a record gets the closing
 * record's values instead of an error.
 */
#include "ETCustomerDescription.h"

#include <QHash>

#include <iterator>

namespace {

// Records are filled by position, so these members must keep the order of the table's rows.
// Swapping width and maxLength, for instance, would still compile and silently exchange the two
// sizes.
struct ETCustomerField
{
    // Null in the closing record alone, where the loops over the table stop or skip.
    const char* key;
    int group;
    const char* label;
    int width;
    int maxLength;
    const char* pattern;
    // Not unique, so it cannot be turned back into a key: zip and shipzip both carry "zip".
    const char* protocolName;
};

// The table in its order; the last record (without key) answers for every
// key the table lacks. The shipping fields carry the billing fields'
// protocol names: they are written as attributes of an element of their own.
const ETCustomerField kCustomerFields[] = {
    {"email", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "E-Mail-Adresse"), 20, 129, nullptr, "email"},
    {"password", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Passwort"), 20, 32, nullptr, "password"},
    {"passwordCheck", 0, QT_TRANSLATE_NOOP("ETCustomerDescription", "Passwort bestätigen"), 20, 32, nullptr, ""},
    {"securityQ", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Sicherheits-Frage"), 20, 256, nullptr, "sec_question"},
    {"securityA", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Geheime Antwort"), 20, 256, nullptr, "sec_answer"},
    {"salutation", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Anrede"), 20, 20, nullptr, "salutation"},
    {"title", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Titel"), 20, 20, nullptr, "title"},
    {"firstname", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Vorname"), 20, 25, nullptr, "firstname"},
    {"lastname", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Name"), 20, 25, nullptr, "lastname"},
    {"street", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Straße, Hausnummer"), 20, 38, nullptr, "street"},
    {"zip", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Postleitzahl"), 20, 10, nullptr, "zip"},
    {"city", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Ort"), 20, 25, nullptr, "city"},
    {"city_part", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Adresszusatz"), 20, 38, nullptr, "city_part"},
    {"country", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Land"), 20, 20, nullptr, "country"},
    {"phone", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Telefon"), 20, 20, "[0-9 \\+\\-()/]*", "phone"},
    {"cellularphone", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Mobil"), 20, 20, "[0-9 \\+\\-()/]*",
     "cellularphone"},
    {"fax", 0, QT_TRANSLATE_NOOP("ETCustomerDescription", "Fax"), 20, 20, "[0-9 \\+\\-()/]*", "fax"},
    {"company_name", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Firma"), 20, 38, nullptr, "company_name"},
    {"state_province", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Bundesland"), 20, 40, nullptr,
     "state_province"},
    {"pseudo_coupon", 4, QT_TRANSLATE_NOOP("ETCustomerDescription", "Gutscheincode"), 20, 40, nullptr, "couponcode"},
    {"account", 3, QT_TRANSLATE_NOOP("ETCustomerDescription", "Kontonummer"), 10, 10, "\\d{5,10}",
     "debit_account_number"},
    {"bankleitzahl", 3, QT_TRANSLATE_NOOP("ETCustomerDescription", "Bankleitzahl"), 8, 8, "\\d{8}", "debit_bankcode"},
    {"bankname", 3, QT_TRANSLATE_NOOP("ETCustomerDescription", "Name der Bank"), 27, 27, nullptr, "debit_bankname"},
    {"accountowner", 3, QT_TRANSLATE_NOOP("ETCustomerDescription", "Kontoinhaber"), 27, 27, nullptr, "debit_holder"},
    {"cardtype", 2, QT_TRANSLATE_NOOP("ETCustomerDescription", "Kartentyp"), 0, 0, nullptr, "cc_brand"},
    {"cardnumber", 2, QT_TRANSLATE_NOOP("ETCustomerDescription", "Kartennummer"), 16, 16, "\\d{15,16}", "cc_number"},
    {"validuntil", 2, QT_TRANSLATE_NOOP("ETCustomerDescription", "Gültig bis"), 0, 0, nullptr,
     "cc_valid_month/cc_valid_year"},
    {"cardowner", 2, QT_TRANSLATE_NOOP("ETCustomerDescription", "Karteninhaber"), 20, 40, nullptr, "cc_holder"},
    {"cardvalidationcode", 2, QT_TRANSLATE_NOOP("ETCustomerDescription", "Kartenprüfnummer CVV / CVC"), 4, 4,
     "\\d{3,4}", "cc_validation_code"},
    {"cardissuernumber", 2,
     QT_TRANSLATE_NOOP("ETCustomerDescription", "Herausgeber (1-2 Ziffern, nur bei bestimmten Karten)"), 4, 4,
     "\\d{1,2}", "cc_issuer_number"},
    {"favorite_loc_id", 4, QT_TRANSLATE_NOOP("ETCustomerDescription", "Lieblingsfiliale"), 10, 10, nullptr,
     "favorite_loc_id"},
    {"accept_news_letter", 1,
     QT_TRANSLATE_NOOP("ETCustomerDescription",
                       "Ich möchte Infos über aktuelle Produkte und Dienstleistungen aus dem Fotobereich erhalten"),
     0, 0, nullptr, "accept_news_letter"},
    {"contact_email", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Kontakt-Email"), 20, 129, nullptr,
     "contact_email"},
    // The lab spells this one "oft_method".
    {"otf_method", 4, QT_TRANSLATE_NOOP("ETCustomerDescription", "Offline Zahlmethode"), 0, 0, nullptr, "oft_method"},
    {"shipsalutation", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Anrede"), 20, 20, nullptr, "salutation"},
    {"shiptitle", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Titel"), 20, 20, nullptr, "title"},
    {"shipfirstname", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Vorname"), 20, 25, nullptr, "firstname"},
    {"shiplastname", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Name"), 20, 25, nullptr, "lastname"},
    {"shipstreet", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Straße, Hausnummer"), 20, 80, nullptr, "street"},
    {"shipzip", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Postleitzahl"), 20, 10, nullptr, "zip"},
    {"shipcity", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Ort"), 20, 25, nullptr, "city"},
    {"shipcity_part", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Adresszusatz"), 20, 40, nullptr, "city_part"},
    {"shipcountry", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Land"), 20, 20, nullptr, "country"},
    {"shipcompany_name", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Firma"), 20, 60, nullptr, "company_name"},
    {"shipstate_province", 5, QT_TRANSLATE_NOOP("ETCustomerDescription", "Bundesland"), 20, 40, nullptr,
     "state_province"},
    {"loyalty_id", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Kundennummer"), 40, 40, nullptr, "loyalty_id"},
    {"loyalty_type", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Partnerprogramm"), 10, 10, nullptr,
     "loyalty_type"},
    {"locr_enable", 1, QT_TRANSLATE_NOOP("ETCustomerDescription", "Bilder zu locr hochladen"), 40, 40, nullptr,
     "locr_enable"},
    {nullptr, 0, "", 20, 40, nullptr, "sentinel"},
};

// A field with its pattern compiled once, to match whole values.
struct ETCustomerFieldEntry
{
    const ETCustomerField* field = nullptr;
    QRegularExpression pattern;
    // Marks a missing pattern, because a default-constructed QRegularExpression is itself valid
    // and would not show the difference.
    bool hasPattern = false;
};

// The look-up by key, built on first use (thread-safe) and never changed.
struct ETCustomerFieldTable
{
    QHash<QString, ETCustomerFieldEntry> byKey;
    // Kept outside byKey because its record has no key to file it under.
    ETCustomerFieldEntry end;

    ETCustomerFieldTable()
    {
        // Relies on the record without key being last: anywhere else, an ordinary field would
        // become the fallback and the loop below would miss the rows after the break.
        end.field = &kCustomerFields[std::size(kCustomerFields) - 1];
        for (const ETCustomerField& field : kCustomerFields) {
            if (!field.key)
                break;
            ETCustomerFieldEntry entry;
            entry.field = &field;
            if (field.pattern) {
                // Anchoring makes the match cover the whole value: bankleitzahl's \d{8} accepts
                // 12345678 but not 123456789, in which the bare pattern would find eight digits.
                entry.pattern = QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(field.pattern)));
                entry.hasPattern = true;
            }
            // Keys must stay distinct: a repeated one would replace the earlier entry here while
            // keysOfGroup() still listed both.
            byKey.insert(QString::fromUtf8(field.key), entry);
        }
    }

    static const ETCustomerFieldTable& instance()
    {
        // Being local to the function, the table exists before its first use whatever the start-up
        // order; the rows it reads are constants. Threads arriving during construction wait for it
        // to finish.
        static const ETCustomerFieldTable table;
        return table;
    }

    // Does no case folding: maxLength("zip") gives 10, but "Zip" misses and gives the closing
    // record's 40. The returned reference stays good because the hash is not altered after
    // construction.
    static const ETCustomerFieldEntry& entry(const QString& key)
    {
        const ETCustomerFieldTable& table = instance();
        const auto found = table.byKey.constFind(key);
        return found == table.byKey.cend() ? table.end : found.value();
    }
};

} // namespace

// Scans the whole table, since the rows of a group need not be adjacent: OrderOptions collects
// pseudo_coupon, favorite_loc_id and otf_method from three places. A number no row carries gives
// an empty list.
QStringList ETCustomerDescription::keysOfGroup(int group)
{
    QStringList keys;
    for (const ETCustomerField& field : kCustomerFields) {
        // The key test matters for group 0, which the closing record carries too: without it,
        // FormOnly would return a null string after passwordCheck and fax.
        if (field.key && field.group == group)
            keys << QString::fromUtf8(field.key);
    }
    return keys;
}

QStringList ETCustomerDescription::allKeys()
{
    QStringList keys;
    // FormOnly is left out, so passwordCheck and fax do not appear. A group added to the enum
    // stays out until it is named here.
    for (int group : {Account, BankAccount, CreditCard, Shipping, OrderOptions})
        keys << keysOfGroup(group);
    return keys;
}

QStringList ETCustomerDescription::accountFieldKeys()
{
    return keysOfGroup(Account);
}

// A result of 0 is ambiguous: fax gives it, and so does an unknown key.
int ETCustomerDescription::group(const QString& key)
{
    return ETCustomerFieldTable::entry(key).field->group;
}

QString ETCustomerDescription::label(const QString& key)
{
    const char* label = ETCustomerFieldTable::entry(key).field->label;
    // Translated at each call, so a language change shows at the next one. The context in the
    // table's QT_TRANSLATE_NOOP marks must equal this class's, or tr() would not find the
    // translation.
    return *label ? tr(label) : QString();
}

QString ETCustomerDescription::protocolName(const QString& key)
{
    // For validuntil this is two names joined by a slash, passed on unsplit, so the result cannot
    // always serve as one element name.
    return QString::fromUtf8(ETCustomerFieldTable::entry(key).field->protocolName);
}

int ETCustomerDescription::width(const QString& key)
{
    return ETCustomerFieldTable::entry(key).field->width;
}

int ETCustomerDescription::maxLength(const QString& key)
{
    return ETCustomerFieldTable::entry(key).field->maxLength;
}

std::unique_ptr<QRegularExpression> ETCustomerDescription::regExp(const QString& key)
{
    const ETCustomerFieldEntry& entry = ETCustomerFieldTable::entry(key);
    if (!entry.hasPattern)
        return nullptr;
    // The caller owns the copy and may change it without touching the shared entry.
    return std::make_unique<QRegularExpression>(entry.pattern);
}
