/*
 * Holds a list of font family names and shows each in its own typeface. loadFontFamilies lets the
 * font tester run, passes the installed families through offeredFamilies and hands the rest to the
 * base class, which stores them. The filter works only on that path: names given to the
 * constructor or to addFamily enter the list unchecked.
 */
#include "ETStringListModel.h"

#include "ETFontTesterLookup.h"

#include <QFont>
#include <QFontDatabase>

ETStringListModel::ETStringListModel(QObject* parent)
    : QStringListModel(parent)
{
}

ETStringListModel::ETStringListModel(const QStringList& strings, QObject* parent)
    : QStringListModel(strings, parent)
{
}

ETStringListModel::~ETStringListModel() = default;

const QStringList& ETStringListModel::excludedFamilies()
{
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const QStringList excluded {
        QStringLiteral("Script"),
        QStringLiteral("Roman"),
        QStringLiteral("Symbol"),
        QStringLiteral("Modern"),
        QStringLiteral("Fixedsys"),
        QStringLiteral("DejaVuSansCondensedOblique"),
        QStringLiteral("Fiolex Girls"),
        QStringLiteral("FineHand Standard"),
        QStringLiteral("Broadway BT"),
        QStringLiteral("System"),
        QStringLiteral("Garamont"),
        QStringLiteral("Typewriter"),
        QStringLiteral("Sans Bold"),
        QStringLiteral("Arial Black"),
        QStringLiteral("Hurry Up"),
        QStringLiteral("Brush Script MT"),
        QStringLiteral("Freestyle Script"),
        QStringLiteral("Officina Serif"),
        QStringLiteral("SnapITC"),
        QStringLiteral("Alien Encounters"),
        QStringLiteral("Andalus"),
        QStringLiteral("MetaBookLF"),
        QStringLiteral("PapyrusStandard"),
        QStringLiteral("FineHand"),
        QStringLiteral("Bauhaus93"),
        QStringLiteral("MS Serif"),
        QStringLiteral("LunaBar"),
        QStringLiteral("Copperplate"),
        QStringLiteral("DECODE"),
        QStringLiteral("Vladimir Script"),
        QStringLiteral("MisterEarl BT"),
        QStringLiteral("ATRotis"),
        QStringLiteral("vargasRegular"),
        QStringLiteral("LetterOMatic"),
        QStringLiteral("Dash Dot"),
        QStringLiteral("AvantGarde"),
        QStringLiteral("HyborianRegular"),
        QStringLiteral("KunstlerScriptRegular"),
        QStringLiteral("JokermanStandard"),
        QStringLiteral("BankGothicMdBMedium"),
        QStringLiteral("FuturaXBlkBTExtraBlack"),
        QStringLiteral("Magenheim"),
        QStringLiteral("Edwardian Script ITC"),
        QStringLiteral("Bookshelf Symbol 7"),
        QStringLiteral("HurryUp"),
        QStringLiteral("ARBERKLEY"),
        QStringLiteral("OPENCLASSIC"),
    };
    return excluded;
}

QStringList ETStringListModel::offeredFamilies(const QStringList& installed)
{
    const QStringList& excluded = excludedFamilies();
    ETFontTesterLookup* tester = ETFontTesterLookup::instance();
    QStringList offered;
    for (const QString& family : installed) {
        // Whole names are compared: "Symbol" is dropped, while a longer name that merely begins
        // with it goes on to the tester. The name check comes first, so an excluded family is
        // never made into a QFont or tested.
        if (!excluded.contains(family, Qt::CaseSensitive) && tester->isGoodFont(QFont(family)))
            offered << family;
    }
    return offered;
}

void ETStringListModel::loadFontFamilies()
{
    // The tester has to run before the filter, which asks it for a verdict on each family.
    // setStringList then resets the model, so indexes and selections held by views are lost.
    ETFontTesterLookup::instance()->testFontFamilies();
    setStringList(offeredFamilies(QFontDatabase::families()));
}

QVariant ETStringListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Reads the name through the base class, so this override is not entered again.
    if (role == Qt::FontRole)
        return QFont(QStringListModel::data(index, Qt::DisplayRole).toString());
    return QStringListModel::data(index, role);
}

QModelIndex ETStringListModel::indexOfFamily(const QString& name) const
{
    // The search starts at row 0 and stops at the first hit, so of several equal names the topmost
    // is returned. In an empty list the start index is invalid and nothing is found.
    const QModelIndexList found =
        match(index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchWrap);
    return found.isEmpty() ? QModelIndex() : found.first();
}

void ETStringListModel::addFamily(int position, const QString& name)
{
    QStringList families = stringList();
    // The position is a switch and not a row: 0, 2 and -1 all append. Duplicates are not looked
    // for, so a name already in the list is then there twice.
    if (position == 1)
        families.prepend(name);
    else
        families.append(name);
    setStringList(families);
}
