/*
 * Builds the assistant's help page from the current product kind and the appearance settings. The
 * upper part is either the special assistant widget or a frame with text, a try-out button and a
 * picture; below it come the buttons to use or leave the assistant and, where the appearance
 * allows it, a check box. The try-out button and the use button both end in okClicked(), the leave
 * button in cancelClicked(), and the receiver of these signals acts on them. The check box writes
 * its state to the configuration at once.
 */
#include "ETAutoBookDialogTabHelp.h"

#include "ETAppearanceConfig.h"
#include "ETBrindelAssistantDialog.h"
#include "ETConfigEditor.h"
#include "ETController.h"
#include "ETImageLoader.h"
#include "ETKeyAccountTexts.h"
#include "ETPlatformIndependent.h"
#include "ETProductKind.h"
#include "ETPushButton.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The appearance background of the framed help area.
constexpr int ETHelpTabFrameBackground = 26;

QString etHelpTabRow(const QString& icon, const QString& text)
{
    // The image path is not final: helpText() later swaps the leading folder name for the real
    // one, so a new row must keep that spelling. Passing both values to one arg() call fills them
    // in together, so a percent sign with a digit in the text is not taken for a placeholder.
    return QStringLiteral("<tr>\t<td valign=\"middle\"><img src=\"Resources/icons/wizard/%1\"></td>\t"
                          "<td valign=\"middle\">%2</td>\t</tr>")
        .arg(icon, text);
}

QString etHelpTabItems()
{
    // Ends with the tag that closes the one opened in the heading, so these items must come last
    // in the text.
    return QStringLiteral("<li><b>Vollautomatisches</b> Sortieren und intelligentes Anordnen Ihrer Bilder</li><br>"
                          "<li><b>Kreative</b> Layouts und Hintergründe werden für Sie gewählt</li><br>"
                          "<li><b>Sekundenschneller</b> Gestaltungsvorschlag</li><br>"
                          "<li><b>Maximale</b> Flexibilität für Ihre Gestaltungswünsche</li><br></qt>");
}
} // namespace

// Joins a heading, a table of steps and the items shared by photo book and calendar, then adapts
// paths and line breaks in the finished text. It is done in this order so that rows and items need
// not know the resource folder.
QString ETAutoBookDialogTabHelp::helpText(int productKind)
{
    QString text;
    if (productKind == ProductKindPhotoBook) {
        // The arg() call belongs to the heading alone, as it binds before the plus signs; the rows
        // are added to a heading that is already filled in.
        text = tr("<qt><h2>Ihr <nobr>%1</nobr></h2><br><li><b>Ganz einfach</b> zu Ihrem <nobr>ZELK FOTOBUCH</nobr>:"
                  "</li><p><table spacing=\"5\">")
                   .arg(ETKeyAccountTexts::instance()->text(4))
            + etHelpTabRow(QStringLiteral("icon_count_01.png"), tr("&nbsp;Bilder auswählen"))
            + etHelpTabRow(QStringLiteral("icon_count_02.png"), tr("&nbsp;Seitenzahl bestimmen und"))
            + etHelpTabRow(QStringLiteral("icon_pfeil_gruen.png"), tr("&nbsp;Fotobuch erstellen"))
            + QStringLiteral("</table><br>") + etHelpTabItems();
    } else if (productKind == ProductKindCalendar) {
        text = tr("<qt><h2>Ihr <nobr>%1</nobr></h2><br><li><b>Einfach</b> in zwei Schritten zum <nobr>Kalender</nobr>:"
                  "</li><p><table spacing=\"5\">")
                   .arg(ETKeyAccountTexts::instance()->text(14))
            + etHelpTabRow(QStringLiteral("icon_count_01.png"), tr("&nbsp;Bilder auswählen"))
            + etHelpTabRow(QStringLiteral("icon_count_02.png"), tr("&nbsp;Layout der Seiten auswählen"))
            + QStringLiteral("</table><br>") + etHelpTabItems();
    } else {
        return QStringLiteral("Bitte einen Text in ETAutoBookDialogTabHelp::helpText() eintragen!");
    }
    // The pictures are those of the program's resource folder, wherever it
    // lies; a line break after every item would leave gaps.
    const QString resources =
        QUrl::fromLocalFile(QDir(ETPlatformIndependent::instance()->resourceDir()).absolutePath() + QLatin1Char('/'))
            .toString();
    // The slash is part of the text replaced, which is why one was added to the folder above. For
    // a folder /opt/app, Resources/icons/wizard/x.png becomes the file URL of
    // /opt/app/icons/wizard/x.png.
    text.replace(QStringLiteral("Resources/"), resources);
    // Takes out every plain break tag, also those after the heading and the table. The heading,
    // paragraph and list tags still start new lines.
    text.remove(QStringLiteral("<br>"));
    return text;
}

