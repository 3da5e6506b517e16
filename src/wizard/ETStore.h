#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// A pick-up store ("Filiale") of the lab's location list, and the program's
// one store list with the store chosen in the order wizard. A store search
// replaces the list's content; the chosen store is held as its list text
// (what the wizard's list shows), from which the order declaration takes
// the store's id and the confirmation its address. GUI thread only.
class ETStore : public QObject
{
    Q_OBJECT

public:
    ETStore(int id, const QString& name, const QString& street, const QString& zip, const QString& city);
    ~ETStore() override;

    int id() const { return m_id; }
    QString name() const { return m_name; }
    QString street() const { return m_street; }
    QString zip() const { return m_zip; }
    QString city() const { return m_city; }

    // "<zip> <city>, <name>, <street>" with runs of white space made one
    // blank and none at either end: the text the wizard's list shows.
    QString listText() const;
    // Name, street, zip and city as rich text, one "<br>"-ended line each;
    // the lab's texts are escaped, so they show as text.
    QString htmlText() const;
    // Name, street, "<zip> <city>" as plain lines; empty lines left out.
    QStringList addressLines() const;
    // Whether the list text equals the text.
    bool matches(const QString& text) const;

    // The program's store list, created empty on first use; the stores
    // belong to it.
    static QList<ETStore*>& stores();
    // The same list under its older name.
    static QList<ETStore*>& storeList() { return stores(); }
    // Deletes the stores of the list and empties it.
    static void clearStores();
    // Appends a store; the list takes it.
    static void appendStore(ETStore* store);

    // Lookups in a list; null (0) when no store fits.
    static ETStore* storeById(const QList<ETStore*>& list, int id);
    static ETStore* storeByText(const QList<ETStore*>& list, const QString& text);
    static int idOfText(const QList<ETStore*>& list, const QString& text);
    static QStringList listTexts(const QList<ETStore*>& list);

    // The list text of the store chosen for pick-up; empty at first.
    static void setSelectedText(const QString& text);
    static QString selectedText();
    // The chosen store of the program's list: its rich text, its address
    // lines and its id; empty (0) when none is chosen or the list lacks it.
    static QString selectedHtml();
    static QStringList selectedAddressLines();
    static int selectedId();
    // The first store of the program's list becomes the chosen one; nothing
    // happens when the list is empty.
    static void selectFirst();

private:
    int m_id;
    QString m_name;
    QString m_street;
    QString m_zip;
    QString m_city;
};
