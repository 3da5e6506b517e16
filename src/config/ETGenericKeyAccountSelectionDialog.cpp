/*
 * Builds the partner dialog and keeps two lists apart: the full list given to setPartners() and
 * the subset shown by the model, which the filters work out afresh from the full list. A click
 * goes from the view through the model to the record and ends in setCurrentKeyaccount(), which
 * updates the selected partner, the logo and the text together. Turning the dialog into a plain
 * list sets the view to NoSelection, and that view setting is what the click handlers check. The
 * records are referenced, not owned.
 */
#include "ETGenericKeyAccountSelectionDialog.h"

#include "ETAppearanceConfig.h"
#include "ETDialogHeader.h"
#include "ETGenericKeyAccountController.h"
#include "ETGenericKeyAccountListModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

ETGenericKeyAccountSelectionDialog::ETGenericKeyAccountSelectionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_model(new ETGenericKeyAccountListModel(this))
    , m_listView(new QListView(this))
    , m_logoLabel(new QLabel(this))
    , m_textLabel(new QLabel(this))
    , m_filterBox(new QWidget(this))
    , m_okButton(new QPushButton(tr("Ok"), this))
    , m_backButton(new QPushButton(tr("Zurück"), this))
{
    setModal(true);
    setSizeGripEnabled(true);
    ETAppearanceConfig::setBackgroundColor(this, Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);

    layout->addWidget(new ETDialogHeader(this, QString(), false, QStringLiteral("icons/head/assistentlogo_fb.png")));

    auto* textRow = new QHBoxLayout;
    m_textLabel->setWordWrap(true);
    m_textLabel->setMinimumHeight(50);
    QFont font = m_textLabel->font();
    font.setPointSize(14);
    m_textLabel->setFont(font);
    m_logoLabel->setFixedHeight(100);
    m_logoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_logoLabel->hide();
    textRow->addWidget(m_textLabel);
    textRow->addWidget(m_logoLabel, 1);
    layout->addLayout(textRow);

    auto* filterRow = new QHBoxLayout(m_filterBox);
    filterRow->setContentsMargins(5, 5, 5, 5);
    filterRow->setSpacing(5);
    filterRow->addWidget(new QLabel(tr("Auswahl einschränken:"), m_filterBox));
    auto* filter = new QComboBox(m_filterBox);
    // The position of an entry is the choice number that filterKeyAccounts(int) switches on, so
    // order and cases must change together.
    filter->addItems({tr("Alle Handelspartner anzeigen"), tr("Handelspartner mit CD-Bestellmöglichkeit"),
                      tr("Handelspartner, die Online-Bestellung mit Filialabholung anbieten"),
                      tr("Handelspartner, die Online-Bestellung mit Mailorder anbieten")});
    // Connected after the entries are added, because the first entry moves the index from -1 to 0
    // and would already run the filter.
    connect(filter, &QComboBox::currentIndexChanged, this,
            qOverload<int>(&ETGenericKeyAccountSelectionDialog::filterKeyAccounts));
    filterRow->addWidget(filter);
    filterRow->addStretch();
    layout->addWidget(m_filterBox);

    m_listView->setModel(m_model);
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setWrapping(true);
    m_listView->setViewMode(QListView::ListMode);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setIconSize(ETGenericKeyAccountListModel::logoSize());
    m_listView->setSpacing(30);
    m_listView->setWordWrap(true);
    m_listView->setMinimumHeight(495);
    // Comes to 935 pixels: five columns of 120 for the logo plus 60, and 35 more.
    m_listView->setMinimumWidth((120 + 60) * 5 + 30 + 5);
    connect(m_listView, &QListView::clicked, this,
            qOverload<const QModelIndex&>(&ETGenericKeyAccountSelectionDialog::setCurrentKeyaccount));
    // The slot gets no index; the partner was already set by the clicked signal of the first
    // click.
    connect(m_listView, &QListView::doubleClicked, this, &ETGenericKeyAccountSelectionDialog::handleDoubleClick);
    layout->addWidget(m_listView);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Enter confirms with Ok; without auto-default the back button does not take over that role
    // when it has the focus.
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    m_backButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &ETGenericKeyAccountSelectionDialog::okPressed);
    connect(m_backButton, &QPushButton::clicked, this, &ETGenericKeyAccountSelectionDialog::cancelPressed);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_backButton);
    layout->addLayout(buttons);
}

ETGenericKeyAccountSelectionDialog::~ETGenericKeyAccountSelectionDialog() = default;

