/*
 * Builds two framed labels side by side and fills them with rich text put together for one product
 * kind. The constructor lets setupUi create the widgets with placeholder texts, replaces these
 * with the pair from texts, and then has the appearance configuration set the background of both
 * frames. The HTML comes from translated strings and picture paths, joined by the helpers in the
 * unnamed namespace.
 */
#include "ETBrindelAssistantDialog.h"

#include "ETAppearanceConfig.h"
#include "ETPlatformIndependent.h"
#include "ETProductKind.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>

namespace {

// The panels' background.
constexpr int PanelBackgroundKey = 26;

// The path ends up inside a double-quoted src attribute, hence the escaping: a folder "A&B" is
// written as "A&amp;B", and the label's HTML parser turns it back.
QString picture(const QString& name)
{
    // The pictures lie in the resource folder, wherever the program runs.
    return ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/wizard/") + name).toHtmlEscaped();
}

QString stepTable()
{
    // The two-argument form of arg fills both markers in one pass, so a path that happens to
    // contain "%2" is not taken for the place of the text.
    const QString row = QStringLiteral("<tr><td valign=\"middle\"><img src=\"%1\"></td>"
                                       "<td valign=\"middle\">&nbsp;%2</td></tr>");
    return QStringLiteral("<table cellspacing=\"5\">")
        + row.arg(picture(QStringLiteral("icon_count_01.png")), ETBrindelAssistantDialog::tr("Bilder auswählen"))
        + row.arg(picture(QStringLiteral("icon_count_02.png")), ETBrindelAssistantDialog::tr("Seitenzahl bestimmen"))
        + row.arg(picture(QStringLiteral("icon_count_03.png")), ETBrindelAssistantDialog::tr("Fotobuch erstellen"))
        + QStringLiteral("</table>");
}

// The items go in unescaped, so markup in a translation takes effect and a literal "<" has to be
// written as an entity. An empty list gives an empty string.
QString points(const QStringList& items)
{
    QString text;
    for (const QString& item : items)
        text += QStringLiteral("<li>%1</li>").arg(item);
    return text;
}

} // namespace

ETBrindelAssistantDialog::ETBrindelAssistantDialog(QWidget* parent, int productKind)
    : QWidget(parent)
{
    // This has to come first: it creates the labels and frames that the lines below dereference,
    // and its placeholder texts are overwritten here.
    setupUi();
    const QPair<QString, QString> text = texts(productKind);
    m_labelLeft->setText(text.first);
    m_labelRight->setText(text.second);
    m_labelLeft->setEnabled(true);
    m_labelRight->setEnabled(true);
    ETAppearanceConfig::instance()->applyBackground(m_frameLeft, PanelBackgroundKey);
    ETAppearanceConfig::instance()->applyBackground(m_frameRight, PanelBackgroundKey);
}

void ETBrindelAssistantDialog::setupUi()
{
    setObjectName(QStringLiteral("brindelAssistantDialog"));
    resize(585, 232);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // One call makes a whole panel: the label goes out through the pointer argument and the frame
    // is returned, so both members of a side are set together. The frame is a child of this widget
    // and the label a child of the frame, so Qt deletes them along with it.
    const auto makePanel = [this, grid](const QString& frameName, const QString& layoutName,
                                        const QString& labelName, int column, QLabel** label) {
        auto* frame = new QFrame(this);
        frame->setObjectName(frameName);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        auto* frameGrid = new QGridLayout(frame);
        frameGrid->setObjectName(layoutName);
        *label = new QLabel(frame);
        (*label)->setObjectName(labelName);
        (*label)->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        (*label)->setTextInteractionFlags(Qt::NoTextInteraction);
        frameGrid->addWidget(*label, 0, 0);
        grid->addWidget(frame, 0, column);
        return frame;
    };
    m_frameLeft = makePanel(QStringLiteral("frameLeft"), QStringLiteral("gridLayout_2"), QStringLiteral("labelLeft"),
                            0, &m_labelLeft);
    m_frameRight = makePanel(QStringLiteral("frameRight"), QStringLiteral("gridLayout_3"),
                             QStringLiteral("labelRight"), 1, &m_labelRight);
    // Writes to both labels, so both panels must exist by now.
    retranslateUi();
    // Qt matches slots called on_<object name>_<signal> with the children's object names, which
    // therefore have to be set before this call.
    QMetaObject::connectSlotsByName(this);
}

// Puts placeholders into both labels. A call after construction would wipe out the product texts,
// which only the constructor sets.
void ETBrindelAssistantDialog::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("brindelAssistantDialog", "Form"));
    m_labelLeft->setText(QCoreApplication::translate("brindelAssistantDialog", "test"));
    m_labelRight->setText(QCoreApplication::translate("brindelAssistantDialog", "test"));
}

// The first string of the pair belongs to the left panel, the second to the right one. The strings
// are translated during the call, so a translator installed later does not change a result already
// returned.
QPair<QString, QString> ETBrindelAssistantDialog::texts(int productKind)
{
    const QString manualPicture = QStringLiteral("<img src=\"%1\">").arg(picture(QStringLiteral("_fbuch_assi_02.png")));
    // The leading <qt> tag makes a label in its automatic text format read the string as rich
    // text. Each arg call applies just to the opening piece before it, so percent signs in the
    // parts added afterwards stay untouched.
    if (productKind == ProductKindPhotoBook) {
        const QString automatic =
            QStringLiteral("<qt><h2>%1</h2><br>").arg(tr("Bücher automatisch füllen"))
            + points({tr("Möchten Sie Ihr Fotobuch mit Hilfe des Assistenten erstellen?"),
                      tr("Der Assistent wählt automatisch die zu Ihren Bildern passenden Hintergründe und Layouts"),
                      tr("- und Sie können nachträglich alles noch manuell anpassen und ändern.")})
            + QStringLiteral("<br>") + tr("In drei Schritten haben Sie Ihr komplettes Fotobuch fertig:")
            + stepTable() + QStringLiteral("<br></qt>");
        const QString manual =
            QStringLiteral("<qt><h2>%1</h2><br>").arg(tr("Bücher manuell füllen"))
            + points({tr("Oder möchten Sie Ihr Fotobuch komplett selbst gestalten"),
                      tr("und manuell Layouts und Hintergründe auswählen und mit Bildern füllen?")})
            + QStringLiteral("<br>") + tr("Dann klicken Sie unten auf den Button") + QStringLiteral("<br>\"")
            + tr("Keinen Assistenten verwenden") + QStringLiteral("\".<br>") + manualPicture
            + QStringLiteral("<br></qt>");
        return {automatic, manual};
    }
    if (productKind == ProductKindCalendar) {
        const QString placeholder = tr("- Bitte gewünschten Text liefern -");
        const QString automatic = QStringLiteral("<qt><h2>%1</h2><br>").arg(tr("Kalender automatisch füllen"))
                                  + points({placeholder}) + stepTable() + QStringLiteral("<br></qt>");
        const QString manual = QStringLiteral("<qt><h2>%1</h2><br>").arg(tr("Kalender manuell füllen"))
                               + points({placeholder}) + manualPicture + QStringLiteral("<br></qt>");
        return {automatic, manual};
    }
    // The empty strings also clear the placeholders that setupUi left in the labels.
    return {QString(), QString()};
}
