// Translation between the words of the program's files and the values of one
// enumeration or flag set.
#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <type_traits>
#include <utility>

namespace ETEnumTableDetail {

// Splits a word list at every comma and the white space after it. Empty
// items stay (an empty text is one empty item) and nothing else is trimmed.
inline QStringList splitList(const QString& text)
{
    // Compiled once so that concurrent readers never compile it lazily.
    static const QRegularExpression separator = [] {
        QRegularExpression expression(QStringLiteral(",\\s*"));
        expression.optimize();
        return expression;
    }();
    return text.split(separator, Qt::KeepEmptyParts);
}

} // namespace ETEnumTableDetail

// Rows of (word, value) in a fixed order. Words are stored upper-cased and
// looked up without regard to case; value-to-word answers the first row of a
// value in the table's order. A word without a row gives the default value,
// a value without a row the default name.
//
// T is an int, an enumeration over int, or a QFlags type over such an
// enumeration. A table is filled once and only read afterwards; the read
// operations may run on several threads at once.
template <typename T>
class ETEnumTable
{
    static_assert(sizeof(T) == sizeof(int), "enumeration tables hold 4-byte values");

public:
    ETEnumTable() = default;

    // Adds a row; a word that is already there keeps its row and its place
    // and takes the new value.
    void add(const QString& name, T value)
    {
        const QString key = name.toUpper();
        const auto found = myIndex.constFind(key);
        if (found != myIndex.constEnd()) {
            myRows[found.value()].second = value;
            return;
        }
        myIndex.insert(key, myRows.size());
        myRows.append({key, value});
    }

    // The word for values without a row (kept as given) and the value for
    // words without a row; a later call replaces both.
    void setDefault(const QString& name, T value)
    {
        myDefaultName = name;
        myDefaultValue = value;
    }

    T fromString(const QString& name) const
    {
        const auto found = myIndex.constFind(name.toUpper());
        return found != myIndex.constEnd() ? myRows.at(found.value()).second : myDefaultValue;
    }

    QString toString(T value) const
    {
        const int wanted = toInt(value);
        for (const auto& row : myRows) {
            if (toInt(row.second) == wanted)
                return row.first;
        }
        return myDefaultName;
    }

    // Union of the values of a comma-separated word list; every item without
    // a row, the empty ones included, adds the default value.
    T flagsFromString(const QString& text) const
    {
        int result = 0;
        for (const QString& item : ETEnumTableDetail::splitList(text))
            result |= toInt(fromString(item));
        return fromInt(result);
    }

    // The value of every item of a comma-separated word list, in text order.
    QList<T> listFromString(const QString& text) const
    {
        QList<T> result;
        const QStringList items = ETEnumTableDetail::splitList(text);
        result.reserve(items.size());
        for (const QString& item : items)
            result.append(fromString(item));
        return result;
    }

    // The words of the single-bit rows whose bit is set, in the table's order,
    // each bit once, joined by ","; rows with several bits never appear, and
    // nothing set gives the empty text.
    QString flagsToString(T flags) const
    {
        const quint32 set = static_cast<quint32>(toInt(flags));
        quint32 taken = 0;
        QStringList names;
        for (const auto& row : myRows) {
            const quint32 bit = static_cast<quint32>(toInt(row.second));
            if (bit == 0 || (bit & (bit - 1)) != 0 || (set & bit) == 0 || (taken & bit) != 0)
                continue;
            taken |= bit;
            names.append(row.first);
        }
        return names.join(QLatin1Char(','));
    }

private:
    static int toInt(T value)
    {
        if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
            return static_cast<int>(value);
        else
            return static_cast<int>(value.toInt());
    }

    static T fromInt(int value)
    {
        if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
            return static_cast<T>(value);
        else
            return T::fromInt(value);
    }

    // Rows in the table's order, and the row index of every stored word.
    QList<std::pair<QString, T>> myRows;
    QHash<QString, qsizetype> myIndex;
    QString myDefaultName;
    T myDefaultValue {};
};