void ETGenericKeyAccountSelectionDialog::setText(const QString& text)
{
    m_textLabel->setText(m_textPrefix + text + m_textSuffix);
}

// The view's selection mode serves as the flag, so there is no second state to keep in step.
bool ETGenericKeyAccountSelectionDialog::selectionEnabled() const
{
    return m_listView->selectionMode() != QAbstractItemView::NoSelection;
}

void ETGenericKeyAccountSelectionDialog::setPartners(const ETGenericKeyAccountList& partners)
{
    m_allPartners = partners;
    m_model->setPartners(partners);
}

// Starts from all partners, not from those shown, so choices replace each other instead of adding
// up. The selected partner stays as it is, even when the filter hides it.
ETGenericKeyAccountList ETGenericKeyAccountSelectionDialog::filterKeyAccounts(ETOrderSource orderSource)
{
    ETGenericKeyAccountList filtered;
    for (ETGenericKeyAccount* partner : std::as_const(m_allPartners)) {
        if (partner->offersOrderSource(orderSource.inputSource, orderSource.deliveryType))
            filtered.append(partner);
    }
    m_model->setPartners(filtered);
    return filtered;
}

// Translates the choice into an order source: input source 1 is the CD and 0 online, delivery type
// 0 the shop and 1 mail. Choice 2 thus becomes 0/0, online with collection. Choice 0 and an index
// of -1 fall to the default and show the full list.
void ETGenericKeyAccountSelectionDialog::filterKeyAccounts(int choice)
{
    ETOrderSource source;
    switch (choice) {
    case 1:
        source.inputSource = 1;
        source.deliveryType = 0;
        break;
    case 2:
        source.inputSource = 0;
        source.deliveryType = 0;
        break;
    case 3:
        source.inputSource = 0;
        source.deliveryType = 1;
        break;
    default:
        m_model->setPartners(m_allPartners);
        return;
    }
    // The argument type picks the other overload, so this is no recursion.
    filterKeyAccounts(source);
}

void ETGenericKeyAccountSelectionDialog::hideFilterBox()
{
    m_filterBox->hide();
}

void ETGenericKeyAccountSelectionDialog::setIsSelectionDialog(bool isSelectionDialog)
{
    // A selection dialog is what the constructor builds, so true changes nothing; it does not turn
    // a plain list back either.
    if (isSelectionDialog)
        return;
    m_logoLabel->hide();
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setText(tr("Das ZELK FOTOBUCH ist erhältlich bei folgenden Handelspartnern.") + QLatin1Char('\n')
            + tr("Brennen Sie Ihre Bestell-CD und geben Sie diese im Geschäft ab."));
    m_backButton->hide();
    // From here on setCurrentKeyaccount() and handleDoubleClick() do nothing, which also keeps the
    // text set above from being replaced by a click.
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView->setSelectionRectVisible(false);
}

void ETGenericKeyAccountSelectionDialog::setCurrentKeyaccount(ETGenericKeyAccount* partner)
{
    // Null arrives here when the index overload is given an index outside the list.
    if (!selectionEnabled() || !partner)
        return;
    m_selectedPartner = partner;
    if (!partner->hasLogo()) {
        QPixmap empty(120, 60);
        empty.fill(Qt::transparent);
        m_logoLabel->setPixmap(empty);
        m_logoLabel->hide();
    } else {
        m_logoLabel->setPixmap(QPixmap::fromImage(partner->logo()));
        m_logoLabel->show();
    }
    // The generic master number means that no partner is chosen yet. This has to follow the logo
    // block, which may just have shown the label: the logo is hidden again and the text may take
    // the width of the row.
    if (partner->number() == ETGenericKeyAccountController::genericMasterNumber()) {
        setText(tr("Bitte wählen Sie einen Handelspartner aus der Liste. Dieser wird auch für alle weiteren "
                   "Bestellungen verwendet."));
        m_logoLabel->hide();
        m_textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        setText(tr("Ihr aktuell ausgewählter Handelspartner ist"));
        m_textLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
}

void ETGenericKeyAccountSelectionDialog::setCurrentKeyaccount(const QModelIndex& index)
{
    setCurrentKeyaccount(m_model->partner(index));
}

void ETGenericKeyAccountSelectionDialog::handleDoubleClick()
{
    if (selectionEnabled())
        accept();
}

void ETGenericKeyAccountSelectionDialog::okPressed()
{
    // Confirms without checking for a choice, so selectedPartner() can still be null afterwards.
    accept();
}

void ETGenericKeyAccountSelectionDialog::cancelPressed()
{
    reject();
}
