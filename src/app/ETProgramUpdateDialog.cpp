/*
 * Builds the question whether to look for an update, and supplies the frame and buttons that the
 * description dialog uses as well. Either button first runs storeChoice() and then closes the
 * dialog, so the check box counts whichever answer is given. The search itself is left to the
 * caller, which reads the dialog's result.
 */
#include "ETProgramUpdateDialog.h"

#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETDialogHeader.h"
#include "ETKeyAccountTexts.h"
#include "ETVersionConfig.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

namespace {
// Appearance role of the update dialogs' background.
constexpr int UpdateDialogBackgroundRole = 25;
} // namespace

ETProgramUpdateDialog::ETProgramUpdateDialog(QWidget* parent)
    : QDialog(parent)
{
    QGridLayout* grid = buildFrame(this, tr("Wollen Sie %1 aktualisieren?").arg(ETKeyAccountTexts::instance()->text(2)));

    ETVersionConfig* version = ETVersionConfig::instance();
    // The build date in the program's locale (its configured language), not
    // that of the session, which may be the C locale's English.
    const QString text = QStringLiteral("<qt>")
        + tr("<h2>Immer auf dem neusten Stand!</h2><ul><li>Aktuelle Preise und Aktionen sichern!</li><li>Neuste "
             "Produkte erleben</li></ul>")
        + QStringLiteral("<p>")
        + tr("Sie benutzen aktuell die Version %1 vom %2.")
              .arg(version->version(), QLocale().toString(version->buildDate().date(), QLocale::ShortFormat))
        + QStringLiteral("<p><b>") + tr("Wollen Sie jetzt prüfen, ob eine aktuellere Version existiert?")
        + QStringLiteral("</b></qt>");
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    grid->addWidget(label, 1, 1, 1, 2);

    m_update = addButton(grid, tr("Update"), 2, 1, true);
    connect(m_update, &QPushButton::clicked, this, &ETProgramUpdateDialog::searchNowClicked);
    m_later = addButton(grid, tr("Später"), 2, 2, false);
    connect(m_later, &QPushButton::clicked, this, &ETProgramUpdateDialog::searchLaterClicked);

    m_automatic = new QCheckBox(tr("Automatisch bei jedem Programmstart nach Updates suchen (empfohlen)."), this);
    m_automatic->setChecked(true);
    grid->addWidget(m_automatic, 3, 1, 1, 2);

    // Row 4 is empty and takes the spare height, which keeps the rows above it together at the
    // top.
    grid->setRowStretch(4, 1);
    // The fixed least size leaves the layout's own out of account: the
    // dialog is made as wide as its lines need, the check box's text whole.
    setMinimumWidth(std::max(minimumWidth(), grid->minimumSize().width()));
}

QGridLayout* ETProgramUpdateDialog::buildFrame(QDialog* dialog, const QString& title)
{
    // Call this before the dialog is shown, since setWindowFlags() hides a visible window. The
    // flags ask for a title but no close button.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    dialog->setModal(true);
    dialog->setWindowTitle(title);
    ETAppearanceConfig::instance()->applyBackground(dialog, UpdateDialogBackgroundRole);
    dialog->setMinimumSize(500, 300);
    auto* grid = new QGridLayout(dialog);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    grid->addWidget(new ETDialogHeader(dialog, QString(), true, QStringLiteral("icons/head/programlogo.png")), 0, 0, 1, 4);
    // The outer columns act as side margins. At a width of 500, the three gaps of 10 leave 470,
    // shared as about 47, 188, 188 and 47 if the contents fit.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 4);
    grid->setColumnStretch(3, 1);
    return grid;
}

QPushButton* ETProgramUpdateDialog::addButton(QGridLayout* grid, const QString& text, int row, int column,
                                              bool isDefault)
{
    // parentWidget() gives the dialog only because buildFrame() installed the grid on it; a grid
    // not yet installed would give a null parent.
    auto* button = new QPushButton(text, grid->parentWidget());
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (isDefault) {
        button->setDefault(true);
        button->setFocus();
    } else {
        // Push buttons in a dialog are auto-default, so with the focus this one would otherwise
        // take over the Enter key from the default button.
        button->setAutoDefault(false);
    }
    grid->addWidget(button, row, column, Qt::AlignCenter);
    return button;
}

void ETProgramUpdateDialog::storeChoice()
{
    // With the box checked the date stays as it is, so after "Später" the check is still overdue
    // and the question returns at the next start. After "Update" a successful check writes the
    // date itself.
    if (m_automatic->isChecked())
        return;
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->setDateOfLastUpdate(QDate::currentDate());
    general->save();
}

void ETProgramUpdateDialog::searchNowClicked()
{
    // Stored before closing, so the date is saved by the time the caller sees the result.
    storeChoice();
    accept();
}

void ETProgramUpdateDialog::searchLaterClicked()
{
    storeChoice();
    reject();
}