ETAutoBookDialogTabHelp::ETAutoBookDialogTabHelp(QWidget* dialog, ETController* controller)
    : QWidget(dialog)
    , m_controller(controller)
{
    // A null controller is allowed and gives kind 0.
    const int kind = controller ? controller->currentProductType().productKind() : 0;
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    const bool special = appearance->useSpecialBrindelAssistant();

    auto* grid = new QGridLayout(this);
    // Only the photo book has a special widget; a calendar keeps the framed page even when the
    // special assistant is on. The grid's margins are cleared in the other branch only, so the
    // special page keeps the defaults of the style.
    if (special && kind == ProductKindPhotoBook) {
        grid->addWidget(new ETBrindelAssistantDialog(this, kind), 0, 0, 1, 2);
    } else {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(5);
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        appearance->applyBackground(frame, ETHelpTabFrameBackground);
        grid->addWidget(frame, 0, 0, 1, 2);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        auto* column = new QVBoxLayout;
        auto* text = new QLabel(helpText(kind), frame);
        text->setObjectName(QStringLiteral("helptext"));
        text->setWordWrap(true);
        column->addWidget(text);
        auto* tryIt = new ETPushButton(frame, kind == ProductKindPhotoBook
                                                  ? QStringLiteral("../../wizard/buttons/but_d03_probier_01")
                                              : kind == ProductKindCalendar
                                                  ? QStringLiteral("../../wizard/buttons/but_d03_probier_02")
                                                  : QString());
        connect(tryIt, &QPushButton::clicked, this, &ETAutoBookDialogTabHelp::okClicked);
        column->addWidget(tryIt);
        // The stretch gives spare width to the text, which wraps, while the picture keeps its own
        // width.
        row->addLayout(column, 1);
        auto* picture = new QLabel(frame);
        if (kind == ProductKindPhotoBook)
            picture->setPixmap(ETImageLoader::icon(QStringLiteral("wizard/helppage.png")));
        else if (kind == ProductKindCalendar)
            picture->setPixmap(ETImageLoader::icon(QStringLiteral("wizard/symb_d03_kalassi_01.png")));
        row->addWidget(picture);
    }
    // With the special assistant the buttons are in row 1 and the check box in row 2; otherwise
    // the check box is in row 1, between frame and buttons. Both rows hang on the same flag and
    // not on the product kind. Change them together, or buttons and check box share a cell.
    const int buttonRow = special ? 1 : 2;
    auto* use = new QPushButton(tr("Assistent verwenden"), this);
    use->setObjectName(QStringLiteral("useassistant"));
    connect(use, &QPushButton::clicked, this, &ETAutoBookDialogTabHelp::okClicked);
    grid->addWidget(use, buttonRow, 0);
    auto* leave = new QPushButton(tr("Assistent nicht verwenden"), this);
    leave->setObjectName(QStringLiteral("leaveassistant"));
    connect(leave, &QPushButton::clicked, this, &ETAutoBookDialogTabHelp::cancelClicked);
    grid->addWidget(leave, buttonRow, 1);

    // The member is assigned in this branch only, so code that uses it has to reckon with a page
    // without the check box.
    if (appearance->canStartOnHelp()) {
        m_startOnHelp = new QCheckBox(tr("In Zukunft diese Information nicht mehr anzeigen."), this);
        m_startOnHelp->setObjectName(QStringLiteral("startonhelp"));
        // The box asks to hide the page while the setting says to show it, hence the negation. The
        // state is set before the connect, so opening the page does not write the configuration.
        m_startOnHelp->setChecked(!ETConfigEditor::instance()->autoBookWizardStartOnHelp());
        connect(m_startOnHelp, &QCheckBox::toggled, this, &ETAutoBookDialogTabHelp::setStartOnSelection);
        grid->addWidget(m_startOnHelp, special ? 2 : 1, 0, 1, 2);
    }
}

void ETAutoBookDialogTabHelp::setStartOnSelection(bool on)
{
    // "In Zukunft": kept for the next runs of the program too.
    ETConfigEditor* editor = ETConfigEditor::instance();
    // Ticking the box stores false, the reverse of the negation in the constructor; the two must
    // stay in step.
    editor->setAutoBookWizardStartOnHelp(!on);
    editor->save();
}
