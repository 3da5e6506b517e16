/*
 * Picks tips from fixed tables and shows them one at a time as rich text. The tables are filled
 * first, then a counter for each table is read from the settings; a counter holds the index of the
 * next tip, so fetching a tip also advances it. nextTipList decides which table is due,
 * nextTipText formats its tip, and the constructor and the button for the next tip both go through
 * that pair. The counters live in memory until the finish button writes them back.
 */
#include "ETShowTipOfTheDayDialog.h"

#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETEnumRegistry.h"
#include "ETKeyAccountManager.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

// The categories in the order in which a draw picks them.
const int TipCategories[] = {1, 2, 4, 8, 32, 128, 256};
constexpr int TipCategoryCount = sizeof(TipCategories) / sizeof(TipCategories[0]);

const QString GeneralTipCounterKey = QStringLiteral("last.COMMON.tip.number");

// The function-local static is created at the first call. seedRandomGenerator therefore first
// creates it with the time as seed and then replaces that seed, which makes the following draws
// repeatable.
QRandomGenerator& tipRandomGenerator()
{
    static QRandomGenerator generator(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    return generator;
}

} // namespace

void ETShowTipOfTheDayDialog::seedRandomGenerator(quint32 seed)
{
    tipRandomGenerator().seed(seed);
}

ETShowTipOfTheDayDialog::ETShowTipOfTheDayDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    // The order matters: loadCounters walks the category table that fillTips builds, and the label
    // below already fetches a tip, which needs both tables and counters.
    fillTips();
    loadCounters();

    setModal(true);
    setWindowTitle(tr("Tipp des Tages ..."));
    ETAppearanceConfig::instance()->applyBackground(this, 25);
    setMinimumSize(500, 300);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    // Fetching the first tip moves its counter on, so finishing at once already stores the
    // position after this tip.
    m_tipLabel = new QLabel(nextTipText(), this);
    m_tipLabel->setWordWrap(true);
    grid->addWidget(m_tipLabel, 0, 0, 1, 2, Qt::AlignTop);

    m_nextTipButton = new QPushButton(tr("nächster Tipp"), this);
    m_nextTipButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_nextTipButton->setDefault(true);
    connect(m_nextTipButton, &QPushButton::clicked, this, &ETShowTipOfTheDayDialog::showNextTipButtonClicked);
    grid->addWidget(m_nextTipButton, 1, 0, Qt::AlignCenter);

    m_finishButton = new QPushButton(tr("Beenden"), this);
    m_finishButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Together with the missing focus this keeps the Enter key on the button for the next tip, so
    // Enter does not end the dialog.
    m_finishButton->setAutoDefault(false);
    m_finishButton->setFocusPolicy(Qt::NoFocus);
    connect(m_finishButton, &QPushButton::clicked, this, &ETShowTipOfTheDayDialog::finishButtonClicked);
    grid->addWidget(m_finishButton, 1, 1, Qt::AlignCenter);

    m_doNotShow = new QCheckBox(tr("Tipps bei nächstem Programmstart nicht mehr anzeigen."), this);
    grid->addWidget(m_doNotShow, 2, 0, 1, 2);
    grid->setRowStretch(0, 2);

    m_nextTipButton->setFocus();
}

ETShowTipOfTheDayDialog::~ETShowTipOfTheDayDialog() = default;

// The choice is only reported here; saveCounters does not store it, so the caller has to.
bool ETShowTipOfTheDayDialog::showAgain() const
{
    return !m_doNotShow->isChecked();
}

QString ETShowTipOfTheDayDialog::tipText() const
{
    return m_tipLabel->text();
}

// The inner keys must run from 0 without gaps, because nextTipList compares a counter with the
// table's size and the counter is then used as the key. Each category used here must also stand in
// TipCategories, or it could count as usable and never be drawn.
void ETShowTipOfTheDayDialog::fillTips()
{
    // Each one ends the sentence the heading "Wussten Sie schon, dass ..."
    // begins.
    m_generalTips = {
        {0, tr("zuerst alle allgemeine Tips angezeigt werden ?")},
        {1, tr("Ihnen verschiedene Kontextmenues zur Verfügung stehen ?")},
        {2, tr("Sie Bilder direkt aus dem Dateibrowser auf die Seiten Ihres Produkts ziehen können ?")},
    };
    m_categoryTips = {
        {1,
         {{0, tr("mit PRODUCT_FOTO Premiumfotos gemeint sind ?")},
          {1, tr("Sie für jedes Premiumfoto den Bildausschnitt selbst festlegen können ?")}}},
        {2,
         {{0, tr("mit PRODUCT_GIFT Geschenke gemeint sind ?")},
          {1, tr("Sie Tassen, Puzzles und andere Geschenke mit Ihren eigenen Bildern gestalten können ?")}}},
        {4,
         {{0, tr("mit PRODUCT_CALENDAR Kalender gemeint sind ?")},
          {1, tr("der Assistent einen ganzen Kalender aus einem Ordner mit Bildern füllen kann ?")}}},
        {8,
         {{0, tr("mit PRODUCT_FOTOBOOK Fotobücher gemeint sind ?")},
          {1, tr("Sie für Ihr Fotobuch unter den Bindungen wählen können, die das Thema erlaubt ?")}}},
        {32,
         {{0, tr("mit PRODUCT_POSTER Poster gemeint sind ?")},
          {1, tr("ein Poster umso schärfer wird, je höher die Auflösung Ihres Bildes ist ?")}}},
        {128,
         {{0, tr("mit PRODUCT_BUDGET_FOTO Standardfotos gemeint sind ?")},
          {1, tr("Sie Standardfotos in mehreren Formaten zugleich bestellen können ?")}}},
        {256,
         {{0, tr("mit PRODUCT_CANVAS Leinwände gemeint sind ?")},
          {1, tr("eine Leinwand auf einen Holzrahmen gespannt geliefert wird ?")}}},
    };
}

