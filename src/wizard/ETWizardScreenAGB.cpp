/*
 * Shows the terms as rich text and keeps the user on the page until the accept box is ticked. The
 * text is chosen once, in the constructor, and set in a document that fetches nothing. atShow sets
 * the box afresh on each visit, and checkIntegrity looks at nothing else, so a waived tick is
 * simply a hidden box that is already ticked. Printing and saving both work from the view's
 * document.
 */
#include "ETWizardScreenAGB.h"

#include "ETActionFactory.h"
#include "ETFileHandler.h"
#include "ETGenericKeyAccount.h"
#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ETSignOnOptions.h"
#include "ETWizard.h"
#include "ETWizardPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A document that loads no resource, also when it is printed (the print
// copy asks its original). A picture gets a blank pixel: given nothing, the
// toolkit's picture handler would read the named file itself.
class AGBScreenTermsDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // The URL has no name because no answer depends on it: a style sheet request gets an invalid
    // variant, a picture request one transparent pixel.
    QVariant loadResource(int type, const QUrl&) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        QImage blank(1, 1, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, so it must be filled before use.
        blank.fill(Qt::transparent);
        return blank;
    }
};

QToolButton* agbScreenToolButton(QAction* action, QWidget* parent)
{
    // The page becomes the action's owner, so the action lives as long as the button showing it
    // and does not depend on the constructor's local factory.
    action->setParent(parent);
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

ETWizardScreenAGB::ETWizardScreenAGB(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("agbPage"));
    auto* column = new QVBoxLayout(page);

    auto* tools = new QHBoxLayout;
    tools->addStretch();
    ETActionFactory actions;
    QAction* print = actions.createAction(74, tr("AGB Drucken"), tr("AGB Drucken"), QStringLiteral("help_print"),
                                          nullptr, nullptr, Qt::AutoConnection);
    connect(print, &QAction::triggered, this, &ETWizardScreenAGB::printAGB);
    QAction* save = actions.createAction(75, tr("AGB Speichern"), tr("AGB Speichern"), QStringLiteral("save"),
                                         nullptr, nullptr, Qt::AutoConnection);
    connect(save, &QAction::triggered, this, &ETWizardScreenAGB::saveAGB);
    tools->addWidget(agbScreenToolButton(print, page));
    tools->addWidget(agbScreenToolButton(save, page));
    column->addLayout(tools);

    m_view = new QTextEdit(page);
    m_view->setObjectName(QStringLiteral("agbView"));
    // Must come before setHtml, or the terms would be parsed into the view's default document with
    // its ordinary resource loading. The view is the parent and deletes the document.
    m_view->setDocument(new AGBScreenTermsDocument(m_view));
    m_view->setReadOnly(true);
    // Read once, when the screen is built; a partner selected later does not change this page.
    m_view->setHtml(termsText());
    column->addWidget(m_view, 1);

    m_acceptBox = new QCheckBox(tr("Ich habe die AGBs zur Kenntnis genommen und akzeptiere sie."), page);
    m_acceptBox->setObjectName(QStringLiteral("agbAcceptBox"));
    // clicked is sent for the user's clicks but not for setChecked, so atShow can set the box
    // without starting a check of the wizard.
    connect(m_acceptBox, &QCheckBox::clicked, wizard, qOverload<>(&ETWizard::checkIntegrity));
    column->addWidget(m_acceptBox);

    setWidget(page);
}

ETWizardScreenAGB::~ETWizardScreenAGB() = default;

QString ETWizardScreenAGB::termsText()
{
    // The generic edition never falls back to the lab's file: with no partner selected it shows
    // the notice.
    if (ETKeyAccountManager::instance()->isGeneric()) {
        if (const ETGenericKeyAccount* partner = ETGenericKeyAccountController::instance()->currentPartner())
            return partner->terms();
        return tr("Keine Allgemeinen Geschäftsbedingungen gefunden.");
    }
    QFile file(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("keyaccount/agb.txt"), false));
    if (!file.open(QIODevice::ReadOnly))
        return tr("Keine Allgemeinen Geschäftsbedingungen gefunden.");
    return QString::fromUtf8(file.readAll());
}

bool ETWizardScreenAGB::appropriate()
{
    return isOrderBranch();
}

bool ETWizardScreenAGB::atShow()
{
    // When the tick is required, the box is cleared on every visit, so a user who comes back must
    // tick it again. Otherwise it is hidden and ticked, which lets checkIntegrity pass.
    const bool ask = ETSignOnOptions::current().showAGBCheckbox();
    m_acceptBox->setVisible(ask);
    m_acceptBox->setChecked(!ask);
    return true;
}

bool ETWizardScreenAGB::checkIntegrity()
{
    return m_acceptBox->isChecked();
}

void ETWizardScreenAGB::printAGB()
{
    ETWizardPrinter::print(*m_view->document(), nullptr);
}

void ETWizardScreenAGB::saveAGB()
{
    // An empty path, as after a cancelled dialog, ends the save without a message. What gets
    // written is the HTML generated by the document, not the source text from termsText. The path
    // is escaped in the warning so that a folder name with "&" or "<" is not read as markup.
    const QString path = requester()->getSaveFileName(tr("HTML-Files (*.htm *.html);;All Files (*)"),
                                                      tr("Save as..."), QString());
    if (path.isEmpty())
        return;
    // Written whole or not at all: a disk that takes no more bytes leaves
    // no file, and the user is told.
    if (!ETFileHandler().writeFile(QFileInfo(path), m_view->document()->toHtml().toUtf8()))
        requester()->warning(tr("Fehler beim Speichern der Datei"),
                             tr("Die Datei %1 konnte nicht geschrieben werden.")
                                 .arg(ETPlatformIndependent::toNativeSeparators(path).toHtmlEscaped()));
}
