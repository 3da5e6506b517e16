/*
 * Keeps one program-wide list of stores and, apart from it, the list text of the chosen one. The
 * selected... functions look that text up in the current list at each call, so no pointer to a
 * store outlives a new search. After the list is replaced, the choice resolves again as soon as a
 * store with the same list text is in it; until then the results are empty or 0.
 */
#include "ETStore.h"

namespace {

QString& storeSelectedText()
{
    static QString text;
    return text;
}

} // namespace

ETStore::ETStore(int id, const QString& name, const QString& street, const QString& zip, const QString& city)
    : QObject(nullptr)
    , m_id(id)
    , m_name(name)
    , m_street(street)
    , m_zip(zip)
    , m_city(city)
{
}

ETStore::~ETStore() = default;

QString ETStore::listText() const
{
    // The separators stay when a part is empty: without a name the text reads "<zip> <city>, ,
    // <street>".
    return (m_zip + QLatin1Char(' ') + m_city + QStringLiteral(", ") + m_name + QStringLiteral(", ") + m_street)
        .simplified();
}

QString ETStore::htmlText() const
{
    const QString line = QStringLiteral("<br>");
    return m_name.toHtmlEscaped() + line + m_street.toHtmlEscaped() + line + m_zip.toHtmlEscaped()
        + QLatin1Char(' ') + m_city.toHtmlEscaped() + line;
}

QStringList ETStore::addressLines() const
{
    QStringList lines{m_name.trimmed(), m_street.trimmed(), (m_zip + QLatin1Char(' ') + m_city).trimmed()};
    // An empty string equals QString(), so a store without a street gives two lines. Trimming
    // comes first, since an empty zip and city still leave the blank between them.
    lines.removeAll(QString());
    return lines;
}

bool ETStore::matches(const QString& text) const
{
    return listText() == text;
}

QList<ETStore*>& ETStore::stores()
{
    // Never destroyed: the stores live as long as the program.
    static auto* list = new QList<ETStore*>;
    return *list;
}

void ETStore::clearStores()
{
    // The list is emptied before the deletion starts, so code reached from a store's destruction
    // finds no dying store in it. The selected text is left as it was.
    QList<ETStore*> old;
    old.swap(stores());
    qDeleteAll(old);
}

void ETStore::appendStore(ETStore* store)
{
    if (store)
        stores().append(store);
}

ETStore* ETStore::storeById(const QList<ETStore*>& list, int id)
{
    for (ETStore* store : list) {
        if (store->id() == id)
            return store;
    }
    return nullptr;
}

ETStore* ETStore::storeByText(const QList<ETStore*>& list, const QString& text)
{
    // Stores with the same list text cannot be told apart; the first in list order wins.
    for (ETStore* store : list) {
        if (store->matches(text))
            return store;
    }
    return nullptr;
}

int ETStore::idOfText(const QList<ETStore*>& list, const QString& text)
{
    const ETStore* store = storeByText(list, text);
    return store ? store->id() : 0;
}

QStringList ETStore::listTexts(const QList<ETStore*>& list)
{
    QStringList texts;
    for (const ETStore* store : list)
        texts << store->listText();
    return texts;
}

void ETStore::setSelectedText(const QString& text)
{
    storeSelectedText() = text;
}

QString ETStore::selectedText()
{
    return storeSelectedText();
}

QString ETStore::selectedHtml()
{
    const ETStore* store = storeByText(stores(), selectedText());
    return store ? store->htmlText() : QString();
}

QStringList ETStore::selectedAddressLines()
{
    const ETStore* store = storeByText(stores(), selectedText());
    return store ? store->addressLines() : QStringList();
}

int ETStore::selectedId()
{
    return idOfText(stores(), selectedText());
}

void ETStore::selectFirst()
{
    if (!stores().isEmpty())
        setSelectedText(stores().first()->listText());
}