QString ETShowTipOfTheDayDialog::counterKey(int category)
{
    // The registry keeps its names in capitals; the keys use small letters
    // ("last.book.tip.number").
    return QStringLiteral("last.") + ETEnumRegistry::instance()->productGroupsToString(category).toLower()
        + QStringLiteral(".tip.number");
}

// Reads a counter for each category, including those without a key account. Such categories go
// into m_excludedCategories, which keeps them out of the draws and out of the restart of the
// cycle.
void ETShowTipOfTheDayDialog::loadCounters()
{
    ETConfigGeneral* settings = ETConfigGeneral::instance();
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    settings->openSettings();
    // A negative counter of a damaged store starts from the beginning.
    m_nextGeneralTip = qMax(0, settings->intValue(GeneralTipCounterKey, 0));
    for (auto it = m_categoryTips.cbegin(); it != m_categoryTips.cend(); ++it) {
        const int category = it.key();
        m_nextCategoryTips.insert(category, qMax(0, settings->intValue(counterKey(category), 0)));
        if (accounts->keyAccountForProductType(category) == 0)
            m_excludedCategories.append(category);
    }
    settings->closeSettings();
}

// Excluded categories are written too, with the value they were loaded with, since neither a draw
// nor a restart changes their counters.
void ETShowTipOfTheDayDialog::saveCounters()
{
    ETConfigGeneral* settings = ETConfigGeneral::instance();
    settings->openSettings();
    settings->setValue(GeneralTipCounterKey, m_nextGeneralTip);
    for (auto it = m_nextCategoryTips.cbegin(); it != m_nextCategoryTips.cend(); ++it)
        settings->setValue(counterKey(it.key()), it.value());
    settings->closeSettings();
}

const QMap<int, QString>& ETShowTipOfTheDayDialog::nextTipList(int& index)
{
    // With two tips in a category, counters 0 and 1 are usable and 2 means used up. A category
    // without a table has size 0 and is never usable.
    const auto usable = [this](int category) {
        return !m_excludedCategories.contains(category)
            && m_nextCategoryTips.value(category) < m_categoryTips.value(category).size();
    };

    // With three general tips, counter 2 returns index 2 and becomes 3; the next call finds 3 >= 3
    // and turns to the categories. A stored counter beyond the table counts as used up in the same
    // way.
    int i = m_nextGeneralTip;
    if (i >= m_generalTips.size()) {
        bool anyUsable = false;
        for (auto it = m_categoryTips.cbegin(); it != m_categoryTips.cend() && !anyUsable; ++it)
            anyUsable = usable(it.key());
        if (!anyUsable) {
            // Every tip has been shown: the cycle starts again.
            for (auto it = m_nextCategoryTips.begin(); it != m_nextCategoryTips.end(); ++it) {
                if (!m_excludedCategories.contains(it.key()))
                    it.value() = 0;
            }
            // Restarting with the general tips also covers the case that all categories are
            // excluded: the function returns from the general table and does not reach the loop
            // below, which would find nothing to draw.
            m_nextGeneralTip = 0;
            i = 0;
        }
    }
    if (i < m_generalTips.size()) {
        index = i;
        m_nextGeneralTip = i + 1;
        return m_generalTips;
    }

    // A usable category exists here, so the draws end.
    int category = 0;
    // Draws again until a usable category comes up, so each usable one has practically the same
    // chance, however many tips it has left. A random number of 16 gives 16 % 7 = 2 and thus
    // category 4.
    do {
        category = TipCategories[tipRandomGenerator().generate() % TipCategoryCount];
    } while (!usable(category));
    index = m_nextCategoryTips.value(category);
    m_nextCategoryTips[category] = index + 1;
    // The reference points into the member table, which stays unchanged after fillTips; the
    // category is present because a usable one has at least one tip.
    return m_categoryTips[category];
}

QString ETShowTipOfTheDayDialog::nextTipText()
{
    int index = 0;
    const QMap<int, QString>& tips = nextTipList(index);
    // Keeps the bare tip for currentTip(). Below it goes into the markup unescaped, so a tip's
    // text must be valid as rich text.
    m_currentTip = tips.value(index);
    return QStringLiteral("<qt><h2>") + tr("Wussten Sie schon, dass ...") + QStringLiteral("</h2><hr><h3>")
        + m_currentTip + QStringLiteral("</h3></qt>");
}

void ETShowTipOfTheDayDialog::showNextTipButtonClicked()
{
    m_tipLabel->setText(nextTipText());
    // Tips differ in length, so the window is fitted to the new text.
    adjustSize();
    update();
}

void ETShowTipOfTheDayDialog::finishButtonClicked()
{
    saveCounters();
    accept();
}
